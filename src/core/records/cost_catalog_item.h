#pragma once
#include <optional>
#include <string>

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

inline constexpr const char* kStarterItemId = "sourdough_starter_unique_id";
inline constexpr const char* kStarterItemName = "Sourdough Starter";

// The protected starter pantry item with its fixed values.
CostCatalogItem defaultStarterItem();

}  // namespace crumbwise
