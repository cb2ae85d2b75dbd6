#pragma once
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/ingredient.h"

namespace crumbwise {

// The editor's running figures, saved on the recipe and used for its sale options.
struct RunningCost {
  double totalIngredientCost = 0.0;
  double costPerServing = 0.0;

  bool operator==(const RunningCost&) const = default;
};

// Batch cost of the lines against the pantry, and that cost per serving of the yield field (1 when
// the field is not a number; 0 per serving when the yield is not above zero). Each line is costed
// by RecipeCostCalculator, with unit conversion, so the stored figures agree with the details view.
// A line linked to a pantry item that no longer exists adds nothing and leaves one diagnostic line.
RunningCost calculateRecipeCosts(const std::vector<Ingredient>& lines, const std::string& yieldText,
                                 const std::vector<CostCatalogItem>& pantryItems);

}  // namespace crumbwise
