#include "storage/list_layout_upgrade.h"

#include <optional>
#include <string>
#include <vector>

#include "storage/data_folder.h"
#include "storage/record_list.h"
#include "storage/sqlite_preference_store.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

struct Move {
  std::string key;
  std::vector<RecordRow> rows;
};

}  // namespace

void upgradeListLayout(DataFolder& folder) {
  try {
    PreferenceStore& store = folder.preferences();
    const std::vector<std::string> keys = store.listsInOlderLayout();
    if (keys.empty()) return;
    std::vector<Move> moves;
    for (const std::string& key : keys) {
      // Anything but a text does not read as a list, and stays.
      if (store.kindOf(key) != PreferenceStore::Kind::String) continue;
      // An empty sale-event text loads as nothing stored, and stays as it is too.
      const auto text = store.getString(key);
      if (!text || text->empty()) continue;
      if (auto rows = recordRowsOf(key, *text)) moves.push_back(Move{key, std::move(*rows)});
    }
    // Quietly: a command line that writes prints nothing on success.
    if (!moves.empty()) folder.keepStoreCopy("before-upgrade");
    store.transact([&](PreferenceStore::Transaction& t) {
      for (const char* sql : SqlitePreferenceStore::createRecordTablesSql()) t.execute(sql, {});
      for (const Move& move : moves) {
        t.clearList(move.key);
        for (const RecordRow& row : move.rows) t.appendRecord(move.key, row.id, row.json);
      }
    });
  } catch (const std::exception& e) {
    diag::log(std::string("⚠️ The stored lists could not be moved to one row per record: ") + e.what() +
              "; they are read as they are and moved at the next start");
  }
}

}  // namespace crumbwise
