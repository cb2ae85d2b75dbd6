#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace crumbwise {

// The recipe folders in memory: folder names and the recipe-to-folder assignments, both in
// insertion order. The changes return new values; RecipeCategoryStore stores them. After every
// change that is saved, each folder name is the folder of at least one recipe. Names compare
// exactly: Cookies and cookies are two folders.
struct RecipeFolders {
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::string>> assignments;  // recipe id, folder name

  // The folder names in name order (nameLess), for chips and the move dialog.
  std::vector<std::string> categories() const;
  std::optional<std::string> categoryOf(const std::string& recipeId) const;

  // Files the recipe into `folder` (a new name is appended), or takes it out of its folder when
  // no folder or a blank one is given; folders left without recipes are dropped.
  RecipeFolders assigned(const std::optional<std::string>& folder, const std::string& recipeId) const;
  // Whether some assignment names a recipe that is not among `recipeIds`.
  bool hasAssignmentsOutside(const std::set<std::string>& recipeIds) const;
  // Drops the assignments of recipes not among `recipeIds`, and the folders left empty.
  RecipeFolders syncedWith(const std::set<std::string>& recipeIds) const;
  // Drops every folder name that no assignment uses.
  RecipeFolders withoutUnreferencedNames() const;

  bool operator==(const RecipeFolders&) const = default;
};

// The stored text of the assignments: a JSON object, member name the recipe id, value the folder.
std::string encodeFolderAssignments(const std::vector<std::pair<std::string, std::string>>& assignments);
// Throws when the text is not a JSON object whose values are all texts.
std::vector<std::pair<std::string, std::string>> decodeFolderAssignments(std::string_view text);

// One chip of the folder chip bar: "All" (no folder) first, then one per folder in categories order.
struct FolderChip {
  std::string label;
  std::optional<std::string> folder;
  bool selected = false;

  bool operator==(const FolderChip&) const = default;
};
std::vector<FolderChip> folderChips(const RecipeFolders& folders, const std::optional<std::string>& selectedFolder);

// One entry of the move dialog's drop-down: "— No Folder —" (no folder) first, then the folders.
struct FolderChoice {
  std::string label;
  std::optional<std::string> folder;

  bool operator==(const FolderChoice&) const = default;
};
std::vector<FolderChoice> moveToFolderChoices(const RecipeFolders& folders);

// Where "Save" in the move dialog files the recipe: the new-folder text trimmed, or, when that is
// empty, the folder chosen in the drop-down (none for "— No Folder —").
std::optional<std::string> moveToFolderTarget(const std::string& newFolderText,
                                              const std::optional<std::string>& chosenFolder);

namespace recipe_folder_text {
inline constexpr std::string_view kAllChip = "All";
inline constexpr std::string_view kNoFolder = "— No Folder —";
inline constexpr std::string_view kDialogTitle = "Move to folder";
inline constexpr std::string_view kExistingFolders = "Existing folders";
inline constexpr std::string_view kNewFolderLabel = "Or create new folder";
inline constexpr std::string_view kNewFolderHint = "e.g. Cookies";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kSave = "Save";
}  // namespace recipe_folder_text

}  // namespace crumbwise
