#pragma once
#include <string>
#include <vector>

#include "records/recipe.h"

namespace crumbwise {

// One line of a recipe's breakdown by section, for all batches together.
struct BulkPerRecipeSectionLine {
  std::string section;  // "Main", "Topping", "Filling" or "Icing"
  std::string name;     // as first written in that section, letter case unchanged
  std::string unit;     // the lower-cased unit
  double quantity = 0.0;

  bool operator==(const BulkPerRecipeSectionLine&) const = default;
};

// A recipe's ingredients for `wholeBatches` batches grouped by section in the fixed section
// order; within a section the ingredients with the largest amount (all units added as plain
// numbers) come first, and within an ingredient its largest unit. Same name and unit in one
// section give one line. Empty below one batch or without ingredients.
std::vector<BulkPerRecipeSectionLine> bulkPerRecipeSectionedLines(const Recipe& recipe, double wholeBatches);

// Sort key for "largest first": NaN sorts last so the ordering stays strict.
double largestFirstKey(double value);

}  // namespace crumbwise
