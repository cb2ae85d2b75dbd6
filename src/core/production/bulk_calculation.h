#pragma once
#include <string>
#include <vector>

#include "costing/recipe_cost_calculator.h"
#include "production/bulk_quantities.h"
#include "production/ordered_map.h"
#include "records/cost_catalog_item.h"
#include "records/recipe.h"

namespace crumbwise {

// Amounts per unit key (the lower-cased unit), in order of first appearance.
using BulkUnitAmounts = OrderedMap<double>;
// Amounts per ingredient key, in order of first appearance. The key of an unlinked line is its
// case-folded name (foldCase); lines linked to one pantry item share one key, the folded name of the
// first of them, told apart by the item's brand or price when another ingredient already has that name.
using BulkIngredientTotals = OrderedMap<BulkUnitAmounts>;

// The result fields of one bulk calculation.
struct BulkCalculation {
  BulkIngredientTotals combinedTotals;
  // One entry per recipe made at least once, even when it has no ingredients.
  OrderedMap<BulkIngredientTotals> perRecipeTotals;
  double estimatedTotalCost = 0.0;
  double totalStarterGrams = 0.0;
  // Lines the estimate leaves out, in the order they were met.
  std::vector<UnpricedLine> unpriced = {};
};

// `_performCalculation` without the screen: each recipe of `recipes` with a quantity is made in
// whole batches (rounded up); its ingredient amounts are added per ingredient key and unit without
// any unit conversion, and the starter is totalled in grams. A line linked to a pantry item is
// priced as the recipe cost prices it (so with every line linked and priced the estimate is the sum
// of batches times batch cost); any other line by the first pantry item of the same name (case
// ignored) in a plainly converted unit. Quantities of recipes no longer in `recipes` are ignored.
// Failed conversions add nothing and leave the converter's diagnostic line.
BulkCalculation calculateBulkTotals(const std::vector<Recipe>& recipes,
                                    const std::vector<CostCatalogItem>& costCatalogItems,
                                    const BulkQuantities& quantities);

// Ingredient keys that count as sourdough starter.
bool isStarterIngredientKey(const std::string& ingredientKey);

}  // namespace crumbwise
