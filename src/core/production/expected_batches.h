#pragma once
#include <vector>

#include "production/bulk_quantities.h"
#include "records/recipe.h"
#include "records/sale_event.h"

namespace crumbwise {

// Recipe batches a sale event needs, as its details screen hands them to the bulk calculator:
// per line, packages x items per package (at least 1) over the recipe's yield, never below 0,
// added up per recipe in order of first appearance. Lines without a recipe id, with an unknown recipe or with a recipe whose
// yield is not above zero are left out. Writes one diagnostic line per recipe.
BatchesByRecipeId _expectedRecipeBatchesByRecipeId(const SaleEvent& event, const std::vector<Recipe>& recipes);
inline BatchesByRecipeId expectedRecipeBatchesByRecipeId(const SaleEvent& event, const std::vector<Recipe>& recipes) {
  return _expectedRecipeBatchesByRecipeId(event, recipes);
}

}  // namespace crumbwise
