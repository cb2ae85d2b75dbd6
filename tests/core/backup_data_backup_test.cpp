/*
 * Checks that a data folder survives export to JSON, import from JSON and restore from an exact
 * copy, and that refused input leaves it as it was. Most tests fill a folder, take a picture of
 * it, run one operation and compare pictures. snapshot() compares the stored values a backup
 * covers, while everything() is used where the folder's contents must match exactly. An import
 * first checks the whole backup, then puts a copy in the backups folder, then writes, and several
 * tests depend on that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

#include "backup/backup_format.h"
#include "backup/data_backup_util.h"
#include "backup/import_undo.h"
#include "faulty_storage.h"
#include "folder_contents.h"
#include "record_builders.h"
#include "storage/cost_catalog_service.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "storage/sqlite_preference_store.h"
#include "storage/storage_error.h"
#include "storage/record_list.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;

// The packaging items are not listed here because they live in a file of their own, which
// snapshot() adds under "packaging".
const std::vector<std::string> kStoredKeys = {"recipes", "costCatalogItems", "saleEvents", "recipe_categories_v1",
                                              "recipe_to_category_v1"};

// Every stored value a backup covers, as stored: kind and text per key (a record list in its list
// form, whether kept as rows or as one text), and the packaging file.
std::map<std::string, std::string> snapshot(DataFolder& folder) {
  // A key that is not stored gets no entry, so two snapshots differ when one folder lacks a value
  // and the other holds an empty one. The kind is part of the text, so a value that came back
  // under another kind would show as well.
  std::map<std::string, std::string> values;
  for (const auto& key : kStoredKeys) {
    if (isRecordList(key)) {
      if (const auto list = readStoredListValue(folder.preferences(), key)) {
        values[key] = std::string(preferenceKindName(list->kind)) + ":" + list->text;
      }
      continue;
    }
    const auto kind = folder.preferences().kindOf(key);
    const auto raw = folder.preferences().rawValue(key);
    // `kind` is dereferenced only when a raw value exists, since an absent key has neither.
    if (raw) values[key] = std::string(preferenceKindName(*kind)) + ":" + *raw;
  }
  if (std::filesystem::exists(folder.packagingFilePath())) values["packaging"] = readText(folder.packagingFilePath());
  return values;
}

// A folder that does not exist counts as empty. The names are sorted because directory iteration
// has no fixed order.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  if (!std::filesystem::exists(dir)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The backup without its time stamp.
Json withoutMeta(const std::string& backup) {
  Json json = parseJson(backup);
  json.erase("_meta");
  return json;
}

// Gives each test two separate data folders under one temporary directory, both without data until
// fill() or an import writes to them.
class DataBackup : public ::testing::Test {
 protected:
  // A data set with one record in each list, two folders and a packaging file.
  void fill(DataFolder& folder) {
    diag::Capture quiet;
    // The records refer to each other: the loaf uses pantry item "c1" and packaging "p1", and the
    // sale event names recipe "r1". Tests that replace one list leave the ids in the others as
    // they are.
    Recipe loaf = recipe("r1", "Loaf", {ingredientLine("Flour", 0.5, "kg", "c1")}, 1.0, "loaf");
    loaf.saleProducts = {saleOption("Loaf", "r1", 1, 6.0, "p1")};
    RecipeService(folder).saveRecipes({loaf, recipe("r2", "Buns")});
    CostCatalogService(folder).savecostCatalogItems({pantryItem("c1", "Flour", 1.0), defaultStarterItem()});
    SalesDataService(folder).saveSalesEvents(
        {saleEvent("e1", DateTime::local(2024, 6, 5, 9, 30), {productLine("Loaf", "r1", 10, 8, 6.0)})});
    PackagingService(folder).savePackagingItems({packagingItem("p1", "Bag", 0.25)});
    folder.preferences().setStringList("recipe_categories_v1", {"Bread", "Sweet"});
    folder.preferences().setString("recipe_to_category_v1", R"({"r1":"Bread","r2":"Sweet"})");
  }
  BackupImportResult importInto(DataFolder& folder, const std::string& backup) {
    diag::Capture quiet;
    return DataBackupUtil(folder).importDataFromJson(backup);
  }

  // Must stay above the two folders: members are built in this order and destroyed in reverse, so
  // the directory exists before the folders take their paths from it and outlasts them.
  TempDir dir_;
  DataFolder source_{dir_.path() / "source"};
  DataFolder target_{dir_.path() / "target"};
};

TEST_F(DataBackup, ExportOfNothingStoredHasEmptyListsAndFoldersAndCreatesNothing) {
  // Read-only access to a path that does not exist: the export has to answer with empty values
  // instead of creating the folder.
  DataFolder missing(dir_.path() / "missing", DataFolder::Access::ReadOnly);
  // Comparing the whole text fixes the order of the keys and the shape of each empty value, such
  // as a list for the folders but an object for the assignments.
  EXPECT_EQ(DataBackupUtil(missing).exportDataAsJson(DateTime::local(2024, 6, 5, 9, 30)),
            R"({"_meta":{"schemaVersion":4,"exportedAt":"2024-06-05T09:30:00.000"},"recipes":[],)"
            R"("costCatalogItems":[],"saleEvents":[],"recipe_categories_v1":[],"recipe_to_category_v1":{},)"
            R"("packagingItems":[],"priceHistory":{"pantry":{},"packaging":{}}})");
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "missing"));
  EXPECT_EQ(backupFileName(DateTime::local(2024, 6, 5, 9, 30)), "crumb_wise_backup_20240605_093000.json");
}

TEST_F(DataBackup, AnExportImportsBackToExactlyWhatWasStored) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> texts;  // stored over the filled data set
    std::vector<std::string> unreadable;
  };
  // The second case fails to read in three ways: text that is no JSON, a list whose record has a
  // number for an id, and an object where a list belongs. In the third, an empty text is reported
  // for the recipes but not for the sale events.
  const std::vector<Case> cases = {
      {"readable lists", {}, {}},
      {"lists that do not read",
       {{"recipes", "not json"}, {"costCatalogItems", R"([{"id":1}])"}, {"saleEvents", R"({"events":[]})"}},
       {"recipes", "costCatalogItems", "saleEvents"}},
      {"empty texts", {{"recipes", ""}, {"saleEvents", ""}}, {"recipes"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh folders for each case, hiding none of the fixture's state behind them: texts stored by
    // one case must not reach the next.
    TempDir dir;
    DataFolder source(dir.path() / "source");
    DataFolder target(dir.path() / "target");
    fill(source);
    // Replaces the list that fill() stored, so the export meets the raw text in its place.
    for (const auto& [key, text] : c.texts) source.preferences().setString(key, text);
    const std::string backup = DataBackupUtil(source).exportDataAsJson();
    for (const auto& [key, text] : c.texts) EXPECT_EQ(parseJson(backup)[key], Json(text)) << "kept as text: " << key;

    const BackupImportResult result = importInto(target, backup);
    EXPECT_EQ(result.unreadableLists, c.unreadable);
    EXPECT_EQ(snapshot(target), snapshot(source));
    // The second export happens at another time, so the time stamp is dropped from both sides
    // before comparing.
    EXPECT_EQ(withoutMeta(DataBackupUtil(target).exportDataAsJson()), withoutMeta(backup));
  }
}

TEST_F(DataBackup, ExportKeepsEveryPackagingItemThatReads) {
  // The file is written directly and not through the service, so its folder has to be made first.
  source_.ensureExists();
  // Four entries, of which two read: the bare 3 is no object and "b" has a text for its cost. The
  // export leaves those out and keeps the order of the rest.
  writeText(source_.packagingFilePath(), R"([{"id":"a","name":"Box","costPerUnit":0.45},3,)"
                                         R"({"id":"b","name":"Bag","costPerUnit":"cheap"},{"id":"c","name":"Tin","costPerUnit":1.5}])");
  const Json backup = parseJson(DataBackupUtil(source_).exportDataAsJson());
  EXPECT_EQ(dumpJson(backup["packagingItems"]),
            R"([{"id":"a","name":"Box","costPerUnit":0.45},{"id":"c","name":"Tin","costPerUnit":1.5}])");

  // The file the app could not read is kept aside before the import replaces it.
  importInto(source_, R"({"packagingItems":[]})");
  const auto copies = filesIn(source_.backupsPath());
  EXPECT_EQ(std::count_if(copies.begin(), copies.end(),
                          [](const std::string& name) { return name.rfind("packaging_items-unreadable-", 0) == 0; }),
            1);
  EXPECT_EQ(readText(source_.packagingFilePath()), "[]");
}

TEST_F(DataBackup, PresentKeysReplaceAndMissingOnesStay) {
  const std::string event2 = dumpJson(saleEvent("e2", DateTime::local(2024, 7, 1)).toJson());
  const std::string event3 = dumpJson(saleEvent("e3", DateTime::local(2024, 7, 2)).toJson());
  const std::string item = dumpJson(pantryItem("c9", "Rye").toJson());
  struct Case {
    std::string backup;
    std::map<std::string, std::string> changed;  // key -> stored value afterwards
    std::vector<std::string> unreadable;
  };
  // Sale events and pantry items are also accepted under other names. When a backup has several
  // names for the events, "saleEvents" wins over "salesEvents", and so does
  // "registeredSaleEvents". A null is stored as the text "null" and reported as unreadable, and
  // packaging items may arrive as a JSON text inside a string.
  const std::vector<Case> cases = {
      {R"({"salesEvents":[)" + event2 + "]}", {{"saleEvents", "string:[" + event2 + "]"}}, {}},
      {R"({"registeredSaleEvents":[)" + event2 + R"(],"salesEvents":[)" + event3 + "]}",
       {{"saleEvents", "string:[" + event2 + "]"}},
       {}},
      {R"({"saleEvents":[)" + event3 + R"(],"salesEvents":[)" + event2 + "]}",
       {{"saleEvents", "string:[" + event3 + "]"}},
       {}},
      {R"({"pantryItems":[)" + item + "]}", {{"costCatalogItems", "string:[" + item + "]"}}, {}},
      {R"({"saleEvents":null})", {{"saleEvents", "string:null"}}, {"saleEvents"}},
      {R"({"packagingItems":"[{\"name\":\"Tin\",\"costPerUnit\":1.5}]"})", {{"packaging", "tin"}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.backup);
    // Filled again for each case, because the one before has replaced a list and removed the
    // folders.
    fill(target_);
    const auto before = snapshot(target_);
    const BackupImportResult result = importInto(target_, c.backup);
    EXPECT_EQ(result.unreadableLists, c.unreadable);
    // Starts from the state before the import, so any key the case does not name has to come
    // through untouched. The folder keys are the exception: none of these backups has them, and
    // both are gone afterwards.
    auto expected = before;
    expected.erase("recipe_categories_v1");  // the folders travel together or not at all
    expected.erase("recipe_to_category_v1");
    for (const auto& [key, value] : c.changed) expected[key] = value;
    auto after = snapshot(target_);
    // The new id differs on each run, so the file's text cannot be compared. The item is checked
    // by its fields, and a fixed word then stands for the file in the comparison below.
    if (c.changed.count("packaging")) {
      // A packaging item without an id gets a new one.
      const auto items = PackagingService(target_).loadPackagingItems();
      ASSERT_EQ(items.size(), 1u);
      EXPECT_EQ(items[0].name, "Tin");
      EXPECT_EQ(items[0].id.size(), 36u);
      after["packaging"] = "tin";
    }
    EXPECT_EQ(after, expected);
    if (c.unreadable == std::vector<std::string>{"saleEvents"}) {
      diag::Capture quiet;
      EXPECT_TRUE(SalesDataService(target_).loadSalesEvents().empty()) << "null loads as no events";
    }
  }
}

TEST_F(DataBackup, ADamagedBackupChangesNothingAndSaysWhatIsWrong) {
  fill(target_);
  const auto before = snapshot(target_);
  // Placed ahead of a faulty part in the later cases. An import that wrote each list as it went
  // would have stored these recipes before meeting the fault.
  const std::string goodRecipes = R"("recipes":[{"id":"r7","name":"Rolls"}])";
  // Positions in the messages count from 1, and the id is added when the record has one: the bare
  // 7 is "record 1", the nameless recipe is "record 2 (id "r2")". A list given under another name
  // is reported as "saleEvents". A pantry price of 4 is refused for lacking a fraction.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "the file is not JSON (error at byte 2)"},
      {"[1]", "this file is not a Crumbwise backup."},
      {R"({"recipes":[{"id":"r1","name":"Loaf"},{"id":"r2"}]})", R"("recipes" record 2 (id "r2"): "name" must be a text)"},
      {R"({"saleEvents":[7]})", R"("saleEvents" record 1: not a JSON object)"},
      {R"({"salesEvents":[{"id":"e1","name":"M","eventDate":"2024-06-05","channel":"Farmers Market","productsPrepared":[]}]})",
       R"("saleEvents" record 1 (id "e1"): unknown sales channel: Farmers Market)"},
      {R"({"costCatalogItems":[{"id":"c1","name":"Flour","purchasePrice":4,"purchaseUnit":"kg"}]})",
       R"("costCatalogItems" record 1 (id "c1"): "purchasePrice" must be a number with a fraction)"},
      {"{" + goodRecipes + R"(,"recipe_categories_v1":"Bread","recipe_to_category_v1":{}})",
       R"("recipe_categories_v1" must be a list of folder names, not string)"},
      {"{" + goodRecipes + R"(,"recipe_categories_v1":[],"recipe_to_category_v1":[]})",
       R"("recipe_to_category_v1" must be an object of recipe ids and folder names, not array)"},
      {"{" + goodRecipes + R"(,"packagingItems":[{"id":"a","name":"Box","costPerUnit":0.4},"x"]})",
       R"("packagingItems" item 2: not a JSON object)"},
      {"{" + goodRecipes + R"(,"packagingItems":[{"id":"a","costPerUnit":"cheap"}]})",
       R"("packagingItems" item 1 (id "a"): "costPerUnit" must be a number)"},
  };
  for (const auto& [backup, message] : cases) {
    SCOPED_TRACE(backup);
    try {
      importInto(target_, backup);
      // Does not end the test, so the folder is still compared below when an import goes through
      // by mistake. An exception of another type is not caught and fails the test.
      ADD_FAILURE() << "imported";
    } catch (const BackupError& e) {
      EXPECT_EQ(std::string(e.what()), message);
      EXPECT_EQ(importFailedMessage(e.what()), "❌ Import failed: " + message);
    }
    EXPECT_EQ(snapshot(target_), before);
    EXPECT_FALSE(std::filesystem::exists(target_.backupsPath())) << "nothing written, not even a copy";
  }
}

TEST_F(DataBackup, TheExactCopyBeforeAnImportPutsBackEveryByte) {
  fill(target_);
  // What an export could not carry exactly: a list that does not read, assignments that do not
  // read, a record with invalid UTF-8, a packaging file that does not read.
  target_.preferences().setString("costCatalogItems", "[{\"id\":\"c1\",");
  target_.preferences().setString("recipe_to_category_v1", "{not json");
  target_.preferences().transact([](PreferenceStore::Transaction& t) {
    t.appendRecord("recipes", "r3", "{\"id\":\"r3\",\"name\":\"Pain \xE9pice\"}");
  });
  writeText(target_.packagingFilePath(), "[{\"id\":\"p1\",");
  // Taken after the damage above, so the restore is measured against the unreadable state and not
  // against the filled one.
  const auto original = everything(target_.root());

  // The first copy holds the original state and the second the state after the first import.
  // Restoring the first therefore has to undo both imports.
  const auto first = importInto(target_, R"({"recipes":[],"packagingItems":[]})");
  const auto second = importInto(target_, R"({"saleEvents":[]})");
  EXPECT_NE(first.safetyCopy, second.safetyCopy);
  EXPECT_EQ(first.safetyCopy.parent_path(), target_.backupsPath());
  // The name goes down to the second, and two imports can fall within the same one. The optional
  // number at the end keeps their folders apart.
  const std::regex name(R"(before-import-\d{8}-\d{6}(-\d+)?)");
  EXPECT_TRUE(std::regex_match(first.safetyCopy.filename().string(), name)) << first.safetyCopy;
  EXPECT_EQ(beforeImportCopies(target_), (std::vector<std::filesystem::path>{second.safetyCopy, first.safetyCopy}));
  EXPECT_NE(everything(target_.root()), original);

  // Given as a bare folder name, which is looked up among the backups, while the later call passes
  // a full path.
  const RestoreResult restored = restoreExactCopy(target_, first.safetyCopy.filename());
  EXPECT_EQ(restored.restoredFrom, first.safetyCopy);
  EXPECT_EQ(everything(target_.root()), original);
  EXPECT_FALSE(target_.preferences().getString(DataFolder::kPendingFileChangeKey)) << "the change is finished";
  EXPECT_FALSE(std::filesystem::exists(target_.pendingPackagingPath()));

  // The restore kept what it replaced, and that copy puts the imported state back.
  const auto imported = everything(restored.safetyCopy);
  // Undoes the restore: the copy it made holds the state after both imports.
  restoreExactCopy(target_, restored.safetyCopy);
  auto now = everything(target_.root());
  EXPECT_EQ(now, imported);
  // Without a folder named: the newest before-import copy.
  EXPECT_EQ(restoreExactCopy(target_).restoredFrom, second.safetyCopy);
}

TEST_F(DataBackup, ARestoreRefusesWhatIsNotACopy) {
  fill(target_);
  const auto before = everything(target_.root());
  // Nothing has been imported yet, so there is no copy to fall back on.
  EXPECT_THROW(restoreExactCopy(target_), StorageError) << "no copy yet";
  std::filesystem::create_directories(dir_.path() / "empty");
  EXPECT_THROW(restoreExactCopy(target_, dir_.path() / "empty"), StorageError);
  std::filesystem::create_directories(dir_.path() / "other");
  // The file has the right name but the wrong content, so the name alone must not be enough for
  // the folder to pass as a copy.
  writeText(dir_.path() / "other" / DataFolder::kPreferencesFileName, "not a database");
  EXPECT_THROW(restoreExactCopy(target_, dir_.path() / "other"), StorageError);
  EXPECT_EQ(everything(target_.root()), before);
}

TEST(HostileBackups, EachIsRefusedWithItsMessageAndChangesNothing) {
  TempDir dir;
  DataFolder folder(dir.path() / "data");
  {
    diag::Capture quiet;
    RecipeService(folder).saveRecipes({recipe("r1", "Loaf")});
    PackagingService(folder).savePackagingItems({packagingItem("p1", "Bag", 0.25)});
  }
  const auto before = everything(folder.root());
  std::ifstream table(std::string(CRUMBWISE_TEST_SUPPORT_DIR) + "/hostile_backups.txt");
  ASSERT_TRUE(table) << "the table of hostile files";
  std::vector<std::pair<std::string, std::string>> cases;
  // Each row is the expected message, a tab and then the file's content. Only the first tab
  // divides them, so the content may hold more. Blank rows and those starting with # are skipped,
  // and the pair is stored the other way round, content first.
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    cases.emplace_back(line.substr(tab + 1), line.substr(0, tab));
  }
  // A large file with one unknown key.
  cases.emplace_back("{\"notes\":\"" + std::string(20 * 1024 * 1024, 'x') + "\"}", kNotABackupMessage);
  // Guards against a table that was cut short, with which the loop below would pass having checked
  // little. The large file counts as one of the 20.
  EXPECT_GE(cases.size(), 20u);
  for (const auto& [content, message] : cases) {
    // Shortened so that a failure does not print the 20 MB case in full.
    SCOPED_TRACE(content.substr(0, 120));
    try {
      diag::Capture quiet;
      DataBackupUtil(folder).importDataFromJson(content);
      ADD_FAILURE() << "imported";
    } catch (const BackupError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
    EXPECT_EQ(everything(folder.root()), before);
    EXPECT_FALSE(std::filesystem::exists(folder.backupsPath()));
  }
}

TEST_F(DataBackup, AStoreThatCannotBeReadStopsTheImportBeforeAnyWrite) {
  auto plan = std::make_shared<FaultPlan>();
  auto folder = faultyDataFolder(dir_.path() / "faulty", plan);
  fill(*folder);
  const auto before = snapshot(*folder);
  // The import needs both sources, the store for the lists and the file for the packaging items,
  // and a failure in either has to end it.
  for (const FaultPoint point : {FaultPoint::StoreRead, FaultPoint::FileRead}) {
    SCOPED_TRACE(faultPointName(point));
    // Sets the counters back so that the writes made by fill() do not spoil the two checks for
    // zero writes.
    plan->resetCounts();
    plan->failAt(point, 1, /*sticky=*/true);
    EXPECT_THROW(importInto(*folder, R"({"recipes":[],"packagingItems":[]})"), StorageError);
    // Has to come before the snapshot, which reads the same store and would fail as well.
    plan->disarm();
    EXPECT_EQ(plan->calls(FaultPoint::StoreWrite), 0);
    EXPECT_EQ(plan->calls(FaultPoint::FileWrite), 0);
    EXPECT_EQ(snapshot(*folder), before);
    // Holds whether the backups folder is missing or just empty.
    EXPECT_TRUE(filesIn(folder->backupsPath()).empty());
  }
}

TEST(BackupMessages, ImportCompleteCountsTheReloadedListsAndNamesUnreadableOnes) {
  HomeLists lists;
  lists.recipes = {testing_support::recipe("r1", "Loaf"), testing_support::recipe("r2", "Buns")};
  lists.costCatalogItems = {defaultStarterItem()};
  // The counts come from the lists passed in, with the starter item counted like any other pantry
  // item. Unreadable lists are added at the end in the order given, each in its own brackets.
  EXPECT_EQ(importCompleteMessage(lists, {}),
            "✅ Import complete: 2 recipes, 1 pantry items, 0 packaging items, 0 sales events loaded");
  EXPECT_EQ(importCompleteMessage(HomeLists{}, {"recipes", "saleEvents"}),
            "✅ Import complete: 0 recipes, 0 pantry items, 0 packaging items, 0 sales events loaded"
            " (recipes could not be read) (saleEvents could not be read)");
  EXPECT_EQ(exportFailedMessage("disk full"), "❌ Export failed: disk full");
  EXPECT_EQ(shareFailedMessage("disk full"), "❌ Share failed: disk full");
}

}  // namespace
}  // namespace crumbwise
