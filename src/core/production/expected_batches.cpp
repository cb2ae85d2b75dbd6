#include "production/expected_batches.h"

#include "util/diagnostics.h"
#include "util/format.h"

namespace crumbwise {
namespace {

const Recipe* firstRecipeWithId(const std::vector<Recipe>& recipes, const std::string& id) {
  for (const Recipe& recipe : recipes) {
    if (recipe.id == id) return &recipe;
  }
  return nullptr;
}

}  // namespace

BatchesByRecipeId _expectedRecipeBatchesByRecipeId(const SaleEvent& event, const std::vector<Recipe>& recipes) {
  BatchesByRecipeId batches;
  for (const SaleProduct& line : event.productsPrepared) {
    if (line.recipeId.empty()) continue;
    const Recipe* recipe = firstRecipeWithId(recipes, line.recipeId);
    if (!recipe || !(recipe->yieldQuantity > 0)) continue;
    // A line never takes batches away from the others of its recipe, and a package holds at least
    // one item, as in the calculator's own fallback.
    const double items = line.itemsPerPackage > 0 ? line.itemsPerPackage : 1;
    const double contribution = line.quantity * items / recipe->yieldQuantity;
    batches[line.recipeId] += contribution > 0 ? contribution : 0.0;
  }
  for (const auto& [recipeId, count] : batches) {
    const Recipe* recipe = firstRecipeWithId(recipes, recipeId);
    diag::log("\U0001F9EE Expected batches for recipe \"" + (recipe ? recipe->name : recipeId) +
              "\": " + formatFixed(count, 3));
  }
  return batches;
}

}  // namespace crumbwise
