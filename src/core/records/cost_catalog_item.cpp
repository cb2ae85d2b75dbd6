/*
 * Converts pantry items to and from JSON and holds the rules for valid weights and matching names.
 * fromJson refuses anything but an object, yet is lenient with the two optional weights. Both
 * directions apply isValidItemWeight, so an unusable weight is dropped and the rest of the item
 * survives.
 */
#include "records/cost_catalog_item.h"

#include <cmath>

#include "util/diagnostics.h"
#include "util/format.h"
#include "util/text_fold.h"

namespace crumbwise {

using namespace json_read;

namespace {

// A weight of the wrong kind or not above 0 reads as absent with a line: one odd field must not make
// the whole pantry unreadable.
std::optional<double> optionalWeight(const Json& json, const char* key, const std::string& id) {
  const auto it = json.find(key);
  // A missing or null weight is normal and leaves no diagnostic line; only a value that is present
  // but unusable, such as 0 or a text, is logged.
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (it->is_number()) {
    const double grams = it->get<double>();
    if (isValidItemWeight(grams)) return grams;
  }
  diag::log("Warning: Pantry item " + id + " has an invalid " + key + " (" + dumpJson(*it) + "); it is ignored.");
  return std::nullopt;
}

}  // namespace

bool isValidItemWeight(double grams) { return std::isfinite(grams) && grams > 0; }

// Blanks at the ends and letter case do not count: "Flour " and "flour" are the same name.
bool samePantryItemName(const std::string& a, const std::string& b) { return foldCase(trim(a)) == foldCase(trim(b)); }

const CostCatalogItem* itemWithSameName(const std::vector<CostCatalogItem>& items, const CostCatalogItem& item) {
  for (const CostCatalogItem& other : items) {
    // Skipping the item's own id lets an edited item keep its name without clashing with itself.
    // The returned pointer refers into the caller's vector and is valid only while that vector is
    // unchanged.
    if (other.id != item.id && samePantryItemName(other.name, item.name)) return &other;
  }
  return nullptr;
}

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
  // The id must already be read here, as the diagnostic line names the item by it.
  c.gramsPerCup = optionalWeight(json, "gramsPerCup", c.id);
  c.gramsPerPiece = optionalWeight(json, "gramsPerPiece", c.id);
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
  // Weights are left out rather than written as null, unlike brandName; fromJson reads a missing
  // key as absent, so the item comes back the same.
  if (gramsPerCup && isValidItemWeight(*gramsPerCup)) j["gramsPerCup"] = *gramsPerCup;
  if (gramsPerPiece && isValidItemWeight(*gramsPerPiece)) j["gramsPerPiece"] = *gramsPerPiece;
  return j;
}

CostCatalogItem CostCatalogItem::copyWith(const Changes& c) const {
  CostCatalogItem item = *this;
  // An unset change keeps the current value, and fields without a line here are carried over, the
  // id included.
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
