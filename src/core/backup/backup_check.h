#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pricing/price_history.h"
#include "records/packaging_item.h"
#include "storage/record_list.h"

namespace crumbwise {

// A backup that cannot be imported as a whole; the message says which key (and record) is at fault.
class BackupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A backup read and checked in full, ready to be written.
struct CheckedBackup {
  struct List {
    std::string key;   // the preference key
    std::string text;  // the text to store under it
    bool reads = true; // false for a list kept as text (or given as another value) that does not read
    // A list given as records: each record's id and its text (then `text` is empty).
    std::optional<std::vector<RecordRow>> rows;
  };
  std::vector<List> lists;  // the lists present, in the order recipes, pantry items, sale events

  // Both folder entries present: they replace the stored ones; otherwise both are removed.
  bool hasFolders = false;
  std::vector<std::string> categories;
  std::string assignmentsText;  // a JSON object of texts

  // Present: the packaging file is replaced by these items.
  std::optional<std::vector<PackagingItem>> packagingItems;

  // Present: the price history is replaced by this one.
  std::optional<PriceHistory> priceHistory;
};

inline constexpr const char* kNotABackupMessage = "this file is not a Crumbwise backup.";

// Reads the whole backup before anything is written. It must be a JSON object that names its format
// (_meta.schemaVersion, no newer than this build's) or holds at least one list or folder key; no
// top-level key may appear twice. A list must be an array of records that read, null, or a text
// (the form in which an export keeps a stored list it could not read), taken as it is; the folder
// entries must be a list and an object; the packaging items an array (or a text of one) of objects
// that read; the price history, when present, as priceHistoryFromJson reads it. No list may hold
// one id twice. Older keys stand in for missing current ones.
// Throws BackupError otherwise.
// Reads `text` in place when it has kFastReadPadding bytes of spare capacity (readWholeFile leaves
// them), else a copy.
CheckedBackup checkBackup(const std::string& text);

}  // namespace crumbwise
