/*
 * Pins down how price histories are looked up, listed, charted, recorded, stored and read back.
 * The first tests pass hand-built lists of entries, oldest first, to functions that need no
 * storage. The recording tests save items through the pantry and packaging services into a
 * temporary folder, then read the history back from that folder to see which saves added an entry.
 * Later ones break a write midway, open a folder without a history table, and compare the JSON
 * form. The last two cover generated data and the rules for typed prices.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "faulty_storage.h"
#include "generate/synthetic_data.h"
#include "generate/synthetic_folder.h"
#include "pantry/price_terms.h"
#include "pricing/price_history.h"
#include "raw_store.h"
#include "record_builders.h"
#include "storage/cost_catalog_service.h"
#include "storage/memory_preference_store.h"
#include "storage/packaging_service.h"
#include "storage/storage_error.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;

// With the quantity fixed at 1, the purchase price equals the cost per unit, so a test can name
// one number and still have an entry whose terms agree with each other.
PriceEntry entry(DateTime date, double costPerUnit, bool asFound = false) {
  PriceEntry e;
  e.date = date;
  e.purchasePrice = costPerUnit;
  e.quantity = 1.0;
  e.unit = "kg";
  e.costPerUnit = costPerUnit;
  e.asFound = asFound;
  return e;
}

// Goes with the form of savecostCatalogItems that takes the list plus the one record that changed;
// the id must be that of the changed item in the list.
RecordChange put(const std::string& id) { return RecordChange{RecordChange::Kind::Put, id, true}; }

// The lookup includes its bound: an entry counts from its own minute on. Before the first entry it
// falls back to that entry's price and says so through firstKnownPriceUsed, which is separate from
// asFound, a mark carried by the entry itself.
TEST(PriceOnDate, TheLatestEntryAtOrBeforeTheDateElseTheFirstKnown) {
  const std::vector<PriceEntry> entries = {entry(DateTime::local(2025, 1, 10, 9, 0), 1.0, /*asFound=*/true),
                                           entry(DateTime::local(2025, 3, 1, 12, 0), 1.2),
                                           entry(DateTime::local(2025, 6, 1, 8, 0), 1.5)};
  struct Case {
    const char* what;
    DateTime at;
    double cost;
    bool firstKnown;
    bool asFound;
  };
  // On March 1 the price is still 1.0 at 11:59 and becomes 1.2 at 12:00. The UTC row checks that
  // instants are compared, not clock readings: where local time is UTC-4, 12:00Z is 08:00, exactly
  // the last entry's time.
  const std::vector<Case> cases = {
      {"before the first entry", DateTime::local(2024, 12, 31), 1.0, true, true},
      {"at the as-found entry", DateTime::local(2025, 1, 10, 9, 0), 1.0, false, true},
      {"between the first two", DateTime::local(2025, 2, 15), 1.0, false, true},
      {"a minute before an entry", DateTime::local(2025, 3, 1, 11, 59), 1.0, false, true},
      {"on an entry's date", DateTime::local(2025, 3, 1, 12, 0), 1.2, false, false},
      {"between the last two", DateTime::local(2025, 5, 31, 23, 59), 1.2, false, false},
      {"after the last", DateTime::local(2026, 1, 1), 1.5, false, false},
      {"given in UTC", DateTime::parseIso("2025-06-01T12:00:00Z").value(), 1.5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto price = priceOn(entries, c.at);
    // The result is empty when there is no price at all, so this must stop the test before the
    // lines below dereference it.
    ASSERT_TRUE(price);
    EXPECT_EQ(price->entry.costPerUnit, c.cost);
    EXPECT_EQ(price->firstKnownPriceUsed, c.firstKnown);
    EXPECT_EQ(price->entry.asFound, c.asFound);
  }
  // The first-known fallback needs at least one entry; an empty history gives no price instead of
  // a made-up one.
  EXPECT_FALSE(priceOn({}, DateTime::local(2025, 1, 1)));
  EXPECT_EQ(firstKnownPriceNote(DateTime::local(2024, 12, 31)),
            "no price known on Dec 31, 2024; the first known price is used");
}

