#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "records/recipe.h"
#include "recipes/recipe_folders.h"

namespace crumbwise {

// The recipes a list shows: those filed in the selected folder (every recipe when none is
// selected), in name order (sortByName).
std::vector<Recipe> shownRecipes(const std::vector<Recipe>& recipes, const RecipeFolders& folders,
                                 const std::optional<std::string>& selectedFolder);

// The texts of one recipe card.
struct RecipeCardTexts {
  std::string title;                       // the name (two lines at most)
  std::optional<std::string> folderLine;   // "Folder: " and the folder, when filed
  std::optional<std::string> description;  // when not empty

  bool operator==(const RecipeCardTexts&) const = default;
};
RecipeCardTexts recipeCardTexts(const Recipe& recipe, const RecipeFolders& folders);

// The card menu's entries carry these values.
enum class RecipeMenuAction { Scale = 0, MoveToFolder = 1, RemoveFromFolder = 2, Clone = 3 };

struct RecipeMenuEntry {
  std::optional<RecipeMenuAction> action;  // none for the divider
  std::string label;
  std::string icon;  // Material icon name, empty for none

  bool isDivider() const { return !action; }
  bool operator==(const RecipeMenuEntry&) const = default;
};
// Scale, clone, a divider, move; and "Remove from folder" when the recipe is in a folder.
std::vector<RecipeMenuEntry> recipeMenuEntries(bool inFolder);

// The working copy after a change: the record with the same id replaced, else the recipe appended.
std::vector<Recipe> upsertRecipe(std::vector<Recipe> recipes, const Recipe& recipe);
// The working copy without any record with that id.
std::vector<Recipe> withoutRecipe(std::vector<Recipe> recipes, const std::string& recipeId);
std::set<std::string> recipeIdsOf(const std::vector<Recipe>& recipes);

// "Saved scaled recipe: " and the new recipe's name.
std::string savedScaledRecipeMessage(const Recipe& scaled);

namespace recipes_list_text {
inline constexpr std::string_view kTitle = "My Recipes";
inline constexpr std::string_view kEmptyTitle = "No recipes yet.";
inline constexpr std::string_view kEmptyHint = "Tap + to add your first recipe.";
inline constexpr std::string_view kEditTooltip = "Edit recipe";
inline constexpr std::string_view kMoreTooltip = "More";
inline constexpr std::string_view kFolderPrefix = "Folder: ";
inline constexpr std::string_view kRemovedFromFolder = "Removed from folder";
}  // namespace recipes_list_text

}  // namespace crumbwise
