#include "storage/recipe_service.h"

#include "records/record_json_writer.h"
#include "storage/storage_error.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {
void decode(std::string_view text) { decodeRecordArray<Recipe>(text); }
}  // namespace

std::vector<Recipe> RecipeService::loadRecipes() {
  try {
    const auto [text, stamp] = readStampedListText(folder_, kRecipesKey);
    if (!text) {
      folder_.noteReadable(kRecipesKey, "", stamp);
      return {};
    }
    auto recipes = decodeRecordArray<Recipe>(*text);
    folder_.noteReadable(kRecipesKey, *text, stamp);
    return recipes;
  } catch (const StorageError&) {
    throw;  // nothing was read: not an empty list
  } catch (const std::exception& e) {
    diag::log(std::string("Error decoding recipes from the preference store: ") + e.what());
    folder_.noteUnreadable(kRecipesKey);
    return {};
  }
}

void RecipeService::saveRecipes(const std::vector<Recipe>& recipes) {
  const std::string text = writeRecordArray(recipes);
  preserveUnreadablePreference(folder_, kRecipesKey, decode);
  writeStoredListText(folder_, kRecipesKey, text);
  diag::log("Recipes saved.");
}

StoredListState RecipeService::storedState() {
  return preferenceListState(folder_, kRecipesKey, /*emptyIsAbsent=*/false, decode);
}

}  // namespace crumbwise