TEST(PriceHistoryRows, NewestFirstWithTheChangeAgainstTheOneBefore) {
  // The input runs oldest first while the rows come back newest first, so costs and changes below
  // read in the reverse of this order.
  const std::vector<PriceEntry> entries = {entry(DateTime::local(2025, 1, 1), 0.0), entry(DateTime::local(2025, 2, 1), 2.0),
                                           entry(DateTime::local(2025, 3, 1), 2.5), entry(DateTime::local(2025, 4, 1), 2.0)};
  const auto rows = priceHistoryRows(entries);
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<double> costs = {2.0, 2.5, 2.0, 0.0};
  // A change is the difference divided by the older cost: (2.0 - 2.5) / 2.5 = -0.2 and (2.5 - 2.0)
  // / 2.0 = 0.25. The comparison is exact, so the form of the sum matters: 2.0 / 2.5 - 1 rounds to
  // a slightly different double. The step from 0 to 2.0 has no ratio.
  const std::vector<std::optional<double>> changes = {-0.2, 0.25, std::nullopt, std::nullopt};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].entry.costPerUnit, costs[i]);
    EXPECT_EQ(rows[i].change, changes[i]) << "none after a cost of 0 and for the first";
  }
}

// The line holds each price until the next: a step before every change, and a last point now.
TEST(PriceHistoryChart, StepsThatHoldEachPriceUntilTheNext) {
  const DateTime jan = DateTime::local(2025, 1, 1), mar = DateTime::local(2025, 3, 1), jun = DateTime::local(2025, 6, 1);
  const std::vector<PriceEntry> entries = {entry(jan, 0.004), entry(mar, 0.004), entry(jun, 0.005)};
  const DateTime now = DateTime::local(2025, 9, 1);
  const auto points = priceStepPoints(entries, now);
  // March repeats January's cost and so gets a single point. June changes it and gets two on the
  // same date, the old cost first and then the new, which draws the vertical step. The last point
  // carries 0.005 on to now.
  const std::vector<std::pair<DateTime, double>> expected = {
      {jan, 0.004}, {mar, 0.004}, {jun, 0.004}, {jun, 0.005}, {now, 0.005}};
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].date, expected[i].first) << i;
    EXPECT_EQ(points[i].costPerUnit, expected[i].second) << i;
  }
  EXPECT_TRUE(priceStepPoints({}, now).empty());
  // With now equal to the last entry's date, the closing point would only repeat it; the five
  // points above become four.
  EXPECT_EQ(priceStepPoints(entries, jun).size(), 4u) << "no point after the last when now is not later";

  const struct {
    std::vector<double> costs;
    double bottomAtMost, topAtLeast;
    int decimals;
  } axes[] = {
      {{0.004, 0.005}, 0.004, 0.005, 4},   // tenths of a cent per gram
      {{2.0, 3.0}, 2.0, 3.0, 2},            // dollars
      {{0.25, 0.25}, 0.25, 0.25, 2},        // a flat line gets room either side
      {{0.0, 0.0}, 0.0, 0.0, 2},
  };
  for (const auto& a : axes) {
    std::vector<PricePoint> line;
    // The axis is checked on costs alone, so the points can share one date.
    for (double cost : a.costs) line.push_back({jan, cost});
    const PriceAxis axis = priceAxis(line);
    // The bottom must lie strictly below the lowest cost, but never below 0. When the lowest cost
    // is 0 both can't hold, so the tiny allowance lets a bottom of exactly 0 pass, as 0 < 1e-12.
    EXPECT_LT(axis.bottom, a.bottomAtMost + (a.bottomAtMost == 0 ? 1e-12 : 0)) << a.costs.front();
    EXPECT_GE(axis.bottom, 0.0);
    // Strictly above, so that even a line lying flat at 0 gets an axis with some height.
    EXPECT_GT(axis.top, a.topAtLeast) << a.costs.front();
    EXPECT_EQ(axis.decimals, a.decimals) << a.costs.front();
  }
  // The terms agree at first, 5.00 / 2000 = 0.0025 per gram. The later change of quantity leaves
  // costPerUnit as it was, which does not matter here because the text is made from price,
  // quantity and unit.
  PriceEntry butter = entry(jan, 0.0025);
  butter.purchasePrice = 5.0;
  butter.quantity = 2000.0;
  butter.unit = "g";
  EXPECT_EQ(purchaseTermsText(PricedItemKind::Pantry, butter), "$5.00 for 2000 g");
  butter.quantity = 2.5;
  EXPECT_EQ(purchaseTermsText(PricedItemKind::Pantry, butter), "$5.00 for 2.5 g");
  // The same entry gives no text when read as packaging, which is priced by a cost per unit
  // without purchase terms.
  EXPECT_EQ(purchaseTermsText(PricedItemKind::Packaging, butter), "");
}

