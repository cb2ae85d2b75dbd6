/*
 * Pins how typed form text turns into a single feed and a build plan. The first tests feed raw
 * strings to the accept filters, then to the parsers with their fallback values, then to the
 * clamped step count and rest. The remaining tests mostly run calculate on whole StarterFields and
 * look at its singleFeed and plan. Where a full plan is expected it comes from
 * StarterPlanner::plan itself, so those checks cover the arguments handed to the planner rather
 * than its arithmetic.
 */
#include "starter/starter_calculator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

namespace crumbwise {
namespace {

using std::chrono::hours;

TEST(StarterCalculatorTest, DecimalFieldsTakeDigitsWithAtMostOnePoint) {
  // Text that is not yet a number, such as "" and ".", has to pass here. _toDouble later replaces
  // both with its fallback.
  for (const char* ok : {"", "0", "500", "12.5", ".5", "5.", ".", "007"}) {
    EXPECT_TRUE(StarterCalculator::acceptsDecimalText(ok)) << ok;
  }
  // The last entry is a digit in Unicode but two non-ASCII bytes in UTF-8, so only the ASCII
  // digits 0 to 9 count.
  for (const char* bad : {"5a", "1.2.3", "..", "-1", "+1", " 1", "1e3", "1,5", "\xd9\xa3" /* Arabic-Indic 3 */}) {
    EXPECT_FALSE(StarterCalculator::acceptsDecimalText(bad)) << bad;
  }
}

TEST(StarterCalculatorTest, DigitFieldsTakeDigitsOnly) {
  for (const char* ok : {"", "0", "12", "048"}) EXPECT_TRUE(StarterCalculator::acceptsDigitText(ok)) << ok;
  for (const char* bad : {"1.5", ".", "-1", "3h", " 3"}) EXPECT_FALSE(StarterCalculator::acceptsDigitText(bad)) << bad;
}

TEST(StarterCalculatorTest, ToDoubleParsesTrimmedFiniteNumbersElseFallsBack) {
  struct Case {
    std::string text;
    double expected;
  };
  // The fallback 7 differs from every parsed value, so a row expecting 7 proves that the text was
  // rejected. Four hundred nines exceed the range of a double (about 1.8e308) and also fall back,
  // whereas _toInt saturates.
  for (const Case& c : std::vector<Case>{{"5", 5},
                                         {" 2.5 ", 2.5},
                                         {".5", 0.5},
                                         {"5.", 5},
                                         {"", 7},
                                         {".", 7},
                                         {"abc", 7},
                                         {"inf", 7},
                                         {"nan", 7},
                                         {std::string(400, '9'), 7}}) {
    EXPECT_EQ(StarterCalculator::_toDouble(c.text, 7), c.expected) << c.text;
  }
}

TEST(StarterCalculatorTest, ToIntParsesWholeNumbersAndSaturatesHugeOnes) {
  struct Case {
    std::string text;
    long long expected;
  };
  // "1.5" must give the fallback and not 1, so a partly numeric text is not cut short. Twenty
  // nines exceed the long long maximum of about 9.2e18 and saturate, which keeps the sign and lets
  // a caller clamp the result.
  for (const Case& c : std::vector<Case>{{"12", 12},
                                         {" 7 ", 7},
                                         {"", 3},
                                         {"1.5", 3},
                                         {"x", 3},
                                         {"99999999999999999999", LLONG_MAX},
                                         {"-99999999999999999999", LLONG_MIN}}) {
    EXPECT_EQ(StarterCalculator::_toInt(c.text, 3), c.expected) << c.text;
  }
}

TEST(StarterCalculatorTest, StepsFallBackToThreeAndClampToOneThroughTwelve) {
  struct Case {
    std::string text;
    int steps;
  };
  // "0" is a valid number and is clamped up to 1, while "" is no number and becomes 3. The twenty
  // nines end at 12 rather than 3 only because overflow does not count as a failed parse.
  for (const Case& c : std::vector<Case>{{"0", 1},
                                         {"", 3},
                                         {"5", 5},
                                         {"12", 12},
                                         {"20", 12},
                                         {"99999999999999999999", 12}}) {
    EXPECT_EQ(StarterCalculator::plannedSteps(c.text), c.steps) << c.text;
  }
}

TEST(StarterCalculatorTest, RestFallsBackToFourHoursClampsToFortyEightAndZeroMeansNone) {
  struct Case {
    std::string text;
    std::optional<StarterStep::Rest> rest;
  };
  // Zero is not raised to a minimum as it is for steps: it yields nullopt, meaning no rest at all.
  // "72" is cut to 48 hours.
  for (const Case& c : std::vector<Case>{{"0", std::nullopt},
                                         {"", hours(4)},
                                         {"1", hours(1)},
                                         {"30", hours(30)},
                                         {"48", hours(48)},
                                         {"72", hours(48)}}) {
    EXPECT_EQ(StarterCalculator::plannedRest(c.text), c.rest) << c.text;
  }
}

TEST(StarterCalculatorTest, DefaultFieldsWithFiveHundredGivesSingleFeedAndThreeRestingSteps) {
  StarterFields fields;
  fields.amount = "500";
  const auto calc = StarterCalculator::calculate(fields, 0);
  // The default ratio 1:5:5 has 11 parts, so 500 gives 45.45 seed and 227.27 each of water and
  // flour. The single feed keeps its fractions, while the plan holds figures rounded up.
  EXPECT_DOUBLE_EQ(calc.singleFeed.seed, 500.0 / 11);
  EXPECT_DOUBLE_EQ(calc.singleFeed.water, 2500.0 / 11);
  EXPECT_DOUBLE_EQ(calc.singleFeed.flour, 2500.0 / 11);
  EXPECT_EQ(calc.plan, StarterPlanner::plan(hours(4), 3, 500, 1, 5, 5));
}

TEST(StarterCalculatorTest, EmptyRatioFieldCountsAsOnePart) {
  StarterFields fields;
  fields.amount = "600";
  // The empty water field makes the ratio 1:1:5 with 7 parts, so 600 splits into about 85.7, 85.7
  // and 428.6.
  fields.waterRatio = "";
  const auto calc = StarterCalculator::calculate(fields, 0);
  EXPECT_DOUBLE_EQ(calc.singleFeed.seed, 600.0 / 7);
  EXPECT_DOUBLE_EQ(calc.singleFeed.water, 600.0 / 7);
  EXPECT_DOUBLE_EQ(calc.singleFeed.flour, 3000.0 / 7);
  EXPECT_EQ(calc.plan, StarterPlanner::plan(hours(4), 3, 600, 1, 1, 5));
}

TEST(StarterCalculatorTest, AmountFallsBackToTheSuggestedAmount) {
  StarterFields fields;
  // The amount field is left empty, so the second argument takes its place: 330 / 11 parts gives a
  // seed of 30.
  const auto calc = StarterCalculator::calculate(fields, 330);
  EXPECT_DOUBLE_EQ(calc.singleFeed.seed, 30);
  EXPECT_EQ(calc.plan.finalTotal, 330);
  EXPECT_EQ(calc.plan.steps.size(), 3u);
}

TEST(StarterCalculatorTest, NoPositiveAmountOrRatioSumClearsFeedAndPlan) {
  struct Case {
    const char* what;
    StarterFields fields;
  };
  // Left at its defaults, and with a suggested amount of 0 below, so there is no positive amount
  // from either source.
  StarterFields emptyAmount;
  StarterFields zeroAmount;
  zeroAmount.amount = "0";
  StarterFields zeroRatio;
  zeroRatio.amount = "500";
  // A typed "0" is kept as zero, unlike an empty field, which would count as one part and leave a
  // positive sum.
  zeroRatio.starterRatio = zeroRatio.waterRatio = zeroRatio.flourRatio = "0";
  for (const Case& c : std::vector<Case>{{"empty amount", emptyAmount},
                                         {"zero amount", zeroAmount},
                                         {"zero ratio", zeroRatio}}) {
    const auto calc = StarterCalculator::calculate(c.fields, 0);
    EXPECT_EQ(calc.singleFeed, SingleFeed{}) << c.what;
    EXPECT_EQ(calc.plan, StarterPlan::empty()) << c.what;
  }
}

TEST(StarterCalculatorTest, StepsAndRestFieldsAreClampedIntoThePlan) {
  StarterFields fields;
  fields.amount = "500";
  fields.steps = "20";
  fields.rest = "72";
  auto calc = StarterCalculator::calculate(fields, 0);
  // ASSERT stops the test on a wrong size, so front() is not called on an empty list.
  ASSERT_EQ(calc.plan.steps.size(), 12u);
  EXPECT_EQ(calc.plan.steps.front().rest, hours(48));

  fields.steps = "0";
  fields.rest = "0";
  calc = StarterCalculator::calculate(fields, 0);
  ASSERT_EQ(calc.plan.steps.size(), 1u);
  EXPECT_FALSE(calc.plan.steps.front().rest.has_value());
}

TEST(StarterCalculatorTest, PresetsInChipOrder) {
  const auto& presets = StarterCalculator::ratioPresets();
  std::vector<std::string> seen;
  // Joining label and parts into one string checks order and values together, and a failure shows
  // which preset moved.
  for (const auto& p : presets) seen.push_back(std::string(p.label) + "=" + std::string(p.water) + "/" + std::string(p.flour));
  EXPECT_EQ(seen, (std::vector<std::string>{"1:1:1=1/1", "1:2:2=2/2", "1:5:5=5/5", "1:10:10=10/10"}));
}

}  // namespace
}  // namespace crumbwise
