/*
 * Converts one product line between its stored JSON form and the SaleProduct struct, and makes
 * blank or altered copies of it. Reading insists on three texts and fills gaps in the numbers,
 * while the cost and revenue figures may stay absent. Writing uses the same keys as reading, so a
 * new field has to be added to fromJson, toJson, copyWith and Changes together.
 */
#include "records/sale_product.h"

#include <cmath>
#include <limits>

#include "util/format.h"
#include "util/uuid.h"

namespace crumbwise {

using namespace json_read;

namespace {

// A number truncated toward zero, a text holding a whole number, anything else 1.
int readItemsPerPackage(const Json& json) {
  auto it = json.find("itemsPerPackage");
  if (it == json.end() || it->is_null()) return 1;
  if (it->is_number()) return static_cast<int>(truncatedNumber(json, "itemsPerPackage", 1));
  if (it->is_string()) {
    // Parsed into a wider type first, so that the range check happens before narrowing to int:
    // "12" gives 12, while "3000000000" fits a long long but not an int and falls through to 1.
    long long v = 0;
    if (parseInt(it->get<std::string>(), v) && v >= std::numeric_limits<int>::min() &&
        v <= std::numeric_limits<int>::max()) {
      return static_cast<int>(v);
    }
  }
  return 1;
}

}  // namespace

SaleProduct SaleProduct::empty() {
  SaleProduct p;
  p.id = newUuid();
  return p;
}

// Throws RecordError when the value is not an object, before any key is looked up. The id, name
// and recipe go through requiredText, unlike the later fields, which have fallbacks.
SaleProduct SaleProduct::fromJson(const Json& json) {
  if (!json.is_object()) throw RecordError("a product line must be a JSON object");
  SaleProduct p;
  p.id = requiredText(json, "id");
  p.productName = requiredText(json, "productName");
  p.recipeId = requiredText(json, "recipeId");
  p.quantity = numberWithZeroDefault(json, "quantity");
  p.actualQuantitySold = numberWithZeroDefault(json, "actualQuantitySold");
  p.pricePerUnit = numberWithZeroDefault(json, "pricePerUnit");
  p.unit = optionalText(json, "unit");
  p.fromRecipeBatch = numberWithZeroDefault(json, "fromRecipeBatch");
  p.itemsPerPackage = readItemsPerPackage(json);
  p.packagingTypeId = optionalTextOrAbsent(json, "packagingTypeId");
  // These eight figures stay absent when they were not stored, instead of becoming 0.
  // estimatedLineRevenue depends on that difference: it uses a stored 0 as it is and computes
  // quantity × price only for an absent figure.
  p.ingredientCostPerPackage = optionalNumber(json, "ingredientCostPerPackage");
  p.packagingCostPerPackage = optionalNumber(json, "packagingCostPerPackage");
  p.cogsPerPackage = optionalNumber(json, "cogsPerPackage");
  p.cogsForPrepared = optionalNumber(json, "cogsForPrepared");
  p.potentialRevenueGross = optionalNumber(json, "potentialRevenueGross");
  p.actualRevenueGross = optionalNumber(json, "actualRevenueGross");
  p.potentialRevenueNet = optionalNumber(json, "potentialRevenueNet");
  p.actualRevenueNet = optionalNumber(json, "actualRevenueNet");
  return p;
}

Json SaleProduct::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["productName"] = productName;
  j["recipeId"] = recipeId;
  j["quantity"] = quantity;
  j["actualQuantitySold"] = actualQuantitySold;
  j["pricePerUnit"] = pricePerUnit;
  j["unit"] = unit;
  j["fromRecipeBatch"] = fromRecipeBatch;
  j["itemsPerPackage"] = itemsPerPackage;
  // An absent value is written as null, so the key is present in each saved line.
  j["packagingTypeId"] = jsonOrNull(packagingTypeId);
  j["ingredientCostPerPackage"] = jsonOrNull(ingredientCostPerPackage);
  j["packagingCostPerPackage"] = jsonOrNull(packagingCostPerPackage);
  j["cogsPerPackage"] = jsonOrNull(cogsPerPackage);
  j["cogsForPrepared"] = jsonOrNull(cogsForPrepared);
  j["potentialRevenueGross"] = jsonOrNull(potentialRevenueGross);
  j["actualRevenueGross"] = jsonOrNull(actualRevenueGross);
  j["potentialRevenueNet"] = jsonOrNull(potentialRevenueNet);
  j["actualRevenueNet"] = jsonOrNull(actualRevenueNet);
  return j;
}

// Works on a full copy, so the id and each field left out of the changes carry over. The tests ask
// whether a value was given, not whether it is nonzero: a quantity of 0 is applied. An absent
// entry means "keep", so an optional figure can be replaced here but not cleared.
SaleProduct SaleProduct::copyWith(const Changes& c) const {
  SaleProduct p = *this;
  if (c.productName) p.productName = *c.productName;
  if (c.recipeId) p.recipeId = *c.recipeId;
  // Nothing is recomputed from a new quantity or price. A line stamped with 60 for 12 at 5 still
  // carries 60 after its quantity becomes 6, unless the caller passes new figures as well.
  if (c.quantity) p.quantity = *c.quantity;
  if (c.actualQuantitySold) p.actualQuantitySold = *c.actualQuantitySold;
  if (c.pricePerUnit) p.pricePerUnit = *c.pricePerUnit;
  if (c.unit) p.unit = *c.unit;
  if (c.fromRecipeBatch) p.fromRecipeBatch = *c.fromRecipeBatch;
  if (c.itemsPerPackage) p.itemsPerPackage = *c.itemsPerPackage;
  if (c.packagingTypeId) p.packagingTypeId = c.packagingTypeId;
  if (c.ingredientCostPerPackage) p.ingredientCostPerPackage = c.ingredientCostPerPackage;
  if (c.packagingCostPerPackage) p.packagingCostPerPackage = c.packagingCostPerPackage;
  if (c.cogsPerPackage) p.cogsPerPackage = c.cogsPerPackage;
  if (c.cogsForPrepared) p.cogsForPrepared = c.cogsForPrepared;
  if (c.potentialRevenueGross) p.potentialRevenueGross = c.potentialRevenueGross;
  if (c.actualRevenueGross) p.actualRevenueGross = c.actualRevenueGross;
  if (c.potentialRevenueNet) p.potentialRevenueNet = c.potentialRevenueNet;
  if (c.actualRevenueNet) p.actualRevenueNet = c.actualRevenueNet;
  return p;
}

}  // namespace crumbwise
