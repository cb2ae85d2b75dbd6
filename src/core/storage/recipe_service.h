#pragma once
#include <vector>

#include "records/recipe.h"
#include "storage/data_folder.h"
#include "storage/record_list.h"

namespace crumbwise {

// The key of the recipe list.
inline constexpr const char* kRecipesKey = "recipes";

// Reads and writes the "recipes" list. A stored list that does not read loads as empty; a store that
// cannot be read throws StorageError, and so does a save that fails.
class RecipeService {
 public:
  explicit RecipeService(DataFolder& folder) : folder_(folder) {}
  std::vector<Recipe> loadRecipes();
  // The whole list.
  void saveRecipes(const std::vector<Recipe>& recipes);
  // The list after one change: only that change's rows when they can be trusted (saveRecordChange).
  void saveRecipes(const std::vector<Recipe>& recipes, const RecordChange& change, const AlsoWrite& also = {});
  // One read, without a message: whether a list is stored and reads, and its records (status reports).
  RecordListRead<Recipe> readStored();
  StoredListState storedState() { return readStored().state; }

 private:
  DataFolder& folder_;
};

}  // namespace crumbwise
