/*
 * Builds the backup's file name and the messages shown after an export, share or import.
 */
#include "backup/backup_format.h"

#include <cstdio>

namespace crumbwise {

std::string backupFileName(const DateTime& localTime) {
  // The stamp takes 15 characters for a four-digit year, well within the buffer, and snprintf cuts
  // off rather than overruns. Zero padding makes names sort by time: 5 March 2024, 07:08:09 gives
  // 20240305_070809.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", localTime.year(), localTime.month(), localTime.day(),
                localTime.hour(), localTime.minute(), localTime.second());
  return std::string("crumb_wise_backup_") + stamp + ".json";
}

std::string exportFailedMessage(std::string_view description) {
  return "❌ Export failed: " + std::string(description);
}

std::string shareFailedMessage(std::string_view description) { return "❌ Share failed: " + std::string(description); }

std::string importFailedMessage(std::string_view description) {
  return "❌ Import failed: " + std::string(description);
}

std::string importCompleteMessage(const HomeLists& reloaded, const std::vector<std::string>& unreadableLists) {
  // Passes on only the list sizes, so both overloads give the same wording.
  return importCompleteMessage(reloaded.recipes.size(), reloaded.costCatalogItems.size(),
                               reloaded.packagingItems.size(), reloaded.salesEvents.size(), unreadableLists);
}

std::string importCompleteMessage(std::size_t recipes, std::size_t pantryItems, std::size_t packagingItems,
                                  std::size_t salesEvents, const std::vector<std::string>& unreadableLists) {
  std::string message = "✅ Import complete: " + std::to_string(recipes) + " recipes, " +
                        std::to_string(pantryItems) + " pantry items, " + std::to_string(packagingItems) +
                        " packaging items, " + std::to_string(salesEvents) + " sales events loaded";
  // Unreadable lists are named after the counts, one bracket per key in the order given; an empty
  // vector adds nothing.
  for (const std::string& key : unreadableLists) message += " (" + key + " could not be read)";
  return message;
}

}  // namespace crumbwise
