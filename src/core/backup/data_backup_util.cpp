#include "backup/data_backup_util.h"

#include "backup/backup_format.h"
#include "backup/backup_lists.h"
#include "backup/import_undo.h"
#include "pricing/price_history.h"
#include "storage/cost_catalog_service.h"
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

void checkPackagingFile(std::string_view text) { readPackagingFileText(text); }

// The pantry items a backup's list holds, when it reads (their prices are recorded on import).
std::vector<CostCatalogItem> importedPantry(const CheckedBackup& backup) {
  for (const CheckedBackup::List& list : backup.lists) {
    if (list.key != kCostCatalogItemsKey || !list.reads) continue;
    try {
      if (!list.rows) return list.text.empty() ? std::vector<CostCatalogItem>{} : decodeRecordArray<CostCatalogItem>(list.text);
      std::vector<CostCatalogItem> items;
      items.reserve(list.rows->size());
      for (const RecordRow& row : *list.rows) items.push_back(CostCatalogItem::fromJson(parseJson(row.json)));
      return items;
    } catch (const std::exception&) {
      return {};  // null, or a text kept as it is: no items to price
    }
  }
  return {};
}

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
  backup[BackupKeys::priceHistory] = priceHistoryToJson(readPriceHistory(folder_));
  return dumpJson(backup);
}

std::vector<PackagingItem> DataBackupUtil::_readPackagingFromFile() {
  const auto text = folder_.files().read(folder_.packagingFilePath());
  if (!text) return {};
  return readablePackagingItems(*text);
}

BackupImportResult DataBackupUtil::importDataFromJson(const std::string& text) {
  const CheckedBackup backup = checkBackup(text);

  // Everything is read before anything is written: a store that cannot be read stops the import here.
  BackupImportResult result;
  result.safetyCopy = keepExactCopy(folder_, kBeforeImportKind);
  diag::log("💾 The data from before the import was kept in " + result.safetyCopy.string());
  if (backup.packagingItems) {
    // What the backup format cannot hold (a file that does not read) is kept as it is.
    preserveUnreadableFile(folder_, folder_.packagingFilePath(), kPackagingListName, checkPackagingFile);
  }
  for (const CheckedBackup::List& list : backup.lists) {
    if (!list.reads) result.unreadableLists.push_back(list.key);
  }
  const std::vector<CostCatalogItem> pantry = importedPantry(backup);
  const DateTime now = DateTime::now();

  const auto change = [&](PreferenceStore::Transaction& t) {
    for (const CheckedBackup::List& list : backup.lists) {
      if (list.rows) {
        t.clearList(list.key);
        for (const RecordRow& row : *list.rows) t.appendRecord(list.key, row.id, row.json);
      } else {
        writeListText(t, list.key, list.text);
      }
    }
    if (backup.hasFolders) {
      t.write(Write::stringList(BackupKeys::recipeCategories, backup.categories));
      t.write(Write::text(BackupKeys::recipeToCategory, backup.assignmentsText));
    } else {
      t.write(Write::removal(BackupKeys::recipeCategories));
      t.write(Write::removal(BackupKeys::recipeToCategory));
    }
    // A backup's history replaces the one here; either way the imported prices end it, so an item
    // whose price differs from its latest entry (or that has none) gets one dated now.
    if (backup.priceHistory) replacePriceHistory(t, *backup.priceHistory);
    recordPantryPrices(t, pantry, now);
    if (backup.packagingItems) recordPackagingPrices(t, *backup.packagingItems, now);
  };
  // The lists and the packaging file change as one unit.
  std::string packagingText;
  if (backup.packagingItems) {
    Json array = Json::array();
    for (const PackagingItem& item : *backup.packagingItems) array.push_back(item.toJson());
    packagingText = dumpJson(array);
    folder_.transactWithPackagingFile(change, packagingText);
    folder_.noteReadable(kPackagingListName, packagingText);
  } else {
    folder_.preferences().transact(change);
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
