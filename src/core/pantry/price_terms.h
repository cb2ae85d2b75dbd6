#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"

// A new price for a pantry or packaging item, checked and worked out as the pantry's forms do it
// (the same numbers accepted, the same messages, the same cost per unit), for callers without a
// form such as the command line.
namespace crumbwise {

inline constexpr const char* kInvalidPriceMessage = "Please enter a valid non-negative price.";
inline constexpr const char* kInvalidQuantityMessage = "Please enter a valid positive quantity/weight.";
inline constexpr const char* kInvalidPackagingCostMessage = "Enter a valid non-negative cost.";

// The pantry item form's units, in its order.
const std::vector<std::string>& pantryUnitChoices();

// A typed number that is finite, at least 0 and not too large to compute with (-0 reads as 0).
std::optional<double> parseNonNegativeEntry(const std::string& text);
// The same, greater than 0.
std::optional<double> parsePositiveEntry(const std::string& text);

struct PriceTermsResult {
  std::optional<CostCatalogItem> item;  // the item with its new terms, when every field is valid
  std::string priceError;               // each field's message, empty when it is valid
  std::string quantityError;
  std::string unitError;
};

// `item` bought for `priceText` per `quantityText` of `unit` (absent: the unit it has), with the
// cost per unit the form gives (price ÷ quantity). A quantity so small that the cost per unit
// overflows is refused like the form refuses it. The protected starter item takes a price only, its
// quantity, unit and cost per unit staying as stored (the form locks them); give it its stored
// quantity text and no unit.
PriceTermsResult applyPriceTerms(const CostCatalogItem& item, const std::string& priceText,
                                 const std::string& quantityText, const std::optional<std::string>& unit);

struct PackagingCostResult {
  std::optional<PackagingItem> item;
  std::string costError;
};
// `item` at the cost per piece `costText`, checked as the packaging form checks it.
PackagingCostResult applyPackagingCost(const PackagingItem& item, const std::string& costText);

}  // namespace crumbwise
