#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/ingredient.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_channel.h"
#include "records/sale_event.h"
#include "records/sale_product.h"
#include "util/date_time.h"

// Small records for tests, shared by the core and app tests. Each builder sets what a test usually
// cares about; change the other fields on the returned value.
namespace crumbwise::testing_support {

// A pantry item bought as `quantity` `purchaseUnit` for `price`; its display cost per unit is the
// price per purchase unit.
inline CostCatalogItem pantryItem(std::string id, std::string name, double price = 5.0,
                                  std::string purchaseUnit = "kg", double quantity = 1.0) {
  CostCatalogItem item;
  item.id = std::move(id);
  item.name = std::move(name);
  item.purchasePrice = price;
  item.purchaseUnit = purchaseUnit;
  item.quantity = quantity;
  item.unit = std::move(purchaseUnit);
  item.costPerUnit = quantity > 0 ? price / quantity : 0.0;
  return item;
}

// An ingredient line, linked to the pantry item `link` when given.
inline Ingredient ingredientLine(std::string name, double quantity, std::string unit,
                                 std::optional<std::string> link = std::nullopt, std::string section = "Main") {
  return Ingredient::create(std::move(name), quantity, std::move(unit), std::move(link), std::nullopt,
                            std::move(section));
}

// A recipe's sale option: `itemsPerPackage` yield units per package sold at `price`.
inline SaleProduct saleOption(std::string name, std::string recipeId, int itemsPerPackage, double price,
                              std::optional<std::string> packagingId = std::nullopt) {
  SaleProduct p = SaleProduct::empty();
  p.productName = std::move(name);
  p.recipeId = std::move(recipeId);
  p.itemsPerPackage = itemsPerPackage;
  p.pricePerUnit = price;
  p.packagingTypeId = std::move(packagingId);
  return p;
}

inline Recipe recipe(std::string id, std::string name, std::vector<Ingredient> ingredients = {},
                     double yieldQuantity = 12.0, std::string yieldUnit = "Servings") {
  Recipe r;
  r.id = std::move(id);
  r.name = std::move(name);
  r.ingredients = std::move(ingredients);
  r.yieldQuantity = yieldQuantity;
  r.yieldUnit = std::move(yieldUnit);
  return r;
}

// A product line of a sale event: `quantity` packages prepared, `sold` sold, at `price` each.
inline SaleProduct productLine(std::string name, std::string recipeId, double quantity, double sold, double price) {
  SaleProduct p = SaleProduct::empty();
  p.productName = std::move(name);
  p.recipeId = std::move(recipeId);
  p.quantity = quantity;
  p.actualQuantitySold = sold;
  p.pricePerUnit = price;
  return p;
}

inline SaleEvent saleEvent(std::string id, DateTime date, std::vector<SaleProduct> lines = {},
                           SaleChannel channel = SaleChannel::FarmersMarket) {
  // The name is built before the id is moved: argument evaluation order is unspecified.
  std::string name = "Market " + id;
  return SaleEvent::create(std::move(name), date, channel, std::move(lines), std::move(id));
}

inline PackagingItem packagingItem(std::string id, std::string name, double cost) {
  return PackagingItem::create(std::move(id), std::move(name), cost);
}

template <class Record>
std::vector<std::string> idsOf(const std::vector<Record>& records) {
  std::vector<std::string> out;
  out.reserve(records.size());
  for (const auto& r : records) out.push_back(r.id);
  return out;
}

}  // namespace crumbwise::testing_support
