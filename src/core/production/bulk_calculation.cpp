#include "production/bulk_calculation.h"

#include <cmath>
#include <optional>

#include "costing/unit_converter.h"
#include "util/diagnostics.h"
#include "util/finite_figures.h"
#include "util/format.h"
#include "util/text_fold.h"

namespace crumbwise {
namespace {

// Matching is by name only: the pantry link of the line is not used here.
const CostCatalogItem* pantryItemNamed(const std::vector<CostCatalogItem>& items, const std::string& key) {
  for (const CostCatalogItem& item : items) {
    if (foldCase(item.name) == key) return &item;
  }
  return nullptr;
}

double estimatedCost(const CostCatalogItem& item, double amount, const std::string& unit) {
  // A pantry item bought in a zero quantity has no price per unit; dividing by it would make
  // the whole estimate infinite or NaN.
  if (item.quantity == 0) {
    diag::log("Warning: Pantry item \"" + item.name + "\" has zero purchase quantity.");
    return 0.0;
  }
  const std::optional<double> converted = UnitConverter::convertUnits(amount, unit, toLower(item.purchaseUnit));
  return converted ? *converted * (item.purchasePrice / item.quantity) : 0.0;
}

}  // namespace

bool isStarterIngredientKey(const std::string& ingredientKey) {
  return ingredientKey == "sourdough starter" || ingredientKey == "starter";
}

BulkCalculation calculateBulkTotals(const std::vector<Recipe>& recipes,
                                    const std::vector<CostCatalogItem>& costCatalogItems,
                                    const BulkQuantities& quantities) {
  BulkCalculation result;
  for (const Recipe& recipe : recipes) {
    const double* quantity = quantities.find(recipe.id);
    const double batches = bulkWholeBatches(quantity ? *quantity : 0.0);
    if (!(batches > 0)) continue;

    BulkIngredientTotals& recipeTotals = result.perRecipeTotals[recipe.id];
    for (const Ingredient& ingredient : recipe.ingredients) {
      const std::string key = foldCase(ingredient.name);
      const std::string unit = toLower(ingredient.unit);
      const double amount = ingredient.quantity * batches;
      // Stored quantities are not limited like typed ones: an amount or cost past a double is
      // left out (with a console line) rather than turning every total into inf or NaN.
      const std::string what = ingredient.name + " in " + recipe.name;
      if (!std::isfinite(amount)) {
        diag::log(figureLeftOutLine("The amount of " + what));
        continue;
      }
      double& combined = result.combinedTotals[key][unit];
      combined = addFinite(combined, amount, "The amount of " + what);
      double& own = recipeTotals[key][unit];
      own = addFinite(own, amount, "The amount of " + what);

      if (isStarterIngredientKey(key)) {
        if (const std::optional<double> grams = UnitConverter::convertUnits(amount, unit, "g")) {
          result.totalStarterGrams = addFinite(result.totalStarterGrams, *grams, "The starter in " + what);
        }
      }
      if (const CostCatalogItem* item = pantryItemNamed(costCatalogItems, key)) {
        const double cost = finiteOrZero(estimatedCost(*item, amount, unit), "The cost of " + what);
        result.estimatedTotalCost = addFinite(result.estimatedTotalCost, cost, "The cost of " + what);
      }
    }
  }
  return result;
}

}  // namespace crumbwise
