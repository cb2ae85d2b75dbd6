/*
 * Prepares what the recipe list, its cards and their menu show, and applies changes to the working
 * copy of the recipes. upsertRecipe and withoutRecipe work on a vector taken by value, so the
 * caller has to store the returned one for a change to last.
 */
#include "recipes/recipes_list.h"

#include <algorithm>

#include "recipes/name_order.h"

namespace crumbwise {

std::vector<Recipe> shownRecipes(const std::vector<Recipe>& recipes, const RecipeFolders& folders,
                                 const std::optional<std::string>& selectedFolder) {
  std::vector<Recipe> shown;
  for (const Recipe& recipe : recipes) {
    // An unfiled recipe has no category and so never equals a selected folder; it shows only when
    // no folder is selected.
    if (!selectedFolder || folders.categoryOf(recipe.id) == selectedFolder) shown.push_back(recipe);
  }
  sortByName(shown);
  return shown;
}

RecipeCardTexts recipeCardTexts(const Recipe& recipe, const RecipeFolders& folders) {
  RecipeCardTexts texts{recipe.name, std::nullopt, std::nullopt};
  if (const auto folder = folders.categoryOf(recipe.id)) {
    texts.folderLine = std::string(recipes_list_text::kFolderPrefix) + *folder;
  }
  if (!recipe.description.empty()) texts.description = recipe.description;
  return texts;
}

std::vector<RecipeMenuEntry> recipeMenuEntries(bool inFolder) {
  std::vector<RecipeMenuEntry> entries{
      {RecipeMenuAction::Scale, "Scale recipe", "straighten"},
      {RecipeMenuAction::Clone, "Clone recipe", "content_copy"},
      {std::nullopt, "", ""},
      {RecipeMenuAction::MoveToFolder, "Move to folder…", ""},
  };
  // Appended last, so the other entries keep their positions in both cases.
  if (inFolder) entries.push_back({RecipeMenuAction::RemoveFromFolder, "Remove from folder", ""});
  return entries;
}

std::vector<Recipe> upsertRecipe(std::vector<Recipe> recipes, const Recipe& recipe) {
  // Replaces the first match in place, which keeps its position in the list.
  auto it = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.id == recipe.id; });
  if (it != recipes.end()) {
    *it = recipe;
  } else {
    recipes.push_back(recipe);
  }
  return recipes;
}

std::vector<Recipe> withoutRecipe(std::vector<Recipe> recipes, const std::string& recipeId) {
  // Removes each record with the id, duplicates included; an unknown id changes nothing.
  std::erase_if(recipes, [&](const Recipe& r) { return r.id == recipeId; });
  return recipes;
}

std::set<std::string> recipeIdsOf(const std::vector<Recipe>& recipes) {
  std::set<std::string> ids;
  for (const Recipe& recipe : recipes) ids.insert(recipe.id);
  return ids;
}

std::string savedScaledRecipeMessage(const Recipe& scaled) { return "Saved scaled recipe: " + scaled.name; }

}  // namespace crumbwise
