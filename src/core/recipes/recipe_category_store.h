#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "recipes/recipe_folders.h"
#include "storage/data_folder.h"

namespace crumbwise {

// Loads, changes and saves the recipe folders kept in the preference store: the folder names as a
// list of texts and the assignments as the text of a JSON object. A store that cannot be read
// throws StorageError, and nothing is written then. Assignments text that does not read loads as
// no assignments; before anything replaces it, a copy goes to backups/.
class RecipeCategoryStore {
 public:
  static constexpr const char* kCategoriesKey = "recipe_categories_v1";
  static constexpr const char* kAssignmentsKey = "recipe_to_category_v1";

  explicit RecipeCategoryStore(DataFolder& folder) : folder_(folder) {}

  // Reads both entries. When the folder list names folders no recipe is in, they are dropped and
  // the list is written back; unreadable assignments leave the folder names as read and write
  // nothing.
  void load();
  // As load, but never writes (for tools that only read); the folders in memory are the same.
  void read();

  std::vector<std::string> categories() const { return folders_.categories(); }
  std::optional<std::string> categoryOf(const std::string& recipeId) const { return folders_.categoryOf(recipeId); }
  const RecipeFolders& folders() const { return folders_; }

  // Files the recipe into `folder`, or takes it out of its folder (none or blank), then saves both
  // entries in one transaction. A store not yet loaded is loaded first, so a save never replaces
  // folders it has not seen.
  void assignRecipe(const std::optional<std::string>& folder, const std::string& recipeId);
  // Drops the assignments of recipes not among `recipeIds` and the folders left empty, and saves;
  // writes nothing when every assigned recipe still exists, nor while the last load of the stored
  // recipe list through this data folder did not read.
  void syncWithRecipes(const std::set<std::string>& recipeIds);

 private:
  void loadEntries(bool writeRepairs);
  void ensureLoaded();
  void save(const RecipeFolders& folders, bool categories, bool assignments);

  DataFolder& folder_;
  RecipeFolders folders_;
  bool loaded_ = false;
};

}  // namespace crumbwise
