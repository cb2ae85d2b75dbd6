#include "backup/data_backup_util.h"

#include "backup/backup_format.h"
#include "backup/backup_lists.h"
#include "storage/packaging_service.h"
#include "storage/record_list.h"
#include "storage/stored_list.h"
#include "util/diagnostics.h"
#include "util/json.h"

namespace crumbwise {
namespace {

using Write = PreferenceStore::Write;

Json storedListValue(PreferenceStore& store, const char* key) {
  const auto value = readStoredListValue(store, key);
  if (!value) return Json::array();
  if (value->kind == PreferenceStore::Kind::String && !value->text.empty() && storedListTextReads(key, value->text)) {
    return parseJson(value->text);
  }
  // Kept as it is stored: an import writes it back unchanged, so nothing unread is lost.
  return Json(value->text);
}

Json storedCategories(PreferenceStore& store) {
  Json names = Json::array();
  const auto raw = store.rawValue(BackupKeys::recipeCategories);
  if (!raw || store.kindOf(BackupKeys::recipeCategories) != PreferenceStore::Kind::StringList) return names;
  try {
    for (const std::string& name : decodeStringList(*raw)) names.push_back(name);
  } catch (const std::exception&) {
    return Json::array();
  }
  return names;
}

Json storedAssignments(PreferenceStore& store) {
  const auto raw = store.rawValue(BackupKeys::recipeToCategory);
  if (!raw || raw->empty() || store.kindOf(BackupKeys::recipeToCategory) != PreferenceStore::Kind::String) {
    return Json::object();
  }
  try {
    Json parsed = parseJson(*raw);
    return parsed.is_object() ? parsed : Json::object();
  } catch (const std::exception&) {
    return Json::object();
  }
}

// The stored form of a key, so a failed import can be taken back.
Write previousValue(PreferenceStore& store, const std::string& key) {
  const auto raw = store.rawValue(key);
  if (!raw) return Write::removal(key);
  const auto kind = store.kindOf(key);
  return Write{key, kind.value_or(PreferenceStore::Kind::String), *raw};
}

// A list's stored value in its list form (absent: not stored), so a failed import can be taken back.
struct PreviousList {
  std::string key;
  std::optional<StoredListValue> value;
};

void restore(PreferenceStore::Transaction& t, const PreviousList& previous) {
  if (!previous.value) {
    t.dropList(previous.key);
  } else if (previous.value->rows) {
    writeListText(t, previous.key, previous.value->text);
  } else {
    t.dropList(previous.key);
    t.write(Write{previous.key, previous.value->kind, previous.value->text});
  }
}

void checkPackagingFile(std::string_view text) { readPackagingFileText(text); }

}  // namespace

std::string DataBackupUtil::exportDataAsJson() { return exportDataAsJson(DateTime::now()); }

std::string DataBackupUtil::exportDataAsJson(const DateTime& exportedAt) {
  PreferenceStore& store = folder_.preferences();
  Json backup = Json::object();
  Json meta = Json::object();
  meta["schemaVersion"] = kBackupSchemaVersion;
  meta["exportedAt"] = exportedAt.toLocal().toIso();
  backup[BackupKeys::meta] = std::move(meta);
  for (const char* key : kBackupListKeys) backup[key] = storedListValue(store, key);
  backup[BackupKeys::recipeCategories] = storedCategories(store);
  backup[BackupKeys::recipeToCategory] = storedAssignments(store);
  Json packaging = Json::array();
  for (const PackagingItem& item : _readPackagingFromFile()) packaging.push_back(item.toJson());
  backup[BackupKeys::packagingItems] = std::move(packaging);
  return dumpJson(backup);
}

std::vector<PackagingItem> DataBackupUtil::_readPackagingFromFile() {
  const auto text = folder_.files().read(folder_.packagingFilePath());
  if (!text) return {};
  return readablePackagingItems(*text);
}

void DataBackupUtil::_writePackagingToFile(const std::vector<PackagingItem>& items) {
  Json array = Json::array();
  for (const PackagingItem& item : items) array.push_back(item.toJson());
  const std::string text = dumpJson(array);
  folder_.files().writeAtomically(folder_.packagingFilePath(), text);
  folder_.noteReadable(kPackagingListName, text);
}

BackupImportResult DataBackupUtil::importDataFromJson(std::string_view text) {
  const CheckedBackup backup = checkBackup(text);

  // Everything is read before anything is written: a store that cannot be read stops the import here.
  BackupImportResult result;
  const std::string current = exportDataAsJson();
  result.safetyCopy = folder_.keepCopy("before", "import", current);
  diag::log("💾 The data from before the import was kept in " + result.safetyCopy.string());
  if (backup.packagingItems) {
    // What the backup format cannot hold (a file that does not read) is kept as it is.
    preserveUnreadableFile(folder_, folder_.packagingFilePath(), kPackagingListName, checkPackagingFile);
  }

  PreferenceStore& store = folder_.preferences();
  std::vector<PreviousList> previousLists;
  for (const CheckedBackup::List& list : backup.lists) {
    previousLists.push_back(PreviousList{list.key, readStoredListValue(store, list.key)});
    if (!list.reads) result.unreadableLists.push_back(list.key);
  }
  std::vector<Write> writes;
  if (backup.hasFolders) {
    writes.push_back(Write::stringList(BackupKeys::recipeCategories, backup.categories));
    writes.push_back(Write::text(BackupKeys::recipeToCategory, backup.assignmentsText));
  } else {
    writes.push_back(Write::removal(BackupKeys::recipeCategories));
    writes.push_back(Write::removal(BackupKeys::recipeToCategory));
  }
  std::vector<Write> undo;
  for (const Write& write : writes) undo.push_back(previousValue(store, write.key));

  store.transact([&](PreferenceStore::Transaction& t) {
    for (const CheckedBackup::List& list : backup.lists) writeListText(t, list.key, list.text);
    for (const Write& write : writes) t.write(write);
  });
  if (backup.packagingItems) {
    try {
      _writePackagingToFile(*backup.packagingItems);
    } catch (const std::exception& e) {
      try {
        store.transact([&](PreferenceStore::Transaction& t) {
          for (const PreviousList& previous : previousLists) restore(t, previous);
          for (const Write& write : undo) t.write(write);
        });
      } catch (const std::exception& undoError) {
        diag::log("⚠️ The import could not be taken back (" + std::string(undoError.what()) +
                  "); the data from before it is in " + result.safetyCopy.string());
      }
      throw;
    }
  }

  for (const CheckedBackup::List& list : backup.lists) {
    if (list.reads) {
      // Read back before a change trusts them.
      folder_.noteReadableRows(list.key, std::nullopt);
    } else {
      folder_.noteUnreadable(list.key);
    }
  }
  return result;
}

}  // namespace crumbwise
