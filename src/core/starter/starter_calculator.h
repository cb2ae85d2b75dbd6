#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "starter/starter_planner.h"

namespace crumbwise {

// The six fields of the starter calculator, exactly as typed.
struct StarterFields {
  std::string amount;
  std::string starterRatio = "1";
  std::string waterRatio = "5";
  std::string flourRatio = "5";
  std::string steps = "3";
  std::string rest = "4";
};

// The amounts of one feeding of the whole wanted amount, unrounded.
struct SingleFeed {
  double seed = 0;
  double water = 0;
  double flour = 0;

  bool operator==(const SingleFeed&) const = default;
};

struct StarterCalculation {
  SingleFeed singleFeed;
  StarterPlan plan;
};

struct StarterRatioPreset {
  std::string_view label;
  std::string_view water;
  std::string_view flour;
};

// What the starter calculator does with its fields, shared by the screen and the command line.
class StarterCalculator {
 public:
  static constexpr int kDefaultSteps = 3;
  static constexpr int kMinSteps = 1;
  static constexpr int kMaxSteps = 12;
  static constexpr int kDefaultRestHours = 4;
  static constexpr int kMaxRestHours = 48;

  // Preference keys of the three ratio fields (stored as typed).
  static constexpr std::string_view kStarterRatioKey = "crumb_wise_starter_calc_ratio_starter";
  static constexpr std::string_view kWaterRatioKey = "crumb_wise_starter_calc_ratio_water";
  static constexpr std::string_view kFlourRatioKey = "crumb_wise_starter_calc_ratio_flour";

  // The "Quick Ratios" chips in display order; each sets the starter part to "1".
  static const std::array<StarterRatioPreset, 4>& ratioPresets();

  // Amount and ratio fields: digits with at most one decimal point, or nothing.
  static bool acceptsDecimalText(std::string_view text);
  // Steps and rest fields: digits only, or nothing.
  static bool acceptsDigitText(std::string_view text);

  // The trimmed text as a finite number, else the fallback.
  static double _toDouble(const std::string& text, double fallback);
  // The trimmed text as a whole number, else the fallback. A whole number too large for the
  // type saturates rather than falling back, so "99999999999999999999" steps still means many.
  static long long _toInt(const std::string& text, long long fallback);

  // Steps to plan: the field as a whole number (3 when unreadable), clamped to 1..12.
  static int plannedSteps(const std::string& stepsText);
  // Rest to plan: the field in whole hours (4 when unreadable), clamped to 0..48; none below 1.
  static std::optional<StarterStep::Rest> plannedRest(const std::string& restText);

  // The single feed and the build-up plan for the fields; an empty or unreadable amount falls
  // back to the suggested amount.
  static StarterCalculation calculate(const StarterFields& fields, double suggestedAmount);
};

}  // namespace crumbwise
