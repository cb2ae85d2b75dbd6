/*
 * Prices ingredient lines against the pantry and says why a line could not be priced.
 * priceIngredient does the work: it finds the linked item, converts the line's amount into the
 * purchase unit and charges it at the purchase price per purchase quantity. calculateRecipeCost
 * and breakdown both go through it; breakdown also keeps each line's price and lists the unpriced
 * ones. conversionGap turns a failed conversion into a reason.
 */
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
  // Static, so the reference and the item pointer taken from it stay valid after the call.
  static const CostCatalogItem placeholder{
      "invalid", std::nullopt, "", 0.0, "", 0.0, "", 0.0, false, std::nullopt, std::nullopt,
  };
  return placeholder;
}

// What a failed conversion between the line's unit and the purchase unit lacks.
UnpricedReason conversionGap(const std::string& lineUnit, const std::string& purchaseUnit) {
  const std::string a = UnitConverter::getUnitType(lineUnit);
  const std::string b = UnitConverter::getUnitType(purchaseUnit);
  if (a == "unknown" || b == "unknown") return UnpricedReason::NoConversion;
  const auto isPiece = [](const std::string& unit) {
    const std::string u = toLower(unit);
    return u == "each" || u == "count" || u == "dozen";
  };
  if (a == "count" || b == "count") {
    // A bag is of type count but holds no known number of pieces, so a piece weight would not
    // help: bag to kg gives NoConversion, dozen to kg gives NeedsPieceWeight.
    if ((a == "count" && !isPiece(lineUnit)) || (b == "count" && !isPiece(purchaseUnit))) {
      return UnpricedReason::NoConversion;
    }
    return UnpricedReason::NeedsPieceWeight;
  }
  // Amounts within mass or within volume always convert, so what is left is volume against mass.
  return UnpricedReason::NeedsCupWeight;
}

IngredientPrice unpriced(UnpricedReason reason) { return IngredientPrice{0.0, false, reason}; }

}  // namespace

const CostCatalogItem* RecipeCostCalculator::findItem(const std::string& id) const {
  for (const CostCatalogItem& candidate : pantryItems_) {
    if (candidate.id == id) return &candidate;
  }
  return nullptr;
}

double RecipeCostCalculator::calculateRecipeCost(const Recipe& recipe) const {
  double total = 0.0;
  for (const Ingredient& line : recipe.ingredients) {
    const double cost = getIngredientCost(line);
    total = std::isfinite(total + cost) ? total + cost : addFinite(total, cost, "The cost of " + line.name);
  }
  return total;
}

double RecipeCostCalculator::getIngredientCost(const Ingredient& ingredient) const {
  return priceIngredient(ingredient).cost;
}

IngredientPrice RecipeCostCalculator::priceIngredient(const Ingredient& ingredient) const {
  if (!ingredient.costCatalogItemId) return unpriced(UnpricedReason::NotLinked);
  const std::string& link = *ingredient.costCatalogItemId;

  const CostCatalogItem* item = findItem(link);
  const bool missing = item == nullptr;
  if (missing) {
    diag::log("Error: CostCatalogItem not found for ID: " + link + ".");
    // Carries on with the placeholder, so a deleted item passes through the zero-quantity check
    // below, where missing picks the reason.
    item = &missingItemPlaceholder();
  }

  // Must come before the division by the purchase quantity below.
  if (item->quantity == 0) {
    diag::log("Warning: Pantry item \"" + item->name + "\" has zero purchase quantity.");
    return unpriced(missing ? UnpricedReason::ItemMissing : UnpricedReason::ZeroQuantity);
  }

  std::optional<double> converted =
      UnitConverter::convertByIngredient(ingredient.quantity, ingredient.unit, item->purchaseUnit, *item);
  if (!converted) converted = UnitConverter::convertUnits(ingredient.quantity, ingredient.unit, item->purchaseUnit);
  // For 250 g of an item bought as 1 kg for 2, converted is 0.25 and the cost 0.25 / 1 * 2 = 0.5.
  if (converted) {
    // A stored purchase quantity as small as 1e-320 makes the price per unit overflow.
    const double cost = *converted / item->quantity * item->purchasePrice;
    return IngredientPrice{std::isfinite(cost) ? cost : finiteOrZero(cost, "The cost of " + ingredient.name), true,
                           std::nullopt};
  }

  diag::log("Warning: Could not convert " + formatShortest(ingredient.quantity) + " " + ingredient.unit + " of " +
            ingredient.name + " to " + item->purchaseUnit + ".");
  // Something bought for nothing costs nothing in any amount.
  if (item->purchasePrice == 0) return IngredientPrice{0.0, true, std::nullopt};
  return unpriced(conversionGap(ingredient.unit, item->purchaseUnit));
}

RecipeCostBreakdown RecipeCostCalculator::breakdown(const std::vector<Ingredient>& lines) const {
  RecipeCostBreakdown result;
  result.lines.reserve(lines.size());
  for (const Ingredient& line : lines) {
    const IngredientPrice price = priceIngredient(line);
    result.total += price.cost;
    result.lines.push_back(price);
    if (!price.priced) {
      // Null for an unlinked line or a deleted item; the note then carries no pantryItemId.
      const CostCatalogItem* item = line.costCatalogItemId ? findItem(*line.costCatalogItemId) : nullptr;
      // The reason can be read unchecked because priceIngredient sets one whenever it leaves a
      // line unpriced.
      result.unpriced.push_back(unpricedLineOf(line, *price.reason, item));
    }
  }
  return result;
}

UnpricedLine unpricedLineOf(const Ingredient& line, UnpricedReason reason, const CostCatalogItem* item) {
  UnpricedLine out;
  out.name = line.name;
  out.unit = line.unit;
  if (item) out.pantryItemId = item->id;
  out.reason = reason;
  return out;
}

}  // namespace crumbwise
