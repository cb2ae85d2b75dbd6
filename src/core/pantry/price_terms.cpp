/*
 * Turns typed price, quantity and unit texts into an updated copy of an item, or into a message
 * for each bad field. Both apply functions read numbers through the same parsers and leave the
 * item passed in unaltered. For an unprotected item all fields are checked before returning, so
 * several messages can come back at once.
 */
#include "pantry/price_terms.h"

#include <algorithm>
#include <cmath>

#include "util/format.h"
#include "util/number_entry.h"

namespace crumbwise {
namespace {

// The field's message: the limit's when the number is too large, else the field's own.
std::string messageFor(const std::string& text, const char* otherwise) {
  return numberTooLargeMessage(text).value_or(otherwise);
}

}  // namespace

const std::vector<std::string>& pantryUnitChoices() {
  static const std::vector<std::string> units = {"g", "kg", "lb", "oz", "ml", "L", "cup", "tbsp", "tsp", "each"};
  return units;
}

std::optional<double> parseNonNegativeEntry(const std::string& text) {
  double value = 0.0;
  if (!parseDouble(text, value) || !std::isfinite(value) || value < 0) return std::nullopt;
  if (isTooLargeToEnter(value)) return std::nullopt;
  // Adding 0.0 turns -0.0, which passes the test for negative values, into plain 0.
  return value + 0.0;
}

std::optional<double> parsePositiveEntry(const std::string& text) {
  const std::optional<double> value = parseNonNegativeEntry(text);
  if (!value || *value <= 0) return std::nullopt;
  return value;
}

PriceTermsResult applyPriceTerms(const CostCatalogItem& item, const std::string& priceText,
                                 const std::string& quantityText, const std::optional<std::string>& unit) {
  PriceTermsResult result;
  const std::optional<double> price = parseNonNegativeEntry(priceText);
  if (!price) result.priceError = messageFor(priceText, kInvalidPriceMessage);
  // Returns before the quantity and unit are read, so neither can raise an error for a protected
  // item.
  if (item.isProtected) {
    if (!price) return result;
    CostCatalogItem kept = item;
    kept.purchasePrice = *price;
    result.item = kept;
    return result;
  }
  std::optional<double> quantity = parsePositiveEntry(quantityText);
  // A price of 1000 for a quantity of 1e-306 would overflow to infinity, so such a quantity counts
  // as invalid although it is positive.
  if (quantity && price && !std::isfinite(*price / *quantity)) quantity.reset();
  if (!quantity) result.quantityError = messageFor(quantityText, kInvalidQuantityMessage);
  const auto& units = pantryUnitChoices();
  if (unit && std::find(units.begin(), units.end(), *unit) == units.end()) {
    std::string list;
    for (const std::string& u : units) list += (list.empty() ? "" : ", ") + u;
    result.unitError = "Choose one of the units: " + list + ".";
  }
  // A result therefore never carries both an item and an error.
  if (!price || !quantity || !result.unitError.empty()) return result;
  CostCatalogItem changed = item;
  changed.purchasePrice = *price;
  changed.quantity = *quantity;
  // Both units are set together, which keeps them matched to the quantity that the cost per unit
  // is divided by.
  if (unit) {
    changed.purchaseUnit = *unit;
    changed.unit = *unit;
  }
  changed.costPerUnit = *price / *quantity;
  result.item = changed;
  return result;
}

PackagingCostResult applyPackagingCost(const PackagingItem& item, const std::string& costText) {
  PackagingCostResult result;
  const std::optional<double> cost = parseNonNegativeEntry(costText);
  if (!cost) {
    result.costError = messageFor(costText, kInvalidPackagingCostMessage);
    return result;
  }
  PackagingItem changed = item;
  changed.costPerUnit = *cost;
  result.item = changed;
  return result;
}

}  // namespace crumbwise