// Saves through the services record an entry exactly when a price changes, in the same transaction.
TEST(PriceHistoryRecording, ASaveRecordsAnEntryOnlyWhenAPriceChanges) {
  TempDir dir;
  DataFolder folder(dir.path());
  diag::Capture quiet;
  CostCatalogService pantry(folder);
  PackagingService packaging(folder);
  // Reads the folder afresh on each call, so the checks see what was stored and not a copy held by
  // a service. Indexing an id that has no entries gives an empty list.
  const auto pantryEntries = [&](const std::string& id) { return readPriceHistory(folder).pantry[id]; };
  const auto packagingEntries = [&](const std::string& id) { return readPriceHistory(folder).packaging[id]; };

  struct Step {
    const char* what;
    std::vector<CostCatalogItem> items;
    bool wholeList;
    std::size_t flourEntries;
  };
  // Each variant differs from the one before in a single respect: name, price, quantity, then
  // unit. That way a new entry can be put down to that one change.
  CostCatalogItem renamed = pantryItem("flour", "Strong Flour", 5.0);
  CostCatalogItem dearer = pantryItem("flour", "Strong Flour", 5.5);
  CostCatalogItem bigger = pantryItem("flour", "Strong Flour", 5.5, "kg", 2.0);
  CostCatalogItem inGrams = pantryItem("flour", "Strong Flour", 5.5, "g", 2000.0);
  // The steps build on each other and must run in this order, as flourEntries is the running
  // total. The last goes from 2 kg to 2000 g, the same amount for the same money, yet the cost per
  // unit moves from 2.75 to 0.00275 and so an entry is due.
  const std::vector<Step> steps = {
      {"the first save", {pantryItem("flour", "Flour", 5.0)}, true, 1},
      {"a new name only", {renamed}, false, 1},
      {"the same list saved whole", {renamed}, true, 1},
      {"a new price", {dearer}, false, 2},
      {"a new quantity", {bigger}, false, 3},
      {"a new unit giving another cost per unit", {inGrams}, false, 4},
  };
  // Taken before the first save, so that each recorded date can be held between this moment and
  // the time of the check.
  const DateTime before = DateTime::now();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.wholeList) {
      pantry.savecostCatalogItems(step.items);
    } else {
      pantry.savecostCatalogItems(step.items, put("flour"));
    }
    const auto entries = pantryEntries("flour");
    ASSERT_EQ(entries.size(), step.flourEntries);
    const PriceEntry& last = entries.back();
    // The moment of the save can't be known in advance, so the entry's own date is put into the
    // expected one; this compares the terms, and the next two lines check the date.
    EXPECT_EQ(last, priceEntryOf(step.items[0], last.date)) << "the terms and cost per unit saved";
    EXPECT_FALSE(last.date.isBefore(before));
    EXPECT_FALSE(last.date.isAfter(DateTime::now()));
    EXPECT_FALSE(last.asFound);
  }
  EXPECT_EQ(pantryEntries("flour").back().unit, "g");
  // 5.5 for 2000 g is 0.00275 per gram; had the unit changed without the cost being worked out
  // again, 2.75 would still stand here.
  EXPECT_EQ(pantryEntries("flour").back().costPerUnit, 5.5 / 2000.0);

  packaging.savePackagingItems({packagingItem("bag", "Bag", 0.25)});
  packaging.savePackagingItems({packagingItem("bag", "Paper Bag", 0.25)});
  EXPECT_EQ(packagingEntries("bag").size(), 1u) << "a new name records nothing";
  // One save both changes a price and adds an item: bag gets its second entry and tin its first,
  // each judged against its own earlier state.
  packaging.savePackagingItems({packagingItem("bag", "Paper Bag", 0.3), packagingItem("tin", "Tin", 1.5)});
  const auto bag = packagingEntries("bag");
  ASSERT_EQ(bag.size(), 2u);
  EXPECT_EQ(bag[0].costPerUnit, 0.25);
  EXPECT_EQ(bag[1].costPerUnit, 0.3);
  EXPECT_EQ(packagingEntries("tin").size(), 1u);
  // A new service has to load the list from the folder, so this shows the item itself was saved
  // along with its entry.
  EXPECT_EQ(PackagingService(folder).loadPackagingItems()[0].costPerUnit, 0.3);
  // A packaging save touches both a file and the store. Neither the pending file nor the pending
  // key may remain afterwards, since either would mark a change still under way.
  EXPECT_FALSE(std::filesystem::exists(folder.pendingPackagingPath()));
  EXPECT_FALSE(folder.preferences().getString(DataFolder::kPendingFileChangeKey)) << "the change was finished";
}

