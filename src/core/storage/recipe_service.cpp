#include "storage/recipe_service.h"

#include "util/diagnostics.h"

namespace crumbwise {
namespace {
void decode(std::string_view text) { decodeRecordArray<Recipe>(text); }
}  // namespace

std::vector<Recipe> RecipeService::loadRecipes() {
  try {
    const auto text = folder_.preferences().getString(kRecipesKey);
    if (!text) return {};
    auto recipes = decodeRecordArray<Recipe>(*text);
    folder_.noteReadable(kRecipesKey, *text);
    return recipes;
  } catch (const std::exception& e) {
    diag::log(std::string("Error decoding recipes from the preference store: ") + e.what());
    return {};
  }
}

void RecipeService::saveRecipes(const std::vector<Recipe>& recipes) {
  Json array = Json::array();
  for (const auto& recipe : recipes) array.push_back(recipe.toJson());
  const std::string text = dumpJson(array);
  preserveUnreadablePreference(folder_, kRecipesKey, decode);
  folder_.preferences().setString(kRecipesKey, text);
  diag::log("Recipes saved.");
}

StoredListState RecipeService::storedState() {
  return preferenceListState(folder_, kRecipesKey, /*emptyIsAbsent=*/false, decode);
}

}  // namespace crumbwise
