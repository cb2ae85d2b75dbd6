// Backups carry the price history under "priceHistory"; an import replaces it with the backup's, or
// keeps it, and either way records the imported prices that differ from the latest entries.
#include <gtest/gtest.h>

#include "backup/backup_check.h"
#include "backup/data_backup_util.h"
#include "backup/import_undo.h"
#include "folder_contents.h"
#include "pricing/price_history.h"
#include "record_builders.h"
#include "storage/cost_catalog_service.h"
#include "storage/packaging_service.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;

// Takes its argument by value, so marking the result leaves the caller's entry as it was.
PriceEntry found(PriceEntry e) {
  e.asFound = true;
  return e;
}

// Flour at 5.0 and a bag at 0.30 now, each with a history that ends at that price.
PriceHistory storedHistory() {
  PriceHistory h;
  // Entries run from oldest to newest: the last one is the latest price, which an import compares
  // with. Only the 4.0 entry is marked as found, so the two flour entries differ in that flag as
  // well as in price.
  h.pantry["flour"] = {found(priceEntryOf(pantryItem("flour", "Flour", 4.0), DateTime::local(2025, 1, 1, 9, 0))),
                       priceEntryOf(pantryItem("flour", "Flour", 5.0), DateTime::local(2025, 3, 1, 9, 0))};
  h.packaging["bag"] = {priceEntryOf(packagingItem("bag", "Bag", 0.3), DateTime::local(2025, 2, 1, 9, 0))};
  // An item deleted since.
  h.pantry["rye"] = {priceEntryOf(pantryItem("rye", "Rye", 3.0), DateTime::local(2024, 11, 5, 9, 0))};
  return h;
}

// Saves both items first and writes the history last, so whatever the saves put in the history is
// replaced and the folder holds exactly storedHistory(). The tests below compare against that
// value, so the order matters.
void fill(DataFolder& folder) {
  diag::Capture quiet;
  CostCatalogService(folder).savecostCatalogItems({pantryItem("flour", "Flour", 5.0)});
  PackagingService(folder).savePackagingItems({packagingItem("bag", "Bag", 0.3)});
  folder.preferences().transact([](PreferenceStore::Transaction& t) { replacePriceHistory(t, storedHistory()); });
}

std::string pantryJson(double flourPrice) {
  return dumpJson(Json::array({pantryItem("flour", "Flour", flourPrice).toJson(), pantryItem("oats", "Oats", 2.0).toJson()}));
}

TEST(BackupPriceHistory, AnExportCarriesTheHistory) {
  TempDir dir;
  DataFolder folder(dir.path());
  fill(folder);
  const Json backup = parseJson(DataBackupUtil(folder).exportDataAsJson());
  EXPECT_EQ(backup["priceHistory"], priceHistoryToJson(storedHistory()));
  // Index 0 is the older flour entry, the one passed through found(). This checks the flag by
  // name, which the comparison above would not do if both sides left it out.
  EXPECT_EQ(backup["priceHistory"]["pantry"]["flour"][0]["asFound"], Json(true));
}

