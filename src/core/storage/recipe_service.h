#pragma once
#include <vector>

#include "records/recipe.h"
#include "storage/data_folder.h"
#include "storage/stored_list.h"

namespace crumbwise {

// The preference key of the recipe list.
inline constexpr const char* kRecipesKey = "recipes";

// Reads and writes the whole "recipes" list. A stored list that does not read loads as empty;
// a store that cannot be read throws StorageError, and so does a save that fails.
class RecipeService {
 public:
  explicit RecipeService(DataFolder& folder) : folder_(folder) {}
  std::vector<Recipe> loadRecipes();
  void saveRecipes(const std::vector<Recipe>& recipes);
  // Whether a list is stored and whether it reads (for status reports; loads stay silent here).
  StoredListState storedState();

 private:
  DataFolder& folder_;
};

}  // namespace crumbwise
