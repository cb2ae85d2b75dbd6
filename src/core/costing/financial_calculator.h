#pragma once
#include <vector>

#include "costing/recipe_cost_calculator.h"
#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_product.h"

namespace crumbwise {

// Cost of goods of one prepared product line: the recipe share of the prepared packages plus
// one packaging piece per package, in dollars, unrounded. Returns 0 for a line that cannot be
// costed (no recipe id, unknown recipe, yield not above zero) and writes its working to the
// diagnostic console.
double calculateSingleProductCogs(const std::vector<PackagingItem>& packagingItems,
                                  const std::vector<CostCatalogItem>& pantryItems, const std::vector<Recipe>& recipes,
                                  const SaleProduct& product, std::vector<UnpricedLine>* unpriced = nullptr);
// With `unpriced` given, the recipe's lines the cost leaves out are added to it.

}  // namespace crumbwise