TEST(PriceHistoryRecording, AFailedSaveRecordsNothing) {
  {
    SCOPED_TRACE("pantry, the store refusing writes");
    auto store = std::make_unique<MemoryPreferenceStore>();
    // The folder takes over the store, so this plain pointer is kept to switch failures on later;
    // it may be used only while the folder lives.
    MemoryPreferenceStore* memory = store.get();
    TempDir dir;
    DataFolder folder(dir.path(), std::move(store));
    diag::Capture quiet;
    CostCatalogService(folder).savecostCatalogItems({pantryItem("flour", "Flour", 5.0)});
    const PriceHistory before = readPriceHistory(folder);
    // Set after the first save and the reading of before, so that the save at 6.0 is the one that
    // meets the failure.
    memory->failWrites("disk full");
    EXPECT_THROW(CostCatalogService(folder).savecostCatalogItems({pantryItem("flour", "Flour", 6.0)}, put("flour")),
                 StorageError);
    memory->failWrites(std::nullopt);
    EXPECT_EQ(readPriceHistory(folder), before);
    EXPECT_EQ(CostCatalogService(folder).loadcostCatalogItems()[0].purchasePrice, 5.0);
  }
  // Packaging: the file and the entry change as one unit, whichever write fails.
  for (const FaultPoint point : {FaultPoint::StoreWrite, FaultPoint::StoreCommit, FaultPoint::FileWrite}) {
    SCOPED_TRACE(faultPointName(point));
    TempDir dir;
    {
      // Seeded through an ordinary folder in a scope of its own, which is closed before the file
      // is read and the faulty folder opens.
      DataFolder seed(dir.path());
      PackagingService(seed).savePackagingItems({packagingItem("bag", "Bag", 0.25)});
    }
    const std::string file = readText(dir.path() / "packaging_items.json");
    auto plan = std::make_shared<FaultPlan>();
    // The plan is still unarmed here, so opening the folder and reading the history succeed.
    // Arming it any earlier could spend the fault on a write made by the opening.
    auto folder = faultyDataFolder(dir.path(), plan);
    const PriceHistory before = readPriceHistory(*folder);
    plan->failAt(point, 1);
    EXPECT_THROW(PackagingService(*folder).savePackagingItems({packagingItem("bag", "Bag", 0.3)}), StorageError);
    // Shows that the planned fault was really reached, so the exception above can't have come from
    // some other cause.
    EXPECT_EQ(plan->fired(), 1);
    plan->disarm();
    // Opened anew without faults, to see what the next start would find: the old entries and the
    // file's old text, whichever of the writes was refused.
    DataFolder reopened(dir.path());
    EXPECT_EQ(readPriceHistory(reopened), before);
    EXPECT_EQ(readText(dir.path() / "packaging_items.json"), file);
  }
}

