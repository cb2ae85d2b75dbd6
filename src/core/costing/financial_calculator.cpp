/*
 * Works out what the prepared quantity of one product line costs and logs its working. The line's
 * recipe is looked up by id, its batch cost comes from RecipeCostCalculator::breakdown, and that
 * is divided by the yield, scaled to a package and then to the quantity, with packaging added. A
 * line that cannot be costed returns 0 early, so the log is what tells it from a line that costs
 * nothing.
 */
#include "costing/financial_calculator.h"

#include <string>

#include "costing/recipe_cost_calculator.h"
#include "util/diagnostics.h"
#include "util/finite_figures.h"
#include "util/format.h"

namespace crumbwise {

double calculateSingleProductCogs(const std::vector<PackagingItem>& packagingItems,
                                  const std::vector<CostCatalogItem>& pantryItems, const std::vector<Recipe>& recipes,
                                  const SaleProduct& product, std::vector<UnpricedLine>* unpriced) {
  if (product.recipeId.empty()) {
    diag::log("WARNING: SaleProduct " + product.productName + " has no recipe ID. Skipping COGS calculation.");
    return 0.0;
  }

  const Recipe* recipe = nullptr;
  for (const Recipe& candidate : recipes) {
    if (candidate.id == product.recipeId) {
      recipe = &candidate;
      break;
    }
  }
  if (!recipe) {
    diag::log("WARNING: Recipe not found for product " + product.productName + " (Recipe ID: " + product.recipeId +
              "). Cannot calculate COGS.");
    return 0.0;
  }

  const double yield = recipe->yieldQuantity;
  // Kept as text because it is logged twice, on either side of the diagnostics that pricing the
  // ingredients writes.
  const std::string yieldLine = "  Recipe Yield Quantity: " + formatShortest(yield) + " " + recipe->yieldUnit;
  diag::log("--- Starting Recipe Batch Cost Calculation for Recipe: " + recipe->name + " ---");
  diag::log(yieldLine);

  // The breakdown adds the same line costs in the same order as calculateRecipeCost.
  RecipeCostBreakdown breakdown = RecipeCostCalculator(pantryItems).breakdown(recipe->ingredients);
  const double batchCost = breakdown.total;
  // Appended, so one list can gather the gaps of several products; done before the yield check, so
  // they are reported even when the result is 0.
  if (unpriced) unpriced->insert(unpriced->end(), breakdown.unpriced.begin(), breakdown.unpriced.end());

  diag::log("--- FINANCIAL CALCULATOR DEBUG FOR " + recipe->name + " ---");
  diag::log("  Total Recipe Batch Cost: $" + formatFixed(batchCost, 4));
  diag::log(yieldLine);

  // Also refuses a NaN yield, so no division by a meaningless figure is made.
  if (!(yield > 0)) {
    diag::log("WARNING: Recipe " + recipe->name +
              " has zero or negative yield quantity. Cannot calculate per-serving cost.");
    return 0.0;
  }

  const double perServing = batchCost / yield;
  diag::log("  Cost Per Recipe Serving (based on recipe yield): $" + formatFixed(perServing, 4));

  // With a batch cost of 10, a yield of 20, 4 items per package and 5 packages, a serving costs
  // 0.5 and a package 2; packaging at 0.25 makes the total 2 * 5 + 1.25 = 11.25.
  const double perPackage = perServing * static_cast<double>(product.itemsPerPackage);
  diag::log("  Cost of ONE " + product.productName + " sale package: $" + formatFixed(perPackage, 4));

  const double quantity = product.quantity;
  double packagingTotal = 0.0;
  if (product.packagingTypeId) {
    for (const PackagingItem& packaging : packagingItems) {
      if (packaging.id == *product.packagingTypeId) {
        packagingTotal = packaging.costPerUnit * quantity;
        diag::log("  Packaging \"" + packaging.name + "\" @ $" + formatFixed(packaging.costPerUnit, 4) + " x " +
                  formatShortest(quantity) + " = $" + formatFixed(packagingTotal, 4));
        break;
      }
    }
  }

  return finiteOrZero(perPackage * quantity + packagingTotal, "The cost of goods of " + product.productName);
}

}  // namespace crumbwise
