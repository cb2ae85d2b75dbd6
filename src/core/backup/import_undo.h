#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/data_folder.h"

namespace crumbwise {

// An import keeps the data folder as it was before it: backups/before-import-<yyyyMMdd-HHmmss>/
// (-2, -3 ... when the name is taken), holding an exact copy of the store (preferences.sqlite3, made
// with SQLite's online backup API) and the packaging file byte for byte when there was one. A copy
// is written under a ".partial" name and renamed when whole, so only whole copies are ever seen.
inline constexpr const char* kBeforeImportKind = "before-import";
inline constexpr const char* kBeforeRestoreKind = "before-restore";

// Makes such a copy of the folder's current state as backups/<kind>-<timestamp>/ and returns it.
// Throws StorageError (nothing is left behind) when it cannot.
std::filesystem::path keepExactCopy(DataFolder& folder, const std::string& kind);

// The whole before-import copies in backups/, newest first.
std::vector<std::filesystem::path> beforeImportCopies(const DataFolder& folder);
std::optional<std::filesystem::path> latestBeforeImportCopy(const DataFolder& folder);

struct RestoreResult {
  std::filesystem::path restoredFrom;  // the copy put back
  std::filesystem::path safetyCopy;    // backups/before-restore-*/: what the restore replaced
};

// Puts an exact copy back (`copy`: a folder made by keepExactCopy; absent: the newest before-import
// copy): first keeps the current state as backups/before-restore-*/, then replaces the store's
// contents and the packaging file as one unit. Throws StorageError when there is no copy, the copy
// does not read as a store, or anything cannot be written (the folder then holds what it held).
RestoreResult restoreExactCopy(DataFolder& folder, const std::optional<std::filesystem::path>& copy = std::nullopt);

// The words of the undo.
inline constexpr const char* kUndoImportAction = "Undo";
inline constexpr const char* kRestoreBeforeImportMenuText = "Restore data from before the last import";
inline constexpr const char* kNoBeforeImportCopyMessage = "there is no copy from before an import in backups/";
// "✅ Data restored from before-import-20261218-061500: 2 recipes, 5 pantry items, 1 packaging
// items, 3 sales events loaded"
std::string restoreCompleteMessage(const std::filesystem::path& copy, std::size_t recipes, std::size_t pantryItems,
                                   std::size_t packagingItems, std::size_t salesEvents);
// "❌ Restore failed: " + description
std::string restoreFailedMessage(std::string_view description);
// "❌ Import failed: the data was written but could not be read back: " + description
std::string importReadBackFailedMessage(std::string_view description);

}  // namespace crumbwise
