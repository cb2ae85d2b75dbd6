/*
 * Builds, reads, writes and copies one ingredient line. Reading is strict about id, name, quantity
 * and unit, which go through the required readers, and lenient about the section, which falls back
 * to "Main". The link to a catalog item may be absent and is then written as null. create and
 * copyWith take the section as given; only fromJson normalizes it.
 */
#include "records/ingredient.h"

#include "util/format.h"
#include "util/uuid.h"

namespace crumbwise {

using namespace json_read;

Ingredient Ingredient::create(std::string name, double quantity, std::string unit,
                              std::optional<std::string> costCatalogItemId, std::optional<std::string> id,
                              std::string section) {
  Ingredient i;
  i.id = id ? std::move(*id) : newUuid();
  i.name = std::move(name);
  i.quantity = quantity;
  i.unit = std::move(unit);
  i.costCatalogItemId = std::move(costCatalogItemId);
  i.section = std::move(section);
  return i;
}

// The trimmed text must match a known section exactly, case included, so "Icing" stays "Icing" but
// "icing" gives "Main".
std::string Ingredient::normalizeSection(const Json& value) {
  if (value.is_null()) return "Main";
  std::string text = value.is_string() ? value.get<std::string>() : dumpJson(value);
  text = trim(text);
  for (const char* s : kIngredientSections) {
    if (!text.empty() && text == s) return text;
  }
  return "Main";
}

Ingredient Ingredient::fromJson(const Json& json) {
  if (!json.is_object()) throw RecordError("an ingredient must be a JSON object");
  Ingredient i;
  i.id = requiredText(json, "id");
  i.name = requiredText(json, "name");
  i.quantity = requiredFraction(json, "quantity");
  i.unit = requiredText(json, "unit");
  i.costCatalogItemId = optionalTextOrAbsent(json, "costCatalogItemId");
  auto it = json.find("section");
  i.section = normalizeSection(it == json.end() ? Json(nullptr) : *it);
  return i;
}

Json Ingredient::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name;
  j["quantity"] = quantity;
  j["unit"] = unit;
  j["costCatalogItemId"] = jsonOrNull(costCatalogItemId);
  j["section"] = section;
  return j;
}

Ingredient Ingredient::copyWith(const Changes& c) const {
  Ingredient i = *this;
  if (c.name) i.name = *c.name;
  if (c.quantity) i.quantity = *c.quantity;
  if (c.unit) i.unit = *c.unit;
  // An absent change keeps the old link, so a copy cannot go back to absent; an empty text marks
  // it as linked to nothing.
  if (c.costCatalogItemId) i.costCatalogItemId = *c.costCatalogItemId;
  if (c.section) i.section = *c.section;
  return i;
}

}  // namespace crumbwise