TEST(PriceHistory, ADeletedItemKeepsItsHistory) {
  TempDir dir;
  DataFolder folder(dir.path());
  diag::Capture quiet;
  CostCatalogService pantry(folder);
  pantry.savecostCatalogItems({pantryItem("flour", "Flour", 5.0), pantryItem("rye", "Rye", 3.0)});
  pantry.savecostCatalogItems({pantryItem("flour", "Flour", 5.0), pantryItem("rye", "Rye", 3.5)}, put("rye"));
  // Removing an item adds no entry and drops none, so rye keeps just the two from its prices 3.0
  // and 3.5.
  pantry.savecostCatalogItems({pantryItem("flour", "Flour", 5.0)}, RecordChange{RecordChange::Kind::Remove, "rye", true});
  PackagingService(folder).savePackagingItems({packagingItem("bag", "Bag", 0.25)});
  // Saving an empty list deletes the bag; its single entry is still expected below.
  PackagingService(folder).savePackagingItems({});

  const PriceHistory history = readPriceHistory(folder);
  const auto& rye = history.entriesOf(PricedItemKind::Pantry, "rye");
  ASSERT_EQ(rye.size(), 2u);
  EXPECT_EQ(priceOn(rye, DateTime::now())->entry.purchasePrice, 3.5);
  EXPECT_EQ(history.entriesOf(PricedItemKind::Packaging, "bag").size(), 1u);
  // The id exists among the packaging only. Asking for it in the pantry gives an empty list, so
  // callers need not check for the id first.
  EXPECT_TRUE(history.entriesOf(PricedItemKind::Pantry, "bag").empty()) << "pantry and packaging apart";
}

// A folder written by a build without price history: its items get one entry each, marked as found,
// at the first open for writing and never again; reading opens write nothing.
TEST(PriceHistoryStart, ItemsFoundAtTheFirstOpenGetOneEntryMarkedAsFound) {
  TempDir dir;
  const std::vector<CostCatalogItem> items = {pantryItem("flour", "Flour", 5.0), defaultStarterItem()};
  {
    DataFolder older(dir.path());
    diag::Capture quiet;
    CostCatalogService(older).savecostCatalogItems(items);
    PackagingService(older).savePackagingItems({packagingItem("bag", "Bag", 0.25)});
  }
  // Saving has already recorded entries, so the table is dropped to leave the items in place
  // without a history. The scope above has closed the folder by then.
  RawDb(dir.path() / "preferences.sqlite3").exec("DROP TABLE price_history");

  {
    // With no table to read, a read-only folder reports an empty history instead of failing or
    // creating the table.
    DataFolder reader(dir.path(), DataFolder::Access::ReadOnly);
    EXPECT_EQ(readPriceHistory(reader), PriceHistory{});
  }
  EXPECT_FALSE(RawDb(dir.path() / "preferences.sqlite3", true).hasTable("price_history")) << "a read wrote nothing";

  const DateTime before = DateTime::now();
  PriceHistory started;
  {
    diag::Capture capture;
    DataFolder folder(dir.path());
    started = readPriceHistory(folder);
    // Starting the history is a normal part of opening and must not write a diagnostic line.
    EXPECT_TRUE(capture.lines().empty());
  }
  // Two pantry entries lists are due, as the starter item is given one just like flour.
  ASSERT_EQ(started.pantry.size(), 2u);
  ASSERT_EQ(started.packaging.size(), 1u);
  // Using at(0) makes a missing entry throw, where plain indexing into an empty list would be
  // undefined.
  const PriceEntry& flour = started.pantry["flour"].at(0);
  EXPECT_TRUE(flour.asFound);
  EXPECT_FALSE(flour.date.isBefore(before));
  // priceEntryOf builds an ordinary entry, so the mark is set by hand; all else must match what a
  // save would have recorded.
  PriceEntry expected = priceEntryOf(items[0], flour.date);
  expected.asFound = true;
  EXPECT_EQ(flour, expected);
  EXPECT_TRUE(started.pantry[kStarterItemId].at(0).asFound);
  EXPECT_TRUE(started.packaging["bag"].at(0).asFound);
  EXPECT_EQ(started.packaging["bag"].at(0).costPerUnit, 0.25);

  // The comparison takes in the dates, so a second opening that replaced the entries with new ones
  // would fail as surely as one that added to them.
  DataFolder again(dir.path());
  EXPECT_EQ(readPriceHistory(again), started) << "once per folder";
}

