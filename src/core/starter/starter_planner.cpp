/*
 * Computes the feedings from last to first, then lists them from first to last. The yields are
 * kept unrounded along the chain and rounded up only when stored in a step, so rounding does not
 * build up from step to step.
 */
#include "starter/starter_planner.h"

#include <cmath>

namespace crumbwise {

const StarterPlan& StarterPlan::empty() {
  static const StarterPlan kEmpty{};
  return kEmpty;
}

double StarterPlanner::_round(double value) {
  if (!std::isfinite(value)) return 0;
  return std::ceil(value);
}

StarterPlan StarterPlanner::plan(std::optional<StarterStep::Rest> restPerStep, int steps, double finalAmount,
                                 double starterPart, double waterPart, double flourPart) {
  const double parts = starterPart + waterPart + flourPart;
  if (!(parts > 0)) return StarterPlan::empty();
  const double share = starterPart / parts;

  StarterPlan result;
  result.finalTotal = _round(finalAmount);
  if (steps < 1) return result;

  const auto n = static_cast<std::size_t>(steps);
  std::vector<double> yields(n);
  yields[n - 1] = finalAmount;
  // Testing before decrementing lets the unsigned index stop at 0, and skips the loop for a single
  // step. At 1:1:2 and a final 100 in two steps, share is 0.25 and the yields are 25 and 100.
  for (std::size_t k = n - 1; k-- > 0;) yields[k] = share * yields[k + 1];

  result.steps.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    // The first step has no earlier yield to use, so its seed is its share of its own total: 6.25
    // of 25, stored as 7. The second step's seed is the first yield, 25.
    const double seedAmount = k == 0 ? share * yields[0] : yields[k - 1];
    StarterStep step;
    step.stepNumber = static_cast<int>(k) + 1;
    step.totalAfterStep = _round(yields[k]);
    step.seed = _round(seedAmount);
    step.water = _round(waterPart / parts * yields[k]);
    step.flour = _round(flourPart / parts * yields[k]);
    step.rest = restPerStep;
    result.steps.push_back(step);
  }
  return result;
}

}  // namespace crumbwise
