#pragma once
#include <string>
#include <vector>

#include "production/bulk_quantities.h"
#include "production/ordered_map.h"
#include "records/cost_catalog_item.h"
#include "records/recipe.h"

namespace crumbwise {

// Amounts per unit key (the lower-cased unit), in order of first appearance.
using BulkUnitAmounts = OrderedMap<double>;
// Amounts per ingredient key (the case-folded name, foldCase), in order of first appearance.
using BulkIngredientTotals = OrderedMap<BulkUnitAmounts>;

// The result fields of one bulk calculation.
struct BulkCalculation {
  BulkIngredientTotals combinedTotals;
  // One entry per recipe made at least once, even when it has no ingredients.
  OrderedMap<BulkIngredientTotals> perRecipeTotals;
  double estimatedTotalCost = 0.0;
  double totalStarterGrams = 0.0;
};

// `_performCalculation` without the screen: each recipe of `recipes` with a quantity is made in
// whole batches (rounded up); its ingredient amounts are added per name and unit without any
// unit conversion, the starter is totalled in grams and the cost is estimated from the first
// pantry item of the same name (case ignored, as foldCase compares). Quantities of recipes no longer in `recipes`
// are ignored. Failed conversions add nothing and leave the converter's diagnostic line.
BulkCalculation calculateBulkTotals(const std::vector<Recipe>& recipes,
                                    const std::vector<CostCatalogItem>& costCatalogItems,
                                    const BulkQuantities& quantities);

// Ingredient keys that count as sourdough starter.
bool isStarterIngredientKey(const std::string& ingredientKey);

}  // namespace crumbwise
