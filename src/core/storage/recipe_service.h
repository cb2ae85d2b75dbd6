#pragma once
#include <vector>

#include "records/recipe.h"
#include "storage/data_folder.h"

namespace crumbwise {

// Reads and writes the whole "recipes" list. Loads never throw (an unreadable list is empty);
// saves throw std::runtime_error when the write fails.
class RecipeService {
 public:
  explicit RecipeService(DataFolder& folder) : folder_(folder) {}
  std::vector<Recipe> loadRecipes();
  void saveRecipes(const std::vector<Recipe>& recipes);

 private:
  DataFolder& folder_;
};

}  // namespace crumbwise