TEST(PriceHistoryJson, ABackupsFormReadsBackAndNamesWhatIsWrong) {
  PriceHistory history;
  history.pantry["flour"] = {entry(DateTime::local(2025, 1, 10, 9, 0), 1.0, true), entry(DateTime::local(2025, 3, 1, 12, 0), 1.25)};
  history.packaging["bag"] = {priceEntryOf(packagingItem("bag", "Bag", 0.25), DateTime::local(2025, 2, 1, 8, 30))};
  const Json json = priceHistoryToJson(history);
  // The text fixes the form of a backup: asFound is written only when true, packaging entries
  // leave out price, quantity and unit, and dates are local times without a zone.
  EXPECT_EQ(dumpJson(json),
            R"({"pantry":{"flour":[{"date":"2025-01-10T09:00:00.000","purchasePrice":1.0,"quantity":1.0,"unit":"kg",)"
            R"("costPerUnit":1.0,"asFound":true},{"date":"2025-03-01T12:00:00.000","purchasePrice":1.25,"quantity":1.0,)"
            R"("unit":"kg","costPerUnit":1.25}]},"packaging":{"bag":[{"date":"2025-02-01T08:30:00.000","costPerUnit":0.25}]}})");
  EXPECT_EQ(priceHistoryFromJson(json), history);
  // Out of order in the file, in order once read.
  Json reversed = json;
  // Reading sorts by date, so the lookup and the rows can rely on oldest first whatever the order
  // in the file.
  std::reverse(reversed["pantry"]["flour"].begin(), reversed["pantry"]["flour"].end());
  EXPECT_EQ(priceHistoryFromJson(reversed), history);
  // A part that is absent counts as empty, unlike one of the wrong type, which the cases below
  // refuse.
  EXPECT_EQ(priceHistoryFromJson(parseJson(R"({"pantry":{}})")), PriceHistory{});

  // A message leads from the part to the item id, the entry and the field. Entries are numbered
  // from 1, so the bad cost in the second element of "b" is reported as entry 2.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"([])", R"(must be an object with "pantry" and "packaging")"},
      {R"({"pantry":[]})", "the pantry part must be an object of item ids and their entries"},
      {R"({"packaging":{"bag":{}}})", R"(packaging item "bag" must have a list of entries)"},
      {R"({"packaging":{"bag":[7]}})", R"(packaging item "bag" entry 1: not a JSON object)"},
      {R"({"pantry":{"f":[{"date":"soon","purchasePrice":1.0,"quantity":1.0,"unit":"kg","costPerUnit":1.0}]}})",
       R"(pantry item "f" entry 1: "date" must be an ISO-8601 date-time)"},
      {R"({"pantry":{"f":[{"date":"2025-01-01","quantity":1.0,"unit":"kg","costPerUnit":1.0}]}})",
       R"(pantry item "f" entry 1: "purchasePrice" must be a number)"},
      {R"({"pantry":{"f":[{"date":"2025-01-01","purchasePrice":1.0,"quantity":1.0,"unit":2,"costPerUnit":1.0}]}})",
       R"(pantry item "f" entry 1: "unit" must be a text)"},
      {R"({"packaging":{"b":[{"date":"2025-01-01","costPerUnit":0.5},{"date":"2025-01-02","costPerUnit":"x"}]}})",
       R"(packaging item "b" entry 2: "costPerUnit" must be a number)"},
      {R"({"packaging":{"b":[{"date":"2025-01-01","costPerUnit":0.5,"asFound":"yes"}]}})",
       R"(packaging item "b" entry 1: "asFound" must be true or false)"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      priceHistoryFromJson(parseJson(text));
      // Reached only when bad input was accepted, as a RecordError would have left the block
      // before this line.
      ADD_FAILURE() << "read";
    } catch (const RecordError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

// A year of history for every generated item: a first price a year before the last day, a few rises
// on days of their own, ending at the item's price; written with the rest as one unit.
TEST(PriceHistoryGenerated, AYearOfRisesEndingAtEachItemsPrice) {
  const SyntheticData data = generateSyntheticData(20, 11);
  EXPECT_EQ(data.priceHistory, generateSyntheticData(20, 11).priceHistory) << "the same seed, the same history";
  ASSERT_EQ(data.priceHistory.pantry.size(), data.pantry.size());
  ASSERT_EQ(data.priceHistory.packaging.size(), data.packaging.size());
  std::size_t rose = 0;
  // A failed ASSERT leaves only this lambda, so the loops below go on to the next item. It also
  // adds to rose, which is counted over pantry and packaging together.
  const auto check = [&](const std::vector<PriceEntry>& entries, const PriceEntry& now) {
    ASSERT_FALSE(entries.empty());
    ASSERT_LE(entries.size(), 4u);
    EXPECT_EQ(entries.back().costPerUnit, now.costPerUnit);
    EXPECT_EQ(entries.back().purchasePrice, now.purchasePrice);
    // Dates are compared in microseconds, and a day is 86,400,000,000 of them; the LL keeps the
    // product from overflowing a 32-bit int.
    const std::int64_t day = 24LL * 3600 * 1000000;
    const std::int64_t span = entries.back().date.micros() - entries.front().date.micros();
    if (entries.size() > 1) {
      ++rose;
      EXPECT_GT(span, 0);
    }
    EXPECT_LE(span, 366 * day);
    for (std::size_t i = 1; i < entries.size(); ++i) {
      EXPECT_TRUE(entries[i - 1].date.isBefore(entries[i].date));
      // Equal neighbours pass; only a fall in cost fails.
      EXPECT_LE(entries[i - 1].costPerUnit, entries[i].costPerUnit) << "prices rise";
    }
  };
  for (const CostCatalogItem& item : data.pantry) {
    SCOPED_TRACE(item.name);
    // The empty date is a filler, since check reads just the two price fields of the item's
    // present terms.
    check(data.priceHistory.entriesOf(PricedItemKind::Pantry, item.id), priceEntryOf(item, DateTime()));
  }
  for (const PackagingItem& item : data.packaging) {
    SCOPED_TRACE(item.name);
    check(data.priceHistory.entriesOf(PricedItemKind::Packaging, item.id), priceEntryOf(item, DateTime()));
  }
  // Doubling the count avoids integer division. Half is enough: of 13 items, 7 would pass (14 >=
  // 13) and 6 would not (12 < 13).
  EXPECT_GE(rose * 2, data.pantry.size() + data.packaging.size()) << "most items rose";

  TempDir dir;
  DataFolder folder(dir.path());
  fillEmptyDataFolder(folder, data);
  // Equality also shows that filling the folder records no entries of its own on top of the
  // generated ones.
  EXPECT_EQ(readPriceHistory(folder), data.priceHistory);
}

TEST(PriceTerms, ANewPriceIsCheckedAndWorkedOutAsThePantryFormsDo) {
  const CostCatalogItem flour = pantryItem("flour", "Flour", 5.0, "kg", 1.0);
  struct Case {
    std::string price, quantity;
    std::optional<std::string> unit;
    std::optional<double> costPerUnit;
    std::string priceError, quantityError, unitError;
  };
  // Inputs are texts as typed. 5.50 for 1000 g gives 0.0055, and spaces around a number are
  // ignored. The quantity 1e-320 is above 0, but 5 divided by it is too large for a double, so it
  // is refused like 0. A bad row expects its one message and no item.
  const std::vector<Case> cases = {
      {"5.50", "1000", std::string("g"), 0.0055, "", "", ""},
      {" 6 ", "1", std::nullopt, 6.0, "", "", ""},
      {"0", "2", std::nullopt, 0.0, "", "", ""},
      {"-0", "2", std::nullopt, 0.0, "", "", ""},
      {"-1", "1", std::nullopt, std::nullopt, kInvalidPriceMessage, "", ""},
      {"cheap", "1", std::nullopt, std::nullopt, kInvalidPriceMessage, "", ""},
      {"2e9", "1", std::nullopt, std::nullopt, "Too large: at most 1,000,000,000", "", ""},
      {"5", "0", std::nullopt, std::nullopt, "", kInvalidQuantityMessage, ""},
      {"5", "1e-320", std::nullopt, std::nullopt, "", kInvalidQuantityMessage, ""},
      {"5", "1", std::string("bag"), std::nullopt, "", "",
       "Choose one of the units: g, kg, lb, oz, ml, L, cup, tbsp, tsp, each."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price + " per " + c.quantity + " " + c.unit.value_or("(kept)"));
    const PriceTermsResult result = applyPriceTerms(flour, c.price, c.quantity, c.unit);
    EXPECT_EQ(result.priceError, c.priceError);
    EXPECT_EQ(result.quantityError, c.quantityError);
    EXPECT_EQ(result.unitError, c.unitError);
    ASSERT_EQ(result.item.has_value(), c.costPerUnit.has_value());
    if (!result.item) continue;
    EXPECT_EQ(result.item->costPerUnit, *c.costPerUnit);
    // -0.0 == 0.0 holds, so the comparison of costs can't tell them apart; the sign has to be
    // tested to show that "-0" is stored as plain 0.
    EXPECT_FALSE(std::signbit(result.item->purchasePrice));
    // Both unit fields move together, and a unit that isn't given leaves them at flour's kg.
    EXPECT_EQ(result.item->purchaseUnit, c.unit.value_or("kg"));
    EXPECT_EQ(result.item->unit, c.unit.value_or("kg"));
    EXPECT_EQ(result.item->name, "Flour");
  }
  // The starter takes a price only; its cost per unit stays as stored.
  const PriceTermsResult starter = applyPriceTerms(defaultStarterItem(), "4", "0", std::nullopt);
  ASSERT_TRUE(starter.item);
  EXPECT_EQ(starter.item->purchasePrice, 4.0);
  EXPECT_EQ(starter.item->costPerUnit, 0.0);
  EXPECT_EQ(applyPackagingCost(packagingItem("bag", "Bag", 0.25), "0.4").item->costPerUnit, 0.4);
  EXPECT_EQ(applyPackagingCost(packagingItem("bag", "Bag", 0.25), "-1").costError, kInvalidPackagingCostMessage);
}

}  // namespace
}  // namespace crumbwise
