/*
 * Replaces a non-finite figure with 0, or leaves it out of a running total, and logs a line naming
 * it.
 */
#include "util/finite_figures.h"

#include <cmath>
#include <string>

#include "util/diagnostics.h"

namespace crumbwise {

std::string figureLeftOutLine(std::string_view what) {
  return "⚠️ " + std::string(what) + " is too large to work out and was left out.";
}

double finiteOrZero(double value, std::string_view what) {
  if (std::isfinite(value)) return value;
  diag::log(figureLeftOutLine(what));
  return 0.0;
}

double addFinite(double total, double value, std::string_view what) {
  // Testing the sum also catches two finite numbers that overflow together, such as 1e308 + 1e308.
  const double sum = total + value;
  if (std::isfinite(sum)) return sum;
  diag::log(figureLeftOutLine(what));
  return total;
}

}  // namespace crumbwise
