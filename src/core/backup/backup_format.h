#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "home/home_lists.h"
#include "util/date_time.h"

namespace crumbwise {

// The keys of a backup file, in the order they are written.
struct BackupKeys {
  static constexpr const char* meta = "_meta";
  static constexpr const char* recipes = "recipes";
  static constexpr const char* costCatalogItems = "costCatalogItems";
  static constexpr const char* saleEvents = "saleEvents";
  static constexpr const char* recipeCategories = "recipe_categories_v1";
  static constexpr const char* recipeToCategory = "recipe_to_category_v1";
  static constexpr const char* packagingItems = "packagingItems";
  // Optional: every item's recorded prices (pricing/price_history.h, priceHistoryToJson).
  static constexpr const char* priceHistory = "priceHistory";
};

// The three lists kept in the preference store, under the same keys as in a backup.
inline constexpr std::array<const char*, 3> kBackupListKeys = {BackupKeys::recipes, BackupKeys::costCatalogItems,
                                                               BackupKeys::saleEvents};

// Keys of older backups, read when the current key is missing; earlier rows win.
struct OlderBackupKey {
  const char* older;
  const char* current;
};
inline constexpr std::array<OlderBackupKey, 3> kOlderBackupKeys = {{
    {"registeredSaleEvents", BackupKeys::saleEvents},
    {"salesEvents", BackupKeys::saleEvents},
    {"pantryItems", BackupKeys::costCatalogItems},
}};

inline constexpr int kBackupSchemaVersion = 4;

// "crumb_wise_backup_20240605_093000.json", from the local time of the export.
std::string backupFileName(const DateTime& localTime);
// The file handed to the share sheet, in the temporary folder, replaced every time.
inline constexpr const char* kSharedBackupFileName = "crumb_wise_backup.json";
// The save dialog's one type group.
inline constexpr const char* kBackupFileTypeLabel = "JSON";
inline constexpr const char* kBackupFileExtension = "json";
inline constexpr const char* kBackupMimeType = "application/json";

// The notices of the backup buttons.
inline constexpr const char* kExportSavedMessage = "✅ Export saved.";
inline constexpr const char* kExportReadyToShareMessage = "✅ Export ready to share.";
inline constexpr const char* kNoFileSelectedMessage = "No file selected.";
std::string exportFailedMessage(std::string_view description);  // "❌ Export failed: " + description
std::string shareFailedMessage(std::string_view description);   // "❌ Share failed: " + description
std::string importFailedMessage(std::string_view description);  // "❌ Import failed: " + description

// "✅ Import complete: 2 recipes, 5 pantry items, 1 packaging items, 3 sales events loaded", counted
// in the lists after the reload, with " (KEY could not be read)" added for each list the backup kept
// as text that does not read.
std::string importCompleteMessage(const HomeLists& reloaded, const std::vector<std::string>& unreadableLists);
// The same from the sizes of the reloaded lists.
std::string importCompleteMessage(std::size_t recipes, std::size_t pantryItems, std::size_t packagingItems,
                                  std::size_t salesEvents, const std::vector<std::string>& unreadableLists);

}  // namespace crumbwise
