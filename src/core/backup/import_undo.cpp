/*
 * Takes exact copies of the data folder and puts one back. A copy is built under a temporary name,
 * flushed and then renamed, so the name alone tells a finished copy from a broken one. A restore
 * first finds its source folder, reads the whole copy into memory and keeps a copy of the present
 * state; then it replaces the store's contents and the packaging file in one transaction. That
 * order matters: a copy that does not read stops the restore while the current data is still
 * untouched.
 */
#include "backup/import_undo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "storage/atomic_file.h"
#include "storage/price_history_table.h"
#include "storage/record_list.h"
#include "storage/sqlite_preference_store.h"
#include "storage/storage_error.h"

namespace crumbwise {
namespace {

constexpr const char* kPackagingFileName = "packaging_items.json";

// Flushing a file does not by itself make its name in the folder durable, so the folder is flushed
// too. This is best effort: a folder that cannot be opened is passed over in silence.
void syncFolderEntries(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// "before-import-20261218-061500-2" -> ("20261218-061500", 2): the order in which copies were taken.
std::pair<std::string, int> takenAt(const std::string& name, std::size_t prefixLength) {
  std::string rest = name.substr(prefixLength);
  int number = 1;
  // Position 8 is the dash between date and time, so the search starts at 9 and finds just the
  // dash of a number suffix. A name without one keeps number 1, because the first copy of a second
  // is written without a suffix.
  const auto dash = rest.find('-', 9);
  if (dash != std::string::npos) {
    try {
      number = std::stoi(rest.substr(dash + 1));
    } catch (const std::exception&) {
      // A suffix that is not a number sorts as older than the plain copy of the same second.
      number = 0;
    }
    rest.resize(dash);
  }
  return {rest, number};
}

// A list as the copy holds it: rows, or a value under its key (the older layout keeps there what
// does not read), or nothing.
struct CopiedList {
  std::string key;
  // Tells a list that is present but empty from one that is absent, which rows alone cannot. The
  // restore clears the first and drops the second.
  bool stored = false;
  std::vector<RecordRow> rows;
  std::optional<PreferenceStore::Write> value;
};

}  // namespace

std::filesystem::path keepExactCopy(DataFolder& folder, const std::string& kind) {
  PreferenceStore& store = folder.preferences();
  const std::filesystem::path backups = folder.backupsPath();
  std::error_code ec;
  std::filesystem::create_directories(backups, ec);
  if (ec) throw StorageError("cannot create " + backups.string() + ": " + ec.message());
  const std::string stem = kind + "-" + DataFolder::fileNameTimestamp();
  // Copies made within one second share a stem, so later ones get "-2", "-3" and so on, up to
  // "-9999". A leftover partial folder also blocks its number, so a copy is never built on top of
  // old files.
  for (int attempt = 1; attempt < 10000; ++attempt) {
    std::string name = stem;
    if (attempt > 1) name.append("-").append(std::to_string(attempt));
    const std::filesystem::path whole = backups / name;
    const std::filesystem::path partial = backups / (name + ".partial");
    if (std::filesystem::exists(whole, ec) || std::filesystem::exists(partial, ec)) continue;
    // A false result without an error means the folder appeared after the check above, for example
    // through another process. The next number is then tried.
    if (!std::filesystem::create_directory(partial, ec)) {
      if (ec) throw StorageError("cannot create " + partial.string() + ": " + ec.message());
      continue;
    }
    try {
      store.copyTo(partial / DataFolder::kPreferencesFileName);
      if (const auto bytes = folder.files().read(folder.packagingFilePath())) {
        folder.files().writeDurably(partial / kPackagingFileName, *bytes);
      }
      // Comes before the rename, so the final name is not given to a folder whose entries have yet
      // to be flushed.
      syncFolderEntries(partial);
      // Only a whole copy carries the name that restores.
      folder.files().rename(partial, whole);
    } catch (...) {
      // A failed cleanup is ignored, so that the caller gets the error that stopped the copy.
      std::error_code ignored;
      std::filesystem::remove_all(partial, ignored);
      throw;
    }
    return whole;
  }
  throw StorageError("cannot find a free name for a copy of the data in " + backups.string());
}

std::vector<std::filesystem::path> beforeImportCopies(const DataFolder& folder) {
  const std::string prefix = std::string(kBeforeImportKind) + "-";
  std::vector<std::filesystem::path> copies;
  std::error_code ec;
  // When backups/ does not exist the iterator reports an error and the result is empty. An error
  // midway ends the scan and keeps the copies found so far.
  for (std::filesystem::directory_iterator it(folder.backupsPath(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The prefix test also leaves out before-restore copies, so a restore without a named copy
    // does not pick the state that an earlier restore set aside.
    if (name.rfind(prefix, 0) != 0 || it->path().extension() == ".partial") continue;
    std::error_code inner;
    if (!it->is_directory(inner)) continue;
    if (!std::filesystem::is_regular_file(it->path() / DataFolder::kPreferencesFileName, inner)) continue;
    copies.push_back(it->path());
  }
  // Sorts by the time in the name, then by the suffix as a number. Compared as text, "-10" would
  // come before "-2" and the wrong copy could pass for the newest.
  std::sort(copies.begin(), copies.end(), [&](const auto& a, const auto& b) {
    return takenAt(a.filename().string(), prefix.size()) > takenAt(b.filename().string(), prefix.size());
  });
  return copies;
}

std::optional<std::filesystem::path> latestBeforeImportCopy(const DataFolder& folder) {
  auto copies = beforeImportCopies(folder);
  if (copies.empty()) return std::nullopt;
  return copies.front();
}

RestoreResult restoreExactCopy(DataFolder& folder, const std::optional<std::filesystem::path>& copy) {
  std::filesystem::path source;
  if (copy) {
    // The path is tried as given first, so a folder of that name in the working directory wins
    // over one in backups/.
    source = *copy;
    std::error_code ec;
    // A bare name is looked up in backups/.
    if (!std::filesystem::exists(source, ec) && source.is_relative() && std::filesystem::exists(folder.backupsPath() / source, ec)) {
      source = folder.backupsPath() / source;
    }
  } else {
    const auto latest = latestBeforeImportCopy(folder);
    if (!latest) throw StorageError(kNoBeforeImportCopyMessage);
    source = *latest;
  }
  // "backups/before-import-.../" names the folder too.
  if (!source.has_filename() && source.has_parent_path()) source = source.parent_path();
  std::error_code ec;
  if (!std::filesystem::is_directory(source, ec)) throw StorageError("cannot restore " + source.string() + ": not a folder");
  const std::filesystem::path storeFile = source / DataFolder::kPreferencesFileName;
  if (!std::filesystem::is_regular_file(storeFile, ec)) {
    throw StorageError("cannot restore " + source.string() + ": it holds no " + DataFolder::kPreferencesFileName);
  }

  // Everything is read before anything is written.
  SqlitePreferenceStore snapshot(storeFile, SqlitePreferenceStore::Mode::ReadOnly);
  std::vector<CopiedList> lists;
  for (const char* key : kRecordListKeys) {
    CopiedList list{key, false, {}, std::nullopt};
    // The rows are copied into owned strings because the callback is handed only views.
    list.stored = snapshot.readRecordRows(key, [&](std::string_view id, std::string_view json) {
      list.rows.push_back(RecordRow{std::string(id), std::string(json)});
    });
    if (const auto kind = snapshot.kindOf(key)) {
      list.value = PreferenceStore::Write{key, *kind, snapshot.rawValue(key)};
    }
    lists.push_back(std::move(list));
  }
  std::vector<PreferenceStore::Write> values;
  for (const std::string& key : snapshot.keys()) {
    // The record lists were read above together with their rows. The pending file change entry is
    // left behind and not written into the restored store.
    if (isRecordList(key) || key == DataFolder::kPendingFileChangeKey) continue;
    const auto kind = snapshot.kindOf(key);
    if (!kind) continue;
    values.push_back(PreferenceStore::Write{key, *kind, snapshot.rawValue(key)});
  }
  // The price history's rows exactly as the copy holds them; a copy without the table has none.
  const bool copiedHistory = snapshot.hasTable(kPriceHistoryTable);
  std::vector<std::vector<PreferenceStore::SqlValue>> historyRows;
  if (copiedHistory) {
    snapshot.select(
        "SELECT position, kind, item_id, date, purchase_price, quantity, unit, cost_per_unit, as_found "
        "FROM price_history ORDER BY position",
        {}, [&](const std::vector<PreferenceStore::SqlValue>& row) { historyRows.push_back(row); });
  }
  const std::optional<std::string> packaging = readWholeFile(source / kPackagingFileName);

  RestoreResult result;
  result.restoredFrom = source;
  // Taken after the copy was read and before the first write. If this copy fails, the exception
  // leaves before the transaction begins.
  result.safetyCopy = keepExactCopy(folder, kBeforeRestoreKind);
  folder.transactWithPackagingFile(
      [&](PreferenceStore::Transaction& t) {
        // Removes entries that exist now but not in the copy; writing the copy's values alone
        // would leave them in place. The three list keys are spared here because the loop below
        // deals with them.
        t.execute("DELETE FROM preferences WHERE key NOT IN ('recipes', 'costCatalogItems', 'saleEvents')", {});
        for (const CopiedList& list : lists) {
          if (list.stored) {
            t.clearList(list.key);
            for (const RecordRow& row : list.rows) t.appendRecord(list.key, row.id, row.json);
          } else {
            t.dropList(list.key);
          }
          // Follows the clear or drop, so the value the copy holds under this key is the one that
          // remains.
          if (list.value) t.write(*list.value);
        }
        for (const PreferenceStore::Write& value : values) t.write(value);
        if (copiedHistory) {
          // The current store may lack this table even though the copy has it, so it is created
          // before rows are deleted and inserted.
          t.execute(kCreatePriceHistoryTableSql, {});
          t.execute(kCreatePriceHistoryIndexSql, {});
          t.execute("DELETE FROM price_history", {});
          for (const auto& row : historyRows) {
            // Each row is bound by position, so these nine columns must stay in the same order as
            // in the SELECT above. The position values are inserted unchanged, which keeps the
            // history's order.
            t.execute("INSERT INTO price_history(position, kind, item_id, date, purchase_price, quantity, unit, "
                      "cost_per_unit, as_found) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                      row);
          }
        } else {
          // As the copy: not started, so the next open starts it from the items restored.
          t.execute("DROP TABLE IF EXISTS price_history", {});
        }
      },
      packaging);
  // Runs after the transaction has succeeded, since what was remembered from earlier reads
  // describes the replaced data.
  folder.forgetWhatWasRead();
  return result;
}

std::string restoreCompleteMessage(const std::filesystem::path& copy, std::size_t recipes, std::size_t pantryItems,
                                   std::size_t packagingItems, std::size_t salesEvents) {
  // A path with a trailing slash has an empty filename. restoreExactCopy strips the slash before
  // it sets restoredFrom, so that path shows its name here.
  return "✅ Data restored from " + copy.filename().string() + ": " + std::to_string(recipes) + " recipes, " +
         std::to_string(pantryItems) + " pantry items, " + std::to_string(packagingItems) + " packaging items, " +
         std::to_string(salesEvents) + " sales events loaded";
}

std::string restoreFailedMessage(std::string_view description) {
  return "❌ Restore failed: " + std::string(description);
}

std::string importReadBackFailedMessage(std::string_view description) {
  return "❌ Import failed: the data was written but could not be read back: " + std::string(description);
}

}  // namespace crumbwise
