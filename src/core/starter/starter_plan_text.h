#pragma once
#include <string>

#include "document/document.h"
#include "starter/starter_calculator.h"
#include "starter/starter_planner.h"

namespace crumbwise {

// The texts of the starter calculator: amounts, rest durations and the shareable plan.
class StarterPlanText {
 public:
  static constexpr const char* kShareSubject = "Starter Build Plan";
  static constexpr const char* kEmptyPlanMessage = "Enter a positive amount/ratio to see the plan.";

  // Rounded up to a whole number without decimals; "0" for infinite or NaN values.
  static std::string _fmtAmount(double x);

  // "4 h", "1 d 6 h", "1 day", "2 days".
  static std::string _prettyDuration(StarterStep::Rest d);

  // The plan as shareable plain text in `unit`, quoting the ratio, steps and rest fields as typed.
  static std::string planPlainText(const StarterPlan& plan, const StarterFields& fields, const std::string& unit) {
    return _planPlainText(plan, fields, unit);
  }
  static std::string _planPlainText(const StarterPlan& plan, const StarterFields& fields, const std::string& unit);

  // The printed plan: A4, 40-point margins, the text as one block of 11-point type. A plan too
  // long for one page flows onto a second rather than being cut off.
  static doc::Document planDocument(const std::string& planText);
};

}  // namespace crumbwise