TEST(BackupPriceHistory, AnImportReplacesTheHistoryOrKeepsItAndRecordsWhatDiffers) {
  // This history lacks the folder's bag and rye and has a box the folder lacks, so a merge of the
  // two would differ from either one alone.
  PriceHistory theirs;
  theirs.pantry["flour"] = {priceEntryOf(pantryItem("flour", "Flour", 6.0), DateTime::local(2024, 5, 1, 8, 0))};
  theirs.packaging["box"] = {priceEntryOf(packagingItem("box", "Box", 0.5), DateTime::local(2024, 5, 2, 8, 0))};
  const std::string theirsJson = dumpJson(priceHistoryToJson(theirs));
  struct Case {
    const char* what;
    std::string backup;
    PriceHistory kept;  // the history before the entries dated now
    // The entries dated now: item id -> cost per unit.
    std::map<std::string, double> pantryNow, packagingNow;
  };
  // The first case shows that prices are compared after the history is replaced: flour at 6.0
  // differs from the folder's 5.0 but agrees with the backup's latest entry, so nothing is added.
  // In the second, 5.5 differs from 6.0 and oats have no entry, so both are recorded. The third
  // case renames the bag at an unchanged 0.3 and expects no entry, since only the price counts.
  const std::vector<Case> cases = {
      {"with the key: theirs, and nothing more where the prices agree",
       R"({"costCatalogItems":[)" + pantryItem("flour", "Flour", 6.0).toJson().dump() + R"(],"priceHistory":)" +
           theirsJson + "}",
       theirs,
       {},
       {}},
      {"with the key: theirs, then the prices that differ from it",
       R"({"costCatalogItems":)" + pantryJson(5.5) + R"(,"priceHistory":)" + theirsJson + "}",
       theirs,
       {{"flour", 5.5}, {"oats", 2.0}},
       {}},
      {"without it: ours, and nothing more where the prices agree",
       R"({"costCatalogItems":[)" + pantryItem("flour", "Flour", 5.0).toJson().dump() +
           R"(],"packagingItems":[{"id":"bag","name":"Paper Bag","costPerUnit":0.3}]})",
       storedHistory(),
       {},
       {}},
      {"without it: ours, then the prices that differ from our latest",
       R"({"costCatalogItems":)" + pantryJson(5.5) + R"(,"packagingItems":[{"id":"bag","name":"Bag","costPerUnit":0.35}]})",
       storedHistory(),
       {{"flour", 5.5}, {"oats", 2.0}},
       {{"bag", 0.35}}},
      {"without it and without pantry or packaging: ours as it is", R"({"recipes":[]})", storedHistory(), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    DataFolder folder(dir.path());
    fill(folder);
    // Taken after fill() and just before the import. The entries built above have fixed earlier
    // dates, so an entry dated at or after this moment came from the import.
    const DateTime before = DateTime::now();
    {
      diag::Capture quiet;
      DataBackupUtil(folder).importDataFromJson(c.backup);
    }
    // The entries dated at the import come off the end of their items' lists.
    PriceHistory history = readPriceHistory(folder);
    std::map<std::string, double> pantryNow, packagingNow;
    for (auto* part : {&history.pantry, &history.packaging}) {
      auto& taken = part == &history.pantry ? pantryNow : packagingNow;
      for (auto it = part->begin(); it != part->end();) {
        std::vector<PriceEntry>& entries = it->second;
        // An entry dated exactly at that moment counts as new too, in case the clock has not moved
        // on since it was read.
        if (!entries.empty() && !entries.back().date.isBefore(before)) {
          taken[it->first] = entries.back().costPerUnit;
          // Takes off one entry at most per item. If an import recorded the same item twice, the
          // second would stay behind and fail the comparison with the kept history.
          entries.pop_back();
        }
        // An item whose sole entry was new, such as oats, is removed altogether, because the
        // expected history has no key for it. Erasing returns the next iterator, so the loop must
        // not advance it again.
        it = entries.empty() ? part->erase(it) : std::next(it);
      }
    }
    EXPECT_EQ(pantryNow, c.pantryNow);
    EXPECT_EQ(packagingNow, c.packagingNow);
    EXPECT_EQ(history, c.kept);
  }
}

TEST(BackupPriceHistory, AMalformedHistoryFailsNamingTheKeyAndChangesNothing) {
  TempDir dir;
  DataFolder folder(dir.path());
  fill(folder);
  const auto before = everything(folder.root());
  // The purchase price is a string where a number belongs, and it is the one field the expected
  // message complains about.
  const std::string badEntry = R"({"date":"2025-01-01","purchasePrice":"4","quantity":1.0,"unit":"kg","costPerUnit":4.0})";
  try {
    diag::Capture quiet;
    DataBackupUtil(folder).importDataFromJson(R"({"costCatalogItems":[],"priceHistory":{"pantry":{"flour":[)" + badEntry +
                                              "]}}}");
    ADD_FAILURE() << "imported";
  } catch (const BackupError& e) {
    // Entries are counted from 1 in the message, so the first element of the array is entry 1.
    EXPECT_EQ(std::string(e.what()), R"("priceHistory" pantry item "flour" entry 1: "purchasePrice" must be a number)");
  }
  EXPECT_EQ(everything(folder.root()), before);
  // A refused import leaves no backups folder either, so the failure comes before a safety copy is
  // kept.
  EXPECT_FALSE(std::filesystem::exists(folder.backupsPath()));
}

// The exact copy an import keeps holds the history too, and a restore puts it back row for row.
TEST(BackupPriceHistory, ARestorePutsTheHistoryBack) {
  TempDir dir;
  DataFolder folder(dir.path());
  fill(folder);
  const auto original = everything(folder.root());
  diag::Capture quiet;
  // An empty pantry object still counts as a history, so it replaces the stored one. The backup
  // brings no items, so no new entries follow.
  const auto result = DataBackupUtil(folder).importDataFromJson(R"({"priceHistory":{"pantry":{}}})");
  EXPECT_TRUE(readPriceHistory(folder).pantry.empty());
  // Shows that the import did change the folder; otherwise the equality after the restore would
  // prove nothing.
  EXPECT_NE(everything(folder.root()), original);
  restoreExactCopy(folder, result.safetyCopy);
  EXPECT_EQ(everything(folder.root()), original);
  EXPECT_EQ(readPriceHistory(folder), storedHistory());
}

}  // namespace
}  // namespace crumbwise
