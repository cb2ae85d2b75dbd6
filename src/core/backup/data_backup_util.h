#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "backup/backup_check.h"
#include "storage/data_folder.h"
#include "util/date_time.h"

namespace crumbwise {

struct BackupImportResult {
  // The keys of lists written that do not read (kept as text in the backup); the import message
  // names them.
  std::vector<std::string> unreadableLists;
  // backups/before-import-<yyyyMMdd-HHmmss>/: an exact copy of the data folder as it was, which
  // restoreExactCopy puts back.
  std::filesystem::path safetyCopy;
};

// The whole stored data set as one JSON text, and back.
class DataBackupUtil {
 public:
  explicit DataBackupUtil(DataFolder& folder) : folder_(folder) {}

  // The backup text, stamped with the current local time, with the price history under
  // "priceHistory". A stored list goes in as its records
  // when it reads as records, else as its stored text, so every backup imports back to exactly
  // what was stored. Throws StorageError when the store or the packaging file cannot be read.
  std::string exportDataAsJson();
  std::string exportDataAsJson(const DateTime& exportedAt);

  // Checks the whole backup first (BackupError, nothing changed); keeps an exact copy of the data
  // folder in backups/ so the import can be undone; then writes the lists, the folder entries and
  // the packaging file present as one unit (DataFolder::transactWithPackagingFile), with the price
  // history: replaced by the backup's "priceHistory" when it has one, and in any case given an entry
  // dated now for each imported item whose price differs from its latest entry. Throws
  // StorageError, with nothing changed, when the store cannot be read or the copy cannot be made.
  BackupImportResult importDataFromJson(const std::string& text);

 private:
  std::vector<PackagingItem> _readPackagingFromFile();

  DataFolder& folder_;
};

}  // namespace crumbwise
