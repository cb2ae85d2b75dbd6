#pragma once
#include <chrono>
#include <optional>
#include <vector>

namespace crumbwise {

// One feeding of a starter build-up. Every amount is a whole number held as a double.
struct StarterStep {
  using Rest = std::chrono::seconds;

  int stepNumber = 0;
  double totalAfterStep = 0;
  double seed = 0;
  double water = 0;
  double flour = 0;
  std::optional<Rest> rest;  // the same for every step of a plan

  bool operator==(const StarterStep&) const = default;
};

struct StarterPlan {
  double finalTotal = 0;  // the final amount rounded up
  std::vector<StarterStep> steps;

  // finalTotal 0 and no steps.
  static const StarterPlan& empty();

  bool operator==(const StarterPlan&) const = default;
};

// Works a starter build-up backwards from the wanted final amount: each step yields exactly
// the seed the next one needs.
class StarterPlanner {
 public:
  // The empty plan when the ratio parts do not add up to more than zero. Callers pass a
  // final amount above zero and at least one step; fewer steps give a plan without steps.
  static StarterPlan plan(std::optional<StarterStep::Rest> restPerStep, int steps, double finalAmount,
                          double starterPart, double waterPart, double flourPart);

  // Ceiling; 0 for infinite or NaN values.
  static double _round(double value);
};

}  // namespace crumbwise
