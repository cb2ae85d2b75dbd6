#include "storage/recipe_service.h"

#include "util/diagnostics.h"

namespace crumbwise {
namespace {
void decode(std::string_view text) { decodeRecordArray<Recipe>(text); }
}  // namespace

std::vector<Recipe> RecipeService::loadRecipes() {
  // A store that cannot be read throws: nothing was read, which is not an empty list.
  RecordListRead<Recipe> read = readStored();
  if (read.state == StoredListState::Unreadable) {
    diag::log("Error decoding recipes from the preference store: " + read.error);
  }
  return std::move(read.records);
}

RecordListRead<Recipe> RecipeService::readStored() {
  return readRecordList<Recipe>(folder_, kRecipesKey, /*emptyIsAbsent=*/false);
}

void RecipeService::saveRecipes(const std::vector<Recipe>& recipes) {
  saveRecordList(folder_, kRecipesKey, recipes, decode);
  diag::log("Recipes saved.");
}

void RecipeService::saveRecipes(const std::vector<Recipe>& recipes, const RecordChange& change,
                                const AlsoWrite& also) {
  saveRecordChange(folder_, kRecipesKey, recipes, change, decode, also);
  diag::log("Recipes saved.");
}

}  // namespace crumbwise
