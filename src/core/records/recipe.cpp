/*
 * Turns a recipe into JSON and back, nested ingredients and sale products included. Reading stops
 * at the first RecordError, also one from a nested element, so a recipe is read whole or not at
 * all. The id and name are required, while the lists may be missing or null and then come out
 * empty. The cost totals are carried as stored; nothing here recomputes them from the ingredients.
 */
#include "records/recipe.h"

namespace crumbwise {

using namespace json_read;

namespace {

// An array of objects, or null/missing for an empty list; anything else is unreadable.
template <typename T>
std::vector<T> readList(const Json& json, const char* key) {
  std::vector<T> out;
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return out;
  if (!it->is_array()) throw RecordError(std::string("\"") + key + "\" must be a list");
  out.reserve(it->size());
  for (const Json& element : *it) out.push_back(T::fromJson(element));
  return out;
}

// Unlike in readList, an element of another type does not fail the recipe: it is kept as its JSON
// text, so the list ["Mix", 5] gives the steps "Mix" and "5".
std::vector<std::string> readInstructions(const Json& json) {
  std::vector<std::string> out;
  auto it = json.find("instructions");
  if (it == json.end() || it->is_null()) return out;
  if (!it->is_array()) throw RecordError("\"instructions\" must be a list");
  for (const Json& element : *it) {
    out.push_back(element.is_string() ? element.get<std::string>() : dumpJson(element));
  }
  return out;
}

template <typename T>
Json writeList(const std::vector<T>& items) {
  Json arr = Json::array();
  for (const T& item : items) arr.push_back(item.toJson());
  return arr;
}

}  // namespace

Recipe Recipe::fromJson(const Json& json) {
  if (!json.is_object()) throw RecordError("a recipe must be a JSON object");
  Recipe r;
  r.id = requiredText(json, "id");
  r.name = requiredText(json, "name");
  r.description = optionalText(json, "description");
  r.yieldQuantity = number(json, "yieldQuantity", 0.0);
  r.yieldUnit = optionalText(json, "yieldUnit");
  r.prepTimeMinutes = static_cast<int>(truncatedNumber(json, "prepTimeMinutes", 0));
  r.bakeTimeMinutes = static_cast<int>(truncatedNumber(json, "bakeTimeMinutes", 0));
  r.ingredients = readList<Ingredient>(json, "ingredients");
  r.instructions = readInstructions(json);
  r.imageUrl = optionalText(json, "imageUrl");
  r.desiredTotalWeight = optionalNumber(json, "desiredTotalWeight");
  r.servings = optionalNumber(json, "servings");
  r.saleProducts = readList<SaleProduct>(json, "saleProducts");
  r.totalIngredientCost = number(json, "totalIngredientCost", 0.0);
  r.costPerServing = number(json, "costPerServing", 0.0);
  return r;
}

Json Recipe::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name;
  j["description"] = description;
  j["yieldQuantity"] = yieldQuantity;
  j["yieldUnit"] = yieldUnit;
  j["prepTimeMinutes"] = prepTimeMinutes;
  j["bakeTimeMinutes"] = bakeTimeMinutes;
  j["ingredients"] = writeList(ingredients);
  j["instructions"] = instructions;
  j["imageUrl"] = imageUrl;
  // Absent values are written as null rather than left out, so the set of keys is the same for
  // every recipe.
  j["desiredTotalWeight"] = jsonOrNull(desiredTotalWeight);
  j["servings"] = jsonOrNull(servings);
  j["saleProducts"] = writeList(saleProducts);
  j["totalIngredientCost"] = totalIngredientCost;
  j["costPerServing"] = costPerServing;
  return j;
}

// Only the two cost figures can change; the id, the texts and the lists are copied as they are, so
// the result is the same recipe with new costs.
Recipe Recipe::copyWith(const Changes& c) const {
  Recipe r = *this;
  if (c.totalIngredientCost) r.totalIngredientCost = *c.totalIngredientCost;
  if (c.costPerServing) r.costPerServing = *c.costPerServing;
  return r;
}

}  // namespace crumbwise
