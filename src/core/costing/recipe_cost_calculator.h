#pragma once
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/ingredient.h"
#include "records/recipe.h"

namespace crumbwise {

// Prices recipe batches from the current pantry: each line is converted into the purchase unit
// of its linked pantry item and charged at purchase price per purchase quantity. A line that
// cannot be priced costs 0 and leaves diagnostic lines; nothing is thrown.
class RecipeCostCalculator {
 public:
  // Keeps a reference to the pantry list, which must outlive the calculator.
  explicit RecipeCostCalculator(const std::vector<CostCatalogItem>& pantryItems) : pantryItems_(pantryItems) {}
  explicit RecipeCostCalculator(const std::vector<CostCatalogItem>&& pantryItems) = delete;

  // Sum of the line costs in list order, unrounded.
  double calculateRecipeCost(const Recipe& recipe) const;

  double getIngredientCost(const Ingredient& ingredient) const;

 private:
  const std::vector<CostCatalogItem>& pantryItems_;
};

}  // namespace crumbwise
