/*
 * Renders a finished plan as text and wraps that text in a printable document. The amounts come
 * from the plan and are rounded up once more for display, while the ratio, steps and rest lines
 * quote the raw fields, so those lines can differ from the clamped values the plan was made with.
 * planDocument takes the finished text, so the plan text has to be built first.
 */
#include "starter/starter_plan_text.h"

#include <chrono>
#include <cmath>

#include "util/format.h"

namespace crumbwise {

std::string StarterPlanText::_fmtAmount(double x) {
  if (!std::isfinite(x)) return "0";
  const double up = std::ceil(x);
  // ceil(-0.4) is -0.0, which must not read "-0".
  if (up == 0) return "0";
  return formatFixed(up, 0);
}

std::string StarterPlanText::_prettyDuration(StarterStep::Rest d) {
  // The cast drops a part hour: 90 minutes reads "1 h". From 24 hours on the text is split, so 30
  // hours gives 1 day and a remainder of 6, "1 d 6 h".
  const auto h = std::chrono::duration_cast<std::chrono::hours>(d).count();
  if (h < 24) return std::to_string(h) + " h";
  const auto days = std::chrono::duration_cast<std::chrono::days>(d).count();
  const auto r = h % 24;
  if (r != 0) return std::to_string(days) + " d " + std::to_string(r) + " h";
  return std::to_string(days) + (days == 1 ? " day" : " days");
}

std::string StarterPlanText::_planPlainText(const StarterPlan& plan, const StarterFields& fields,
                                            const std::string& unit) {
  std::string out;
  auto line = [&out](const std::string& text) {
    out += text;
    out += '\n';
  };
  line("Starter Build Plan");
  line("===================");
  line("Target total: " + _fmtAmount(plan.finalTotal) + " " + unit);
  line("Ratio: " + fields.starterRatio + " : " + fields.waterRatio + " : " + fields.flourRatio);
  line("Steps: " + fields.steps + " | Rest per step (hrs): " + fields.rest);
  line("");
  // The heading lines are already written at this point, so an empty plan still shows its target,
  // "0" for StarterPlan::empty(), and the typed ratio.
  if (plan.steps.empty()) {
    line("No steps to show. Enter a positive target and ratio.");
    return out;
  }
  for (const StarterStep& step : plan.steps) {
    line("Step " + std::to_string(step.stepNumber) + ": total " + _fmtAmount(step.totalAfterStep) + " " + unit);
    line("  \u2022 Seed:  " + _fmtAmount(step.seed) + " " + unit);
    line("  \u2022 Water: " + _fmtAmount(step.water) + " " + unit);
    line("  \u2022 Flour: " + _fmtAmount(step.flour) + " " + unit);
    if (step.rest) line("  \u2022 Rest:  " + _prettyDuration(*step.rest));
    line("");
  }
  return out;
}

doc::Document StarterPlanText::planDocument(const std::string& planText) {
  return doc::plainTextDocument(planText, 40, 11, kShareSubject);
}

}  // namespace crumbwise
