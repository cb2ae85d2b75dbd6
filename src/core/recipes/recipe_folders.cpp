/*
 * Keeps track of which recipe is in which folder and prepares the lists for the chip bar and the
 * move dialog. Changes work on a copy and finish by dropping folder names that no assignment uses,
 * so a folder disappears with its last recipe. moveToFolderTarget turns the dialog's input into
 * the optional name that assigned accepts, where no name means taking the recipe out. The encode
 * and decode functions convert the assignments to and from JSON text; the folder names are not
 * part of that text.
 */
#include "recipes/recipe_folders.h"

#include <algorithm>

#include "util/format.h"
#include "util/json.h"
#include "util/text_fold.h"

namespace crumbwise {

std::vector<std::string> RecipeFolders::categories() const {
  // Sorts a copy so that names keeps its insertion order. The stable sort leaves names that
  // nameLess ranks equal in the order they were added.
  std::vector<std::string> sorted = names;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& a, const std::string& b) { return nameLess(a, b); });
  return sorted;
}

std::optional<std::string> RecipeFolders::categoryOf(const std::string& recipeId) const {
  for (const auto& [id, folder] : assignments) {
    if (id == recipeId) return folder;
  }
  return std::nullopt;
}

RecipeFolders RecipeFolders::assigned(const std::optional<std::string>& folder, const std::string& recipeId) const {
  RecipeFolders changed = *this;
  auto& list = changed.assignments;
  auto existing = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.first == recipeId; });
  // Trimming only decides whether the name is blank; the name is stored as given, so " Cookies"
  // and "Cookies" would be two folders. moveToFolderTarget trims typed names beforehand.
  if (folder && !trim(*folder).empty()) {
    if (std::find(changed.names.begin(), changed.names.end(), *folder) == changed.names.end()) {
      changed.names.push_back(*folder);
    }
    // A recipe already filed keeps its place in the order; only its folder changes.
    if (existing != list.end()) {
      existing->second = *folder;
    } else {
      list.emplace_back(recipeId, *folder);
    }
  } else if (existing != list.end()) {
    list.erase(existing);
  }
  // Needed after a move as well as a removal: when the only recipe in "Bread" goes to "Cookies",
  // "Bread" is dropped here.
  return changed.withoutUnreferencedNames();
}

// Tells whether syncedWith, given the same ids, would remove any assignment. It is false when
// there are no assignments.
bool RecipeFolders::hasAssignmentsOutside(const std::set<std::string>& recipeIds) const {
  return std::any_of(assignments.begin(), assignments.end(), [&](const auto& a) { return !recipeIds.count(a.first); });
}

// An empty set of ids removes every assignment and with them every folder name, so the caller must
// pass the full set of recipes to keep.
RecipeFolders RecipeFolders::syncedWith(const std::set<std::string>& recipeIds) const {
  RecipeFolders changed = *this;
  std::erase_if(changed.assignments, [&](const auto& a) { return !recipeIds.count(a.first); });
  return changed.withoutUnreferencedNames();
}

RecipeFolders RecipeFolders::withoutUnreferencedNames() const {
  RecipeFolders changed = *this;
  std::erase_if(changed.names, [&](const std::string& name) {
    // Reads this object's assignments while names are erased from the copy; the two hold the same
    // assignments, as only the copy's names change.
    return std::none_of(assignments.begin(), assignments.end(), [&](const auto& a) { return a.second == name; });
  });
  return changed;
}

std::string encodeFolderAssignments(const std::vector<std::pair<std::string, std::string>>& assignments) {
  Json object = Json::object();
  for (const auto& [id, folder] : assignments) object[id] = folder;
  return dumpJson(object);
}

std::vector<std::pair<std::string, std::string>> decodeFolderAssignments(std::string_view text) {
  const Json parsed = parseJson(text);
  if (!parsed.is_object()) throw RecordError(std::string("expected a JSON object, found ") + parsed.type_name());
  std::vector<std::pair<std::string, std::string>> assignments;
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    // One value of another type rejects the whole text, so a caller never receives a partly read
    // list.
    if (!it.value().is_string()) throw RecordError("the folder of recipe " + it.key() + " is not a text");
    assignments.emplace_back(it.key(), it.value().get<std::string>());
  }
  return assignments;
}

std::vector<FolderChip> folderChips(const RecipeFolders& folders, const std::optional<std::string>& selectedFolder) {
  std::vector<FolderChip> chips{{std::string(recipe_folder_text::kAllChip), std::nullopt, !selectedFolder}};
  for (const std::string& name : folders.categories()) {
    // An empty selection equals no name, so with nothing selected only the "All" chip is marked.
    chips.push_back({name, name, selectedFolder == name});
  }
  return chips;
}

std::vector<FolderChoice> moveToFolderChoices(const RecipeFolders& folders) {
  std::vector<FolderChoice> choices{{std::string(recipe_folder_text::kNoFolder), std::nullopt}};
  for (const std::string& name : folders.categories()) choices.push_back({name, name});
  return choices;
}

std::optional<std::string> moveToFolderTarget(const std::string& newFolderText,
                                              const std::optional<std::string>& chosenFolder) {
  // Typed text wins over the drop-down: " Cookies " typed while "Bread" is chosen gives "Cookies".
  // Text of only spaces counts as empty and leaves the choice in force.
  std::string typed = trim(newFolderText);
  if (!typed.empty()) return typed;
  return chosenFolder;
}

}  // namespace crumbwise
