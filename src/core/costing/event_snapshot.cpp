/*
 * Fixes the costs of a sale event's lines and restamps their revenue. finalizeEventSnapshot works
 * on a copy of the event and asks hasFrozenSnapshot about each line: a frozen line keeps its
 * costs, another is costed from the given lists when its recipe is found. Revenue is rewritten
 * either way, so finalizing again follows new prices, sold quantities and discounts while frozen
 * costs stand still.
 */
#include "costing/event_snapshot.h"

#include <optional>
#include <string>

#include "costing/discount.h"
#include "costing/recipe_cost_calculator.h"

namespace crumbwise {
namespace {

SnapshotCosts _computePerPackageCosts(int itemsPerPackage, const std::vector<PackagingItem>& packagingItems,
                                      const std::optional<std::string>& packagingTypeId,
                                      const std::vector<CostCatalogItem>& pantryItems, const Recipe& recipe) {
  const double batchCost = RecipeCostCalculator(pantryItems).calculateRecipeCost(recipe);
  const double yield = recipe.yieldQuantity;
  // Written as a negation so that a NaN yield is refused too, before it is divided by.
  if (!(yield > 0)) return kZeroSnapshotCosts;

  double packaging = 0.0;
  if (packagingTypeId) {
    for (const PackagingItem& item : packagingItems) {
      if (item.id == *packagingTypeId) {
        packaging = item.costPerUnit;
        break;
      }
    }
  }
  // A batch costing 12 with a yield of 24 and 6 items per package gives 12 / 24 * 6 = 3 per
  // package.
  const double ingredient = batchCost / yield * static_cast<double>(itemsPerPackage);
  return SnapshotCosts{ingredient, packaging, ingredient + packaging};
}

const Recipe* findRecipe(const std::vector<Recipe>& recipes, const std::string& id) {
  for (const Recipe& recipe : recipes) {
    if (recipe.id == id) return &recipe;
  }
  return nullptr;
}

}  // namespace

bool hasFrozenSnapshot(const SaleProduct& line) {
  if (line.cogsForPrepared && *line.cogsForPrepared > 0) return true;
  return line.quantity > 0 && line.cogsPerPackage && *line.cogsPerPackage > 0 &&
         *line.cogsPerPackage * line.quantity > 0;
}

SaleEvent finalizeEventSnapshot(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                                const std::vector<CostCatalogItem>& pantryItems, const std::vector<Recipe>& recipes) {
  const double discount = clampedDiscount(event.discountPercentage);

  SaleEvent result = event;
  for (SaleProduct& line : result.productsPrepared) {
    const double quantity = line.quantity;
    const double sold = line.actualQuantitySold;
    const double price = line.pricePerUnit;

    // A line whose costs came out as 0 does not count as frozen, so a later finalization costs it
    // again.
    if (!hasFrozenSnapshot(line)) {
      if (const Recipe* recipe = findRecipe(recipes, line.recipeId)) {
        const SnapshotCosts costs =
            _computePerPackageCosts(line.itemsPerPackage, packagingItems, line.packagingTypeId, pantryItems, *recipe);
        line.ingredientCostPerPackage = costs.ingredientCostPerPackage;
        line.packagingCostPerPackage = costs.packagingCostPerPackage;
        line.cogsPerPackage = costs.cogsPerPackage;
        // Covers the quantity at this moment; once positive, it is not adjusted here when the
        // quantity changes later.
        line.cogsForPrepared = costs.cogsPerPackage * quantity;
      }
    }

    line.potentialRevenueGross = quantity * price;
    line.actualRevenueGross = sold * price;
    line.potentialRevenueNet = quantity * price * (1 - discount);
    line.actualRevenueNet = sold * price * (1 - discount);
  }
  return result;
}

}  // namespace crumbwise
