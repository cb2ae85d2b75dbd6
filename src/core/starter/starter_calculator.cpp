/*
 * Turns the typed fields into numbers, and those into a single feed and a step-by-step plan.
 * calculate reads the amount and ratios through _toDouble, the steps and rest through plannedSteps
 * and plannedRest, and passes the unrounded values on to StarterPlanner. The two accepts functions
 * look at characters alone and let an empty text through, so the readers still need their
 * fallbacks. The functions are static and keep no changing state, so they can be called in any
 * order.
 */
#include "starter/starter_calculator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "util/format.h"

namespace crumbwise {
namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A sign followed by at least one digit and nothing else.
bool isSignedDigitRun(const std::string& text, bool& negative) {
  std::size_t i = 0;
  negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    i = 1;
  }
  // all_of is true for an empty range, so an empty text or a lone sign has to be turned away here.
  if (i >= text.size()) return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), isAsciiDigit);
}

}  // namespace

const std::array<StarterRatioPreset, 4>& StarterCalculator::ratioPresets() {
  static constexpr std::array<StarterRatioPreset, 4> kPresets{{
      {"1:1:1", "1", "1"},
      {"1:2:2", "2", "2"},
      {"1:5:5", "5", "5"},
      {"1:10:10", "10", "10"},
  }};
  return kPresets;
}

bool StarterCalculator::acceptsDecimalText(std::string_view text) {
  int points = 0;
  for (char c : text) {
    if (c == '.') {
      if (++points > 1) return false;
    } else if (!isAsciiDigit(c)) {
      return false;
    }
  }
  return true;
}

bool StarterCalculator::acceptsDigitText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

double StarterCalculator::_toDouble(const std::string& text, double fallback) {
  double value = 0;
  if (!parseDouble(trim(text), value) || !std::isfinite(value)) return fallback;
  return value;
}

long long StarterCalculator::_toInt(const std::string& text, long long fallback) {
  const std::string trimmed = trim(text);
  long long value = 0;
  if (parseInt(trimmed, value)) return value;
  bool negative = false;
  // Digits that parseInt refused are taken as too large: twenty nines become LLONG_MAX, which
  // plannedSteps clamps to 12, and with a minus sign LLONG_MIN, which it clamps to 1.
  if (isSignedDigitRun(trimmed, negative)) return negative ? LLONG_MIN : LLONG_MAX;
  return fallback;
}

int StarterCalculator::plannedSteps(const std::string& stepsText) {
  return static_cast<int>(std::clamp<long long>(_toInt(stepsText, kDefaultSteps), kMinSteps, kMaxSteps));
}

std::optional<StarterStep::Rest> StarterCalculator::plannedRest(const std::string& restText) {
  const long long hours = std::clamp<long long>(_toInt(restText, kDefaultRestHours), 0, kMaxRestHours);
  // "0" and "-5" both clamp to 0 and mean no rest, while "100" clamps to 48 hours.
  if (hours < 1) return std::nullopt;
  return std::chrono::duration_cast<StarterStep::Rest>(std::chrono::hours(hours));
}

StarterCalculation StarterCalculator::calculate(const StarterFields& fields, double suggestedAmount) {
  const double starter = _toDouble(fields.starterRatio, 1);
  const double water = _toDouble(fields.waterRatio, 1);
  const double flour = _toDouble(fields.flourRatio, 1);
  const double amount = _toDouble(fields.amount, suggestedAmount);

  const double parts = starter + water + flour;
  // Written as negated comparisons so that a NaN suggested amount ends here too, along with zero
  // and negative values.
  if (!(parts > 0) || !(amount > 0)) return StarterCalculation{SingleFeed{}, StarterPlan::empty()};

  StarterCalculation result;
  // An amount of 110 at 1:5:5 has 11 parts of 10 each: seed 10, water 50, flour 50.
  result.singleFeed = SingleFeed{amount / parts * starter, amount / parts * water, amount / parts * flour};
  result.plan = StarterPlanner::plan(plannedRest(fields.rest), plannedSteps(fields.steps), amount, starter, water,
                                     flour);
  return result;
}

}  // namespace crumbwise
