#include "records/cost_catalog_item.h"

namespace crumbwise {

using namespace json_read;

CostCatalogItem CostCatalogItem::fromJson(const Json& json) {
  if (!json.is_object()) throw RecordError("a pantry item must be a JSON object");
  CostCatalogItem c;
  c.id = requiredText(json, "id");
  c.brandName = optionalTextOrAbsent(json, "brandName");
  c.name = requiredText(json, "name");
  c.purchasePrice = requiredFraction(json, "purchasePrice");
  c.purchaseUnit = requiredText(json, "purchaseUnit");
  c.quantity = number(json, "quantity", 0.0);
  c.unit = optionalText(json, "unit");
  c.costPerUnit = optionalFraction(json, "costPerUnit", 0.0);
  c.isProtected = optionalBool(json, "isProtected", false);
  return c;
}

Json CostCatalogItem::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["brandName"] = jsonOrNull(brandName);
  j["name"] = name;
  j["purchasePrice"] = purchasePrice;
  j["purchaseUnit"] = purchaseUnit;
  j["quantity"] = quantity;
  j["unit"] = unit;
  j["costPerUnit"] = costPerUnit;
  j["isProtected"] = isProtected;
  return j;
}

CostCatalogItem CostCatalogItem::copyWith(const Changes& c) const {
  CostCatalogItem item = *this;
  if (c.name) item.name = *c.name;
  if (c.purchasePrice) item.purchasePrice = *c.purchasePrice;
  if (c.isProtected) item.isProtected = *c.isProtected;
  return item;
}

CostCatalogItem defaultStarterItem() {
  CostCatalogItem c;
  c.id = kStarterItemId;
  c.brandName = std::nullopt;
  c.name = kStarterItemName;
  c.purchasePrice = 0.0;
  c.purchaseUnit = "each";
  c.quantity = 1.0;
  c.unit = "g";
  c.costPerUnit = 0.0;
  c.isProtected = true;
  return c;
}

}  // namespace crumbwise
