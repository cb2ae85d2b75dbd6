/*
 * Checks the arithmetic that splits a final amount into build steps. The planner starts from the
 * last step and works back: the seed share of one step is the amount the step before it must
 * yield. Every figure is rounded up for display, but the unrounded yield is what passes from step
 * to step. Most tests hand the result to expectSteps with a table of hand-worked figures.
 */
#include "starter/starter_planner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace crumbwise {
namespace {

using std::chrono::hours;

// stepNumber, totalAfterStep, seed, water, flour
struct ExpectedStep {
  int number;
  double total, seed, water, flour;
};

// Exact comparison of doubles is fine here because the expected figures are whole numbers.
void expectSteps(const StarterPlan& plan, const std::vector<ExpectedStep>& expected,
                 std::optional<StarterStep::Rest> rest) {
  // A failed ASSERT leaves only this helper, not the calling test, and it keeps the loop from
  // indexing past the plan's steps.
  ASSERT_EQ(plan.steps.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    const StarterStep& s = plan.steps[i];
    EXPECT_EQ(s.stepNumber, expected[i].number);
    EXPECT_EQ(s.totalAfterStep, expected[i].total);
    EXPECT_EQ(s.seed, expected[i].seed);
    EXPECT_EQ(s.water, expected[i].water);
    EXPECT_EQ(s.flour, expected[i].flour);
    EXPECT_EQ(s.rest, rest);
  }
}

TEST(StarterPlannerTest, BuildsThreeStepsBackwardsFromTheFinalAmount) {
  const auto plan = StarterPlanner::plan(hours(4), 3, 500, 1, 5, 5);
  EXPECT_EQ(plan.finalTotal, 500);
  // With 11 parts, step 3 needs 500 / 11 = 45.45 seed, step 2 needs 45.45 / 11 = 4.13, and step 1
  // needs 0.38. Water in step 1 is 5 * 0.376 = 1.88, shown as 2. Had the rounded total 5 been
  // carried back, it would be 2.27, shown as 3.
  expectSteps(plan, {{1, 5, 1, 2, 2}, {2, 46, 5, 21, 21}, {3, 500, 46, 228, 228}}, hours(4));
}

TEST(StarterPlannerTest, OneStepTakesTheSeedShareOfItsOwnYield) {
  const auto plan = StarterPlanner::plan(hours(4), 1, 500, 1, 5, 5);
  EXPECT_EQ(plan.finalTotal, 500);
  expectSteps(plan, {{1, 500, 46, 228, 228}}, hours(4));
}

TEST(StarterPlannerTest, EqualPartsInTwoStepsRoundEachFigureUpOnItsOwn) {
  // 12 + 12 + 12 exceeds the 34 the first step yields: each figure is rounded separately.
  const auto plan = StarterPlanner::plan(std::nullopt, 2, 100, 1, 1, 1);
  EXPECT_EQ(plan.finalTotal, 100);
  // 100 / 3 = 33.33 is shown as 34, and 33.33 / 3 = 11.11 as 12.
  expectSteps(plan, {{1, 34, 12, 12, 12}, {2, 100, 34, 34, 34}}, std::nullopt);
}

TEST(StarterPlannerTest, RatioWithoutPositiveSumGivesTheSharedEmptyPlan) {
  // NaN compares false with everything, so a guard written as "sum <= 0" would let it through.
  for (double part : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    const auto plan = StarterPlanner::plan(hours(4), 3, 500, part, part, part);
    EXPECT_EQ(plan, StarterPlan::empty()) << part;
  }
  EXPECT_EQ(StarterPlan::empty().finalTotal, 0);
  EXPECT_TRUE(StarterPlan::empty().steps.empty());
  // Equal addresses show that empty() returns a reference to one shared object, not a new plan for
  // each call.
  EXPECT_EQ(&StarterPlan::empty(), &StarterPlan::empty());
}

TEST(StarterPlannerTest, FinalTotalIsTheAmountRoundedUp) {
  const auto plan = StarterPlanner::plan(std::nullopt, 1, 250.2, 1, 1, 1);
  EXPECT_EQ(plan.finalTotal, 251);
  EXPECT_EQ(plan.steps.back().totalAfterStep, 251);
}

TEST(StarterPlannerTest, ZeroStarterPartLeavesOnlyTheLastYield) {
  const auto plan = StarterPlanner::plan(std::nullopt, 3, 90, 0, 1, 2);
  // No starter part means step 3 needs no seed, so the earlier steps have nothing to yield. They
  // stay in the list with zeros, and 90 splits 1:2 into 30 and 60.
  expectSteps(plan, {{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 90, 0, 30, 60}}, std::nullopt);
}

TEST(StarterPlannerTest, FewerThanOneStepGivesNoStepsInsteadOfFailing) {
  for (int steps : {0, -5}) {
    const auto plan = StarterPlanner::plan(hours(4), steps, 500, 1, 5, 5);
    EXPECT_TRUE(plan.steps.empty()) << steps;
    // The target survives, so this result is not equal to StarterPlan::empty(), which has a total
    // of 0.
    EXPECT_EQ(plan.finalTotal, 500) << steps;
  }
}

TEST(StarterPlannerTest, RoundIsCeilingWithZeroForNonFiniteValues) {
  struct Case {
    double in, out;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // There is no tolerance, so 1.0000001 becomes 2. A ceiling moves toward positive infinity, which
  // takes -1.5 to -1.
  for (const Case& c : std::vector<Case>{{0, 0},
                                         {1, 1},
                                         {1.0000001, 2},
                                         {45.4545, 46},
                                         {-1.5, -1},
                                         {inf, 0},
                                         {-inf, 0},
                                         {std::numeric_limits<double>::quiet_NaN(), 0}}) {
    EXPECT_EQ(StarterPlanner::_round(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace crumbwise
