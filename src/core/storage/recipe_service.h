#pragma once
#include <vector>

#include "records/recipe.h"
#include "storage/data_folder.h"
#include "storage/stored_list.h"

namespace crumbwise {

// The preference key of the recipe list.
inline constexpr const char* kRecipesKey = "recipes";

// Reads and writes the whole "recipes" list. Loads never throw (an unreadable list is empty);
// saves throw std::runtime_error when the write fails.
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
