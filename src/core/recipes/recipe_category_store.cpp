#include "recipes/recipe_category_store.h"

#include "storage/recipe_service.h"
#include "storage/storage_error.h"
#include "storage/stored_list.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

// The folder list is a list of texts; a value of another kind, or one that does not decode, did
// not read and is copied aside before it is replaced.
void preserveUnreadableFolderNames(DataFolder& folder) {
  PreferenceStore& store = folder.preferences();
  const auto raw = store.rawValue(RecipeCategoryStore::kCategoriesKey);
  if (!raw || raw->empty()) return;
  if (store.kindOf(RecipeCategoryStore::kCategoriesKey) == PreferenceStore::Kind::StringList) {
    try {
      decodeStringList(*raw);
      return;
    } catch (const std::exception&) {
    }
  }
  const auto copy = folder.keepUnreadableCopy(RecipeCategoryStore::kCategoriesKey, *raw);
  diag::log(std::string("⚠️ The stored ") + RecipeCategoryStore::kCategoriesKey +
            " could not be read; a copy was kept in " + copy.string() + " before replacing it");
}

void decodeAssignments(std::string_view text) { decodeFolderAssignments(text); }

}  // namespace

void RecipeCategoryStore::load() { loadEntries(/*writeRepairs=*/true); }

void RecipeCategoryStore::read() { loadEntries(/*writeRepairs=*/false); }

void RecipeCategoryStore::loadEntries(bool writeRepairs) {
  // Read into a new value so that a store that cannot be read leaves the folders as they were.
  RecipeFolders loaded;
  try {
    loaded.names = folder_.preferences().getStringList(kCategoriesKey).value_or(std::vector<std::string>{});
  } catch (const StorageError&) {
    loaded_ = false;
    throw;
  } catch (const std::exception& e) {
    diag::log(std::string("Error reading recipe folders from the preference store: ") + e.what());
    loaded.names.clear();
  }

  bool assignmentsReadable = true;
  std::optional<std::string> text;
  try {
    text = readStoredListText(folder_, kAssignmentsKey);
  } catch (const StorageError&) {
    loaded_ = false;
    throw;
  } catch (const std::exception& e) {
    // A value of another kind than text.
    diag::log(std::string("Error reading recipe folder assignments from the preference store: ") + e.what());
    assignmentsReadable = false;
  }
  if (assignmentsReadable && text && !text->empty()) {
    try {
      loaded.assignments = decodeFolderAssignments(*text);
    } catch (const std::exception& e) {
      diag::log(std::string("Error decoding recipe folder assignments: ") + e.what());
      assignmentsReadable = false;
    }
  }
  if (assignmentsReadable) {
    folder_.noteReadable(kAssignmentsKey, text.value_or(""));
  } else {
    folder_.noteUnreadable(kAssignmentsKey);
  }

  if (!assignmentsReadable) {
    // Nothing is repaired or written from a load that could not see the assignments.
    folders_ = std::move(loaded);
    loaded_ = true;
    return;
  }
  const std::size_t count = loaded.names.size();
  loaded = loaded.withoutUnreferencedNames();
  const bool dropped = loaded.names.size() != count;
  folders_ = loaded;
  loaded_ = true;
  if (dropped && writeRepairs) save(folders_, /*categories=*/true, /*assignments=*/false);
}

void RecipeCategoryStore::ensureLoaded() {
  if (!loaded_) load();
}

void RecipeCategoryStore::assignRecipe(const std::optional<std::string>& folder, const std::string& recipeId) {
  ensureLoaded();
  const RecipeFolders changed = folders_.assigned(folder, recipeId);
  save(changed, /*categories=*/true, /*assignments=*/true);
  folders_ = changed;
}

void RecipeCategoryStore::syncWithRecipes(const std::set<std::string>& recipeIds) {
  ensureLoaded();
  // Ids taken from a recipe list that did not read say nothing about which recipes exist; syncing
  // with them would drop every assignment for good, while the list itself is kept aside.
  const DataFolder::LoadState recipes = folder_.loadState(kRecipesKey);
  if (recipes == DataFolder::LoadState::Unreadable || recipes == DataFolder::LoadState::Failed) return;
  if (!folders_.hasAssignmentsOutside(recipeIds)) return;
  const RecipeFolders changed = folders_.syncedWith(recipeIds);
  save(changed, /*categories=*/changed.names != folders_.names, /*assignments=*/true);
  folders_ = changed;
}

void RecipeCategoryStore::save(const RecipeFolders& folders, bool categories, bool assignments) {
  std::vector<PreferenceStore::Write> writes;
  if (categories) {
    preserveUnreadableFolderNames(folder_);
    writes.push_back(PreferenceStore::Write::stringList(kCategoriesKey, folders.names));
  }
  std::string assignmentsText;
  if (assignments) {
    preserveUnreadablePreference(folder_, kAssignmentsKey, decodeAssignments);
    assignmentsText = encodeFolderAssignments(folders.assignments);
    writes.push_back(PreferenceStore::Write::text(kAssignmentsKey, assignmentsText));
  }
  // Both entries in one transaction, so the folder list and the assignments never disagree on disk.
  folder_.preferences().writeAll(writes);
  if (assignments) folder_.noteReadable(kAssignmentsKey, assignmentsText);
}

}  // namespace crumbwise
