#include "costing/recipe_cost_calculator.h"

#include <cmath>
#include <optional>

#include "costing/unit_converter.h"
#include "util/diagnostics.h"
#include "util/finite_figures.h"
#include "util/format.h"

namespace crumbwise {
namespace {

// Stands in for a pantry item the line links to but that no longer exists; its zero quantity
// makes the line cost 0 with the zero-quantity warning.
const CostCatalogItem& missingItemPlaceholder() {
  static const CostCatalogItem placeholder{
      "invalid", std::nullopt, "", 0.0, "", 0.0, "", 0.0, false,
  };
  return placeholder;
}

}  // namespace

double RecipeCostCalculator::calculateRecipeCost(const Recipe& recipe) const {
  double total = 0.0;
  for (const Ingredient& line : recipe.ingredients) {
    const double cost = getIngredientCost(line);
    total = std::isfinite(total + cost) ? total + cost : addFinite(total, cost, "The cost of " + line.name);
  }
  return total;
}

double RecipeCostCalculator::getIngredientCost(const Ingredient& ingredient) const {
  if (!ingredient.costCatalogItemId) return 0.0;
  const std::string& link = *ingredient.costCatalogItemId;

  const CostCatalogItem* item = nullptr;
  for (const CostCatalogItem& candidate : pantryItems_) {
    if (candidate.id == link) {
      item = &candidate;
      break;
    }
  }
  if (!item) {
    diag::log("Error: CostCatalogItem not found for ID: " + link + ".");
    item = &missingItemPlaceholder();
  }

  if (item->quantity == 0) {
    diag::log("Warning: Pantry item \"" + item->name + "\" has zero purchase quantity.");
    return 0.0;
  }

  std::optional<double> converted =
      UnitConverter::convertByIngredient(ingredient.quantity, ingredient.unit, item->purchaseUnit, item->name);
  if (!converted) converted = UnitConverter::convertUnits(ingredient.quantity, ingredient.unit, item->purchaseUnit);
  if (converted) {
    // A stored purchase quantity as small as 1e-320 makes the price per unit overflow.
    const double cost = *converted / item->quantity * item->purchasePrice;
    return std::isfinite(cost) ? cost : finiteOrZero(cost, "The cost of " + ingredient.name);
  }

  diag::log("Warning: Could not convert " + formatShortest(ingredient.quantity) + " " + ingredient.unit + " of " +
            ingredient.name + " to " + item->purchaseUnit + ".");
  return 0.0;
}

}  // namespace crumbwise
