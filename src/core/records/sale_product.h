#pragma once
#include <optional>
#include <string>

#include "util/json.h"

namespace crumbwise {

// A recipe's sale option, or one product line of a sale event (with quantities and a frozen
// snapshot of costs and revenues).
struct SaleProduct {
  std::string id;
  std::string productName;
  std::string recipeId;
  double quantity = 0.0;
  double actualQuantitySold = 0.0;
  double pricePerUnit = 0.0;
  std::string unit;
  double fromRecipeBatch = 1.0;
  int itemsPerPackage = 1;
  std::optional<std::string> packagingTypeId;
  std::optional<double> ingredientCostPerPackage;
  std::optional<double> packagingCostPerPackage;
  std::optional<double> cogsPerPackage;
  std::optional<double> cogsForPrepared;
  std::optional<double> potentialRevenueGross;
  std::optional<double> actualRevenueGross;
  std::optional<double> potentialRevenueNet;
  std::optional<double> actualRevenueNet;

  // An empty product line as the editors create it (new UUID, batch 1, one item per package).
  static SaleProduct empty();

  static SaleProduct fromJson(const Json& json);
  Json toJson() const;

  struct Changes {
    std::optional<std::string> productName;
    std::optional<std::string> recipeId;
    std::optional<double> quantity;
    std::optional<double> actualQuantitySold;
    std::optional<double> pricePerUnit;
    std::optional<std::string> unit;
    std::optional<double> fromRecipeBatch;
    std::optional<int> itemsPerPackage;
    std::optional<std::string> packagingTypeId;
    std::optional<double> ingredientCostPerPackage;
    std::optional<double> packagingCostPerPackage;
    std::optional<double> cogsPerPackage;
    std::optional<double> cogsForPrepared;
    std::optional<double> potentialRevenueGross;
    std::optional<double> actualRevenueGross;
    std::optional<double> potentialRevenueNet;
    std::optional<double> actualRevenueNet;
  };
  SaleProduct copyWith(const Changes& changes) const;
};

}  // namespace crumbwise
