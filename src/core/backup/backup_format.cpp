#include "backup/backup_format.h"

#include <cstdio>

namespace crumbwise {

std::string backupFileName(const DateTime& localTime) {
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
  std::string message = "✅ Import complete: " + std::to_string(reloaded.recipes.size()) + " recipes, " +
                        std::to_string(reloaded.costCatalogItems.size()) + " pantry items, " +
                        std::to_string(reloaded.packagingItems.size()) + " packaging items, " +
                        std::to_string(reloaded.salesEvents.size()) + " sales events loaded";
  for (const std::string& key : unreadableLists) message += " (" + key + " could not be read)";
  return message;
}

}  // namespace crumbwise
