// The record lists as rows: the upgrade of a folder in the older layout, change operations that
// write only their own rows, and a list change sharing one transaction with the caller's own rows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "raw_store.h"
#include "record_builders.h"
#include "records/record_json_writer.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/price_history_table.h"
#include "storage/recipe_service.h"
#include "storage/record_list.h"
#include "storage/sales_data_service.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"
#include "util/json.h"

namespace crumbwise {
namespace {

using testing_support::RawDb;
using testing_support::RowLog;
using testing_support::TempDir;

template <class Record>
std::vector<std::string> texts(const std::vector<Record>& records) {
  std::vector<std::string> out;
  for (const Record& r : records) out.push_back(dumpJson(r.toJson()));
  return out;
}

// Every row of the preferences table as key|kind|value, in key order.
std::vector<std::string> preferenceRows(const std::filesystem::path& file) {
  RawDb db(file, true);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db.get(), "SELECT key || '|' || kind || '|' || value FROM preferences ORDER BY key", -1, &stmt,
                     nullptr);
  std::vector<std::string> rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  return rows;
}

ino_t inodeOf(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::vector<std::filesystem::path> backupsOf(const std::filesystem::path& root, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  std::error_code none;
  for (const auto& entry : std::filesystem::directory_iterator(root / "backups", none)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

struct Loaded {
  std::vector<std::string> recipes, pantry, events;
  std::vector<std::string> log;
  bool operator==(const Loaded&) const = default;
};

Loaded loadAll(DataFolder& folder) {
  diag::Capture capture;
  Loaded loaded;
  loaded.recipes = texts(RecipeService(folder).loadRecipes());
  loaded.pantry = texts(CostCatalogService(folder).loadcostCatalogItems());
  loaded.events = texts(SalesDataService(folder).loadSalesEvents());
  loaded.log = capture.lines();
  return loaded;
}

class OldLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root());
    recipesText = writeRecordArray(std::vector<Recipe>{testing_support::recipe("r1", "Country Loaf"),
                                                       testing_support::recipe("r2", "Rye")});
    eventsText = writeRecordArray(std::vector<SaleEvent>{
        testing_support::saleEvent("e1", DateTime::local(2025, 3, 1),
                                   {testing_support::productLine("Loaf", "r1", 10, 8, 6.5)}),
        testing_support::saleEvent("e2", DateTime::local(2025, 4, 1))});
  }
  std::filesystem::path root() const { return dir.path() / "data"; }
  std::filesystem::path store() const { return root() / "preferences.sqlite3"; }

  TempDir dir;
  std::string recipesText, eventsText;
  // An integer purchase price: the pantry list does not read.
  const std::string pantryText = R"([{"id":"c1","name":"Flour","purchasePrice":4,"purchaseUnit":"kg"}])";
};

TEST_F(OldLayout, OpeningForWritingMovesEveryListThatReadsAfterAnExactCopy) {
  // Written by hand: white space between the records, which the rows do not keep.
  const std::string spacedEvents = "[ " + eventsText.substr(1, eventsText.size() - 2) + " ]";
  testing_support::writeOldLayoutStore(store(), {{"recipes", recipesText},
                                                 {"costCatalogItems", pantryText},
                                                 {"saleEvents", spacedEvents},
                                                 {"profit_mode", "Net"}});
  RawDb(store()).put("recipe_categories_v1", "stringList", R"(["Breads"])");
  const std::vector<std::string> before = preferenceRows(store());

  // A read-only open reads the older layout and writes nothing.
  Loaded readOnly;
  {
    DataFolder reader(root(), DataFolder::Access::ReadOnly);
    readOnly = loadAll(reader);
  }
  EXPECT_EQ(readOnly.recipes.size(), 2u);
  EXPECT_EQ(readOnly.events.size(), 2u);
  EXPECT_TRUE(readOnly.pantry.empty());
  ASSERT_EQ(readOnly.log.size(), 1u);
  EXPECT_EQ(readOnly.log[0].rfind("Error decoding cost catalog items from the preference store: ", 0), 0u);
  EXPECT_FALSE(RawDb(store(), true).hasTable("record_lists"));
  EXPECT_FALSE(std::filesystem::exists(root() / "backups"));

  diag::Capture capture;
  DataFolder folder(root());
  folder.preferences();
  const auto copies = backupsOf(root(), "before-upgrade-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].extension(), ".sqlite3");
  EXPECT_EQ(preferenceRows(copies[0]), before) << "the copy is the store as it was";
  EXPECT_FALSE(RawDb(copies[0], true).hasTable("record_lists"));
  EXPECT_TRUE(capture.lines().empty()) << "an upgrade that worked is quiet";

  // The lists that read are rows now; the one that does not stays under its key as it was, and so
  // does everything else.
  RawDb db(store(), true);
  EXPECT_EQ(db.single("SELECT group_concat(key, ',') FROM (SELECT key FROM preferences ORDER BY key)"),
            "costCatalogItems,profit_mode,recipe_categories_v1");
  EXPECT_EQ(db.single("SELECT value FROM preferences WHERE key = 'costCatalogItems'"), pantryText);
  EXPECT_EQ(db.single("SELECT group_concat(id, ',') FROM (SELECT id FROM sale_events ORDER BY position)"), "e1,e2");
  EXPECT_EQ(db.single("SELECT group_concat(id, ',') FROM (SELECT id FROM recipes ORDER BY position)"), "r1,r2");
  EXPECT_EQ(readStoredListValue(folder.preferences(), "saleEvents")->text, eventsText);
  EXPECT_EQ(readStoredListValue(folder.preferences(), "recipes")->text, recipesText);

  // Every list reads as before, the one that does not with the same message.
  EXPECT_EQ(loadAll(folder), readOnly);

  // Its next save keeps the unreadable text aside first, as before.
  CostCatalogService(folder).savecostCatalogItems({testing_support::pantryItem("c2", "Rye")});
  const auto kept = backupsOf(root(), "costCatalogItems-unreadable-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(testing_support::readText(kept[0]), pantryText);
  EXPECT_EQ(db.single("SELECT count(*) FROM preferences WHERE key = 'costCatalogItems'"), "0");
}

// The new file that takes the store's place holds every other table, row, index and setting as the
// old one did, whatever a table is called.
TEST_F(OldLayout, TheUpgradedFileKeepsEverythingElseAsItWas) {
  testing_support::writeOldLayoutStore(store(), {{"recipes", recipesText}, {"saleEvents", eventsText}});
  {
    RawDb db(store());
    db.exec(kCreatePriceHistoryTableSql);
    db.exec(kCreatePriceHistoryIndexSql);
    db.exec("INSERT INTO price_history VALUES (4, 'pantry', 'c1', '2025-03-01T09:00:00', 4.79, 227, 'g', 0.0211, 1)");
    db.exec(R"(CREATE TABLE "odd ""name"""(a, b))");
    db.exec(R"(INSERT INTO "odd ""name""" VALUES (x'00ff', NULL), (1.5, 'two'))");
    db.exec("PRAGMA user_version=7");
  }
  const ino_t old = inodeOf(store());
  DataFolder folder(root());
  folder.preferences();
  EXPECT_NE(inodeOf(store()), old) << "a new file";

  RawDb db(store(), true);
  EXPECT_EQ(db.single("SELECT group_concat(id, ',') FROM (SELECT id FROM sale_events ORDER BY position)"), "e1,e2");
  EXPECT_EQ(db.single("SELECT position || ' ' || kind || ' ' || item_id || ' ' || date || ' ' || purchase_price || ' ' || "
                      "quantity || ' ' || unit || ' ' || cost_per_unit || ' ' || as_found FROM price_history"),
            "4 pantry c1 2025-03-01T09:00:00 4.79 227.0 g 0.0211 1");
  EXPECT_EQ(db.single(R"(SELECT group_concat(quote(a) || ':' || quote(b), ',') FROM "odd ""name""")"),
            "X'00FF':NULL,1.5:'two'");
  EXPECT_EQ(db.single("PRAGMA user_version"), "7");
  EXPECT_EQ(db.single("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                      "('price_history_by_item', 'sale_events_by_id', 'recipes_by_id', 'cost_catalog_items_by_id')"),
            "4");
  EXPECT_EQ(db.single("SELECT stored || ',' || changes FROM record_lists WHERE name = 'saleEvents'"), "1,1");
  EXPECT_EQ(db.single("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(db.single("PRAGMA integrity_check"), "ok");
  EXPECT_FALSE(std::filesystem::exists(folder.replacementStorePath()));

  // The copy is the old file, whole by itself.
  const auto copies = backupsOf(root(), "before-upgrade-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(inodeOf(copies[0]), old);
  EXPECT_FALSE(std::filesystem::exists(copies[0].string() + "-wal"));
  RawDb copy(copies[0], true);
  EXPECT_EQ(copy.single("PRAGMA journal_mode"), "delete");
  EXPECT_EQ(copy.single("SELECT value FROM preferences WHERE key = 'saleEvents'"), eventsText);
  EXPECT_EQ(copy.single("SELECT count(*) FROM price_history"), "1");
}

// An upgrade killed after the store got its second name in backups/ but before the new file took its
// place: the next one finishes it with that copy, and makes no other.
TEST_F(OldLayout, AnUpgradeCutShortAfterKeepingTheCopyIsFinishedWithIt) {
  testing_support::writeOldLayoutStore(store(), {{"recipes", recipesText}, {"saleEvents", eventsText}});
  const std::vector<std::string> before = preferenceRows(store());
  std::filesystem::create_directories(root() / "backups");
  const auto copy = root() / "backups" / "before-upgrade-20260101-090000.sqlite3";
  std::filesystem::create_hard_link(store(), copy);
  testing_support::writeText(root() / "preferences.sqlite3.new", "half a file");

  DataFolder folder(root());
  EXPECT_EQ(readStoredListValue(folder.preferences(), "saleEvents")->text, eventsText);
  EXPECT_EQ(RawDb(store(), true).single("SELECT count(*) FROM preferences"), "0");
  EXPECT_EQ(backupsOf(root(), "before-upgrade-"), std::vector<std::filesystem::path>{copy});
  EXPECT_EQ(preferenceRows(copy), before);
  EXPECT_EQ(std::filesystem::hard_link_count(copy), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder.replacementStorePath()));
}

// Nowhere to keep the copy (backups/ is a file): nothing moves, the store stays as it was and is
// read as before, and the failure is said.
TEST_F(OldLayout, AnUpgradeThatCannotKeepItsCopyChangesNothing) {
  testing_support::writeOldLayoutStore(store(), {{"recipes", recipesText}, {"saleEvents", eventsText}});
  const std::vector<std::string> before = preferenceRows(store());
  testing_support::writeText(root() / "backups", "not a folder");

  diag::Capture capture;
  DataFolder folder(root());
  EXPECT_EQ(texts(SalesDataService(folder).loadSalesEvents()).size(), 2u);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].rfind("⚠️ The stored lists could not be moved to one row per record: ", 0), 0u)
      << capture.lines()[0];
  EXPECT_EQ(preferenceRows(store()), before);
  EXPECT_FALSE(RawDb(store(), true).hasTable("record_lists"));
  EXPECT_EQ(RawDb(store(), true).single("PRAGMA journal_mode"), "wal");
  EXPECT_FALSE(std::filesystem::exists(folder.replacementStorePath()));
}

// Another connection reading the store when it is opened for writing keeps its file: the lists then
// move within it, after an exact copy, and the reader sees them there.
TEST_F(OldLayout, AStoreOpenElsewhereIsUpgradedInPlace) {
  testing_support::writeOldLayoutStore(store(), {{"recipes", recipesText}, {"saleEvents", eventsText}});
  const std::vector<std::string> before = preferenceRows(store());
  RawDb reader(store(), true);
  ASSERT_EQ(reader.single("SELECT count(*) FROM preferences"), "2");
  const ino_t old = inodeOf(store());

  diag::Capture capture;
  DataFolder folder(root());
  folder.preferences();
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_EQ(reader.single("SELECT group_concat(id, ',') FROM (SELECT id FROM sale_events ORDER BY position)"), "e1,e2");
  EXPECT_EQ(reader.single("SELECT count(*) FROM preferences"), "0");
  EXPECT_EQ(inodeOf(store()), old) << "the same file";
  const auto copies = backupsOf(root(), "before-upgrade-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(preferenceRows(copies[0]), before);
  EXPECT_EQ(readStoredListValue(folder.preferences(), "saleEvents")->text, eventsText);
}

TEST_F(OldLayout, AValueUnderAListKeyAtALaterOpenIsItsNewestValue) {
  {
    DataFolder folder(root());
    SalesDataService(folder).saveSalesEvents({testing_support::saleEvent("old", DateTime::local(2024, 1, 1))});
  }
  // An older build (or a hand) writes the list under its key again.
  RawDb(store()).put("saleEvents", "string", eventsText);
  {
    DataFolder reader(root(), DataFolder::Access::ReadOnly);
    EXPECT_EQ(texts(SalesDataService(reader).loadSalesEvents()).size(), 2u);
  }
  EXPECT_EQ(RawDb(store(), true).single("SELECT count(*) FROM preferences WHERE key = 'saleEvents'"), "1");

  DataFolder folder(root());
  EXPECT_EQ(readStoredListValue(folder.preferences(), "saleEvents")->text, eventsText);
  EXPECT_EQ(RawDb(store(), true).single("SELECT count(*) FROM preferences WHERE key = 'saleEvents'"), "0");
  EXPECT_EQ(backupsOf(root(), "before-upgrade-").size(), 1u);

  // One that does not read is left there, as it is, over the rows.
  RawDb(store()).put("saleEvents", "string", "not json");
  DataFolder again(root());
  EXPECT_TRUE(SalesDataService(again).loadSalesEvents().empty());
  EXPECT_EQ(RawDb(store(), true).single("SELECT value FROM preferences WHERE key = 'saleEvents'"), "not json");
  EXPECT_EQ(backupsOf(root(), "before-upgrade-").size(), 1u) << "nothing moved, nothing copied";
}

TEST(RecordRows, EachChangeWritesOnlyItsRowsWhenTheListIsAsStored) {
  TempDir dir;
  const std::vector<SaleEvent> stored = {testing_support::saleEvent("a", DateTime::local(2025, 1, 1)),
                                         testing_support::saleEvent("b", DateTime::local(2025, 2, 1)),
                                         testing_support::saleEvent("a", DateTime::local(2025, 3, 1)),
                                         testing_support::saleEvent("c", DateTime::local(2025, 4, 1))};
  const auto put = [](std::vector<SaleEvent> list, const SaleEvent& e) {
    auto it = std::find_if(list.begin(), list.end(), [&](const SaleEvent& x) { return x.id == e.id; });
    if (it != list.end()) {
      *it = e;
    } else {
      list.push_back(e);
    }
    return list;
  };
  const auto without = [](std::vector<SaleEvent> list, const std::string& id) {
    std::erase_if(list, [&](const SaleEvent& e) { return e.id == id; });
    return list;
  };
  SaleEvent renamed = stored[1];
  renamed.name = "Renamed";
  SaleEvent repeated = stored[0];
  repeated.name = "Renamed";
  const SaleEvent added = testing_support::saleEvent("d", DateTime::local(2025, 5, 1));
  struct Case {
    const char* what;
    std::vector<SaleEvent> after;
    RecordChange change;
    std::vector<std::string> rows;
  };
  const std::string wholeList = "whole list";
  const std::vector<Case> cases = {
      {"an edit", put(stored, renamed), {RecordChange::Kind::Put, "b", true}, {"sale_events UPDATE"}},
      {"an insert", put(stored, added), {RecordChange::Kind::Put, "d", true}, {"sale_events INSERT"}},
      {"a removal", without(stored, "c"), {RecordChange::Kind::Remove, "c", true}, {"sale_events DELETE"}},
      {"a removal of two with one id",
       without(stored, "a"),
       {RecordChange::Kind::Remove, "a", true},
       {"sale_events DELETE", "sale_events DELETE"}},
      // Which of two is "the first" depends on the list's order: the whole list is written.
      {"an edit of one of two with one id", put(stored, repeated), {RecordChange::Kind::Put, "a", true}, {wholeList}},
      // A change in memory that was not saved (a failed save) goes with the next one.
      {"an edit of a list that was not as stored", put(stored, renamed), {RecordChange::Kind::Put, "b", false},
       {wholeList}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto root = dir.path() / c.what;
    DataFolder folder(root);
    SalesDataService(folder).saveSalesEvents(stored);
    ASSERT_EQ(SalesDataService(folder).loadSalesEvents().size(), stored.size());
    RowLog log(folder.preferencesPath());
    SalesDataService(folder).saveSalesEvents(c.after, c.change);
    std::vector<std::string> expected = c.rows;
    if (c.rows.front() == wholeList) {
      expected.assign(stored.size(), "sale_events DELETE");
      expected.insert(expected.end(), c.after.size(), "sale_events INSERT");
    }
    EXPECT_EQ(log.take(), expected);
    // What is stored reads as the list in memory, in the same order.
    DataFolder fresh(root);
    EXPECT_EQ(texts(SalesDataService(fresh).loadSalesEvents()), texts(c.after));
  }
}

TEST(RecordRows, AStoreChangedByAnotherConnectionIsWrittenWhole) {
  TempDir dir;
  DataFolder folder(dir.path());
  RecipeService(folder).saveRecipes({testing_support::recipe("r1", "Loaf")});
  RecipeService(folder).loadRecipes();
  {
    DataFolder other(dir.path());
    RecipeService(other).saveRecipes({testing_support::recipe("r1", "Loaf"), testing_support::recipe("r2", "Rye")});
  }
  RowLog log(folder.preferencesPath());
  const std::vector<Recipe> after = {testing_support::recipe("r1", "Country Loaf")};
  RecipeService(folder).saveRecipes(after, RecordChange{RecordChange::Kind::Put, "r1", true});
  // The list this folder knew is no longer what is stored: the list in memory replaces it whole,
  // as a save of the whole list always did.
  EXPECT_EQ(log.take().size(), 3u);
  EXPECT_EQ(texts(RecipeService(folder).loadRecipes()), texts(after));
}

TEST(RecordRows, AListChangeAndTheCallersRowsShareOneTransaction) {
  TempDir dir;
  DataFolder folder(dir.path());
  const std::vector<CostCatalogItem> pantry = {testing_support::pantryItem("c1", "Flour", 5.0)};
  CostCatalogService(folder).savecostCatalogItems(pantry);
  CostCatalogService(folder).loadcostCatalogItems();
  folder.preferences().transact([](PreferenceStore::Transaction& t) {
    t.execute("CREATE TABLE caller_rows(item TEXT NOT NULL, price REAL NOT NULL)", {});
  });
  const auto record = [](double price, bool fail) {
    return [price, fail](PreferenceStore::Transaction& t) {
      t.execute("INSERT INTO caller_rows(item, price) VALUES (?1, ?2)", {std::string("c1"), price});
      if (fail) throw std::runtime_error("the caller's own write failed");
    };
  };
  const std::vector<CostCatalogItem> dearer = {testing_support::pantryItem("c1", "Flour", 6.0)};
  const RecordChange change{RecordChange::Kind::Put, "c1", true};

  EXPECT_THROW(CostCatalogService(folder).savecostCatalogItems(dearer, change, record(6.0, true)),
               std::runtime_error);
  RawDb db(folder.preferencesPath(), true);
  EXPECT_EQ(db.single("SELECT count(*) FROM caller_rows"), "0");
  EXPECT_EQ(texts(CostCatalogService(folder).loadcostCatalogItems()), texts(pantry));

  CostCatalogService(folder).savecostCatalogItems(dearer, change, record(6.0, false));
  EXPECT_EQ(db.single("SELECT price FROM caller_rows"), "6.0");
  EXPECT_EQ(texts(CostCatalogService(folder).loadcostCatalogItems()), texts(dearer));
}

TEST(RecordRows, AReplacedRecordKeepsItsPlaceAndNewOnesGoLast) {
  TempDir dir;
  DataFolder folder(dir.path());
  PreferenceStore& store = folder.preferences();
  store.transact([](PreferenceStore::Transaction& t) {
    t.clearList("recipes");
    for (const char* id : {"a", "b", "c"}) t.appendRecord("recipes", id, std::string("{\"id\":\"") + id + "\"}");
  });
  store.transact([](PreferenceStore::Transaction& t) {
    t.removeRecords("recipes", "c");
    t.putRecord("recipes", "a", R"({"id":"a","v":2})");
    t.putRecord("recipes", "d", R"({"id":"d"})");
  });
  EXPECT_EQ(readStoredListValue(store, "recipes")->text, R"([{"id":"a","v":2},{"id":"b"},{"id":"d"}])");
  // Dropped, a list is not stored at all; cleared, it is stored and empty.
  store.transact([](PreferenceStore::Transaction& t) { t.dropList("recipes"); });
  EXPECT_FALSE(readStoredListValue(store, "recipes"));
  store.transact([](PreferenceStore::Transaction& t) { t.clearList("recipes"); });
  EXPECT_EQ(readStoredListValue(store, "recipes")->text, "[]");
}

}  // namespace
}  // namespace crumbwise
