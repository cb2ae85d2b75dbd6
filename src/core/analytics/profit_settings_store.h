#pragma once
#include <string>
#include <vector>

#include "analytics/profit_settings.h"
#include "storage/data_folder.h"

namespace crumbwise {

// Keeps the Profit tab's settings in the data folder's preference store so they survive restarts.
// A store that cannot be read or written throws StorageError; nothing here takes that for
// "nothing stored".
class ProfitSettingsStore {
 public:
  explicit ProfitSettingsStore(DataFolder& folder) : folder_(folder) {}

  // `_loadPrefs`: `current` with each stored value applied. A missing value keeps the current
  // setting; an anchor that does not read as ISO-8601 keeps the current anchor; then every text
  // outside its accepted set falls back. Values that did not read are remembered so that the
  // next save keeps a copy of them in backups/ before replacing them.
  ProfitSettings load(const ProfitSettings& current);

  // `_savePrefs`: the five keys in one transaction, the anchor as ISO-8601 text of the local
  // date-time. Without a successful load first, the stored values are read now, so a value that
  // was never seen is still copied aside before it is replaced.
  void save(const ProfitSettings& settings);

 private:
  struct Unreadable {
    std::string key;
    std::string storedText;
  };
  std::vector<Unreadable> readInto(ProfitSettings& settings);

  DataFolder& folder_;
  bool storedValuesSeen_ = false;
  std::vector<Unreadable> unreadable_;
};

}  // namespace crumbwise
