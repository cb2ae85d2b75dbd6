#pragma once
#include <optional>
#include <string>
#include <vector>

#include "util/json.h"

namespace crumbwise {

// A pantry item: a purchased ingredient with the price paid for a purchase quantity.
struct CostCatalogItem {
  std::string id;
  std::optional<std::string> brandName;
  std::string name;
  double purchasePrice = 0.0;
  std::string purchaseUnit;
  double quantity = 0.0;
  std::string unit;
  double costPerUnit = 0.0;
  bool isProtected = false;
  // Grams in one US cup (236.588 ml) and in one piece of this item, for recipes that measure it by
  // volume or by count. Absent unless greater than 0 and finite; stored only when set.
  std::optional<double> gramsPerCup;
  std::optional<double> gramsPerPiece;

  static CostCatalogItem fromJson(const Json& json);
  Json toJson() const;

  struct Changes {
    std::optional<std::string> name;
    std::optional<double> purchasePrice;
    std::optional<bool> isProtected;
  };
  // Replaces only the given fields; costPerUnit is not recomputed.
  CostCatalogItem copyWith(const Changes& changes) const;
};

// A stored weight (gramsPerCup, gramsPerPiece) is kept only when it is a finite number above 0.
bool isValidItemWeight(double grams);

// Names as a baker reads them: the same when equal after trimming blanks and ignoring letter case.
bool samePantryItemName(const std::string& a, const std::string& b);
// Another item (not `item` itself, by id) whose name is the same as `item`'s, or null.
const CostCatalogItem* itemWithSameName(const std::vector<CostCatalogItem>& items, const CostCatalogItem& item);

inline constexpr const char* kStarterItemId = "sourdough_starter_unique_id";
inline constexpr const char* kStarterItemName = "Sourdough Starter";

// The protected starter pantry item with its fixed values.
CostCatalogItem defaultStarterItem();

}  // namespace crumbwise
