#include "storage/list_layout_upgrade.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/fast_record_reader.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "storage/data_folder.h"
#include "storage/record_list.h"
#include "storage/sqlite_preference_store.h"
#include "storage/storage_error.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using ListMove = SqlitePreferenceStore::ListMove;

template <class Record>
ListMove streamRows(SqlitePreferenceStore& store, const std::string& key,
                    const std::function<void(std::string_view, std::string_view)>& append) {
  FastRecordReader reader;
  std::size_t bytes = 0;
  CompactArraySplitter splitter([&](std::string_view json) {
    auto record = reader.read<Record>(json);
    if (!record) return false;
    append(record->id, json);
    return true;
  });
  const bool text = store.readTextInPieces(key, [&](std::string_view piece) {
    bytes += piece.size();
    return splitter.feed(piece);
  });
  // Anything but a text does not read as a list, and an empty sale-event text loads as nothing
  // stored: both stay as they are.
  if (!text || bytes == 0) return ListMove::Stays;
  return splitter.finish() ? ListMove::Moved : ListMove::Declined;
}

// The upgrade by a new file: each list is read in pieces and its records are checked and written one
// at a time, so the lists are never held whole, and the old file itself becomes the copy in backups/.
// False, with nothing changed, where it does not apply: a list that does not read as the fast
// reader reads rows, or a form it leaves to the whole-list reader (the other way then decides with
// the exact rules), a store open elsewhere, a file system without links.
bool upgradeByNewFile(DataFolder& folder, const std::vector<std::string>& keys) {
  try {
    return folder.replaceStoreFile("before-upgrade", [&](SqlitePreferenceStore& store, const std::filesystem::path& file) {
      std::map<std::string, SqlitePreferenceStore::RowSource> sources;
      for (const std::string& key : keys) {
        sources.emplace(key, [&store, key](const std::function<void(std::string_view, std::string_view)>& append) {
          if (key == "recipes") return streamRows<Recipe>(store, key, append);
          if (key == "costCatalogItems") return streamRows<CostCatalogItem>(store, key, append);
          return streamRows<SaleEvent>(store, key, append);
        });
      }
      return store.writeCopyWithRows(file, sources);
    });
  } catch (const StorageError&) {
    return false;  // the other way tries, and reports what fails
  }
}

}  // namespace

void upgradeListLayout(DataFolder& folder) {
  try {
    // Left by an upgrade that was cut short: never the store.
    std::error_code ec;
    std::filesystem::remove(folder.replacementStorePath(), ec);
    const std::vector<std::string> keys = folder.preferences().listsInOlderLayout();
    if (keys.empty() || upgradeByNewFile(folder, keys)) return;

    PreferenceStore& store = folder.preferences();
    std::vector<std::pair<std::string, std::vector<RecordRow>>> moves;
    for (const std::string& key : keys) {
      // Anything but a text does not read as a list, and stays.
      if (store.kindOf(key) != PreferenceStore::Kind::String) continue;
      // An empty sale-event text loads as nothing stored, and stays as it is too.
      const auto text = store.getString(key);
      if (!text || text->empty()) continue;
      if (auto rows = recordRowsOf(key, *text)) moves.emplace_back(key, std::move(*rows));
    }
    // Quietly: a command line that writes prints nothing on success.
    if (!moves.empty()) folder.keepStoreCopy("before-upgrade");
    store.transact([&](PreferenceStore::Transaction& t) {
      for (const char* sql : SqlitePreferenceStore::createRecordTablesSql()) t.execute(sql, {});
      for (const auto& [key, rows] : moves) {
        t.clearList(key);
        for (const RecordRow& row : rows) t.appendRecord(key, row.id, row.json);
      }
    });
  } catch (const std::exception& e) {
    diag::log(std::string("⚠️ The stored lists could not be moved to one row per record: ") + e.what() +
              "; they are read as they are and moved at the next start");
  }
}

}  // namespace crumbwise
