#pragma once
#include <string>
#include <vector>

#include "costing/recipe_cost_calculator.h"
#include "records/cost_catalog_item.h"
#include "records/ingredient.h"

namespace crumbwise {

// The editor's running figures, saved on the recipe and used for its sale options.
struct RunningCost {
  double totalIngredientCost = 0.0;
  double costPerServing = 0.0;
  // Each line's price in the lines' order; a line without a pantry item chosen is not priced and
  // is left out of `unpriced` (the editor asks for the choice instead).
  std::vector<IngredientPrice> lines = {};
  std::vector<UnpricedLine> unpriced = {};

  bool operator==(const RunningCost&) const = default;
};

// Batch cost of the lines against the pantry, and that cost per serving of the yield field (1 when
// the field is not a number; 0 per serving when the yield is not above zero). Each line is costed
// by RecipeCostCalculator, with unit conversion, so the stored figures agree with the details view.
// A line linked to a pantry item that no longer exists adds nothing and leaves one diagnostic line.
RunningCost calculateRecipeCosts(const std::vector<Ingredient>& lines, const std::string& yieldText,
                                 const std::vector<CostCatalogItem>& pantryItems);

// What the editor shows of the running figures as the baker types.
// A row's own cost: "$0.45", "not priced", or empty for a row without a pantry item chosen yet.
std::string runningLineCostText(const IngredientPrice& price);
// "Batch cost: $4.63"
std::string runningBatchCostText(const RunningCost& cost);
// "Cost per serving: $0.39" (the yield unit's word for one, lower-cased: "serving", "loaf"...);
// empty when the yield is not above zero.
std::string runningPerUnitCostText(const RunningCost& cost, const std::string& yieldText);

// A sale option's figures at the running cost: the cost of one package (cost per yield unit times
// the items in it, at least 1) and, with a price above 0, the margin (price - cost) / price.
struct SaleOptionCost {
  std::string text;     // "Cost per package: $1.50 · Margin: 62.5% at $4.00", or empty
  bool loss = false;    // the price is below the cost
};
SaleOptionCost runningSaleOptionCost(const RunningCost& cost, const std::string& yieldText,
                                     const std::string& itemsPerPackageText, const std::string& priceText);

}  // namespace crumbwise
