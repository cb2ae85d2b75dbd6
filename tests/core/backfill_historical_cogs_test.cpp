/*
 * Checks that cost and revenue figures absent from old sale lines are worked out from the recipe,
 * pantry and packaging lists, and that figures already stored survive. The fixture's line() and
 * event() build the input and run() hands it to backfillHistoricalCogs, which returns the events
 * together with a `changed` flag. The last two tests go through backfillHistoricalCogsIfNeeded
 * instead, which also saves to a DataFolder and updates the HomeLists it is given. Expected
 * numbers throughout rest on the fixture's three small lists, so a price changed there shifts
 * nearly every test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backfill/historical_cogs_backfill.h"
#include "record_builders.h"
#include "storage/memory_preference_store.h"
#include "storage/sales_data_service.h"
#include "storage/storage_error.h"
#include "storage/record_list.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;

// Half a kilo of flour at 1.00 a kilo per loaf: 0.50 of recipe per package, and a 0.25 bag.
class HistoricalBackfill : public ::testing::Test {
 protected:
  std::vector<CostCatalogItem> pantry_ = {pantryItem("flour", "Flour", 1.0, "kg", 1.0)};
  std::vector<Recipe> recipes_ = {recipe("r-loaf", "Loaf", {ingredientLine("Flour", 0.5, "kg", "flour")}, 1.0, "loaf")};
  std::vector<PackagingItem> packaging_ = {packagingItem("bag", "Bag", 0.25)};

  // With the defaults a loaf costs 0.50 + 0.25 = 0.75 per package, so line(10, 8) has 10 * 0.75 =
  // 7.5 of prepared cost and 8 * 4.0 = 32.0 of gross revenue. The packaging id has to match the
  // "bag" entry in packaging_ for the 0.25 to be found.
  SaleProduct line(double prepared, double sold, double price = 4.0) {
    SaleProduct p = productLine("Loaf", "r-loaf", prepared, sold, price);
    p.packagingTypeId = "bag";
    return p;
  }
  // The discount is a fraction in spite of the field's name: 0.1 takes off a tenth. The month
  // matters just to the tests that look at the order of events.
  SaleEvent event(std::string id, std::vector<SaleProduct> lines, double discount = 0.0, int month = 6) {
    SaleEvent e = saleEvent(std::move(id), DateTime::local(2024, month, 5), std::move(lines));
    e.discountPercentage = discount;
    return e;
  }
  HistoricalCogsBackfill run(const std::vector<SaleEvent>& events) {
    // Holds the calculator's console lines for the length of the call. They are gone once run()
    // returns, so a test that inspects them has to call the backfill itself.
    diag::Capture quiet;
    return backfillHistoricalCogs(events, recipes_, pantry_, packaging_);
  }
};

TEST_F(HistoricalBackfill, FillsOnlyWhatALineLacks) {
  using Figures = std::vector<std::optional<double>>;  // ingredient, packaging, per package, prepared, gross, net
  // These stored costs differ from what the lists would give (0.3 against 0.75 per package, 3.0
  // against 7.5 prepared), so a recalculation that overwrote them would show.
  SaleProduct stampedCost = line(10, 8);
  stampedCost.cogsForPrepared = 3.0;
  stampedCost.cogsPerPackage = 0.3;
  stampedCost.ingredientCostPerPackage = 0.2;
  stampedCost.packagingCostPerPackage = 0.1;
  SaleProduct storedGross = line(10, 8);
  storedGross.actualRevenueGross = 20.0;
  SaleProduct stampedAll = stampedCost;
  stampedAll.actualRevenueGross = 32.0;
  struct Case {
    const char* what;
    SaleProduct line;
    double discount;
    Figures figures;
  };
  // Net revenue follows from whichever gross figure ends up on the line: a stored 20.0 with a 0.1
  // discount gives 18.0, not the 28.8 that 8 sold at 4.0 would give. The discount is held between
  // 0 and 1 for the sum alone, and a negative sold count earns 0. In the last case the net figure
  // stays empty, because a line that has its costs and gross revenue is passed over as a whole.
  const std::vector<Case> cases = {
      {"no figures", line(10, 8), 0.1, {0.5, 0.25, 0.75, 7.5, 32.0, 32.0 * (1 - 0.1)}},
      {"nothing prepared", line(0, 0), 0.0, {0.0, 0.25, 0.0, 0.0, 0.0, 0.0}},
      {"stored costs, no revenues", stampedCost, 0.1, {0.2, 0.1, 0.3, 3.0, 32.0, 32.0 * (1 - 0.1)}},
      {"a stored gross revenue is kept", storedGross, 0.1, {0.5, 0.25, 0.75, 7.5, 20.0, 20.0 * (1 - 0.1)}},
      {"sold below zero", line(10, -2), 0.0, {0.5, 0.25, 0.75, 7.5, 0.0, 0.0}},
      {"discount above 1 counts as 1", line(10, 8), 1.5, {0.5, 0.25, 0.75, 7.5, 32.0, 0.0}},
      {"discount below 0 counts as 0", line(10, 8), -0.2, {0.5, 0.25, 0.75, 7.5, 32.0, 32.0}},
      {"fully stamped", stampedAll, 0.1, {0.2, 0.1, 0.3, 3.0, 32.0, std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = run({event("e", {c.line}, c.discount)});
    const SaleEvent& e = result.events.at(0);
    const SaleProduct& l = e.productsPrepared.at(0);
    const Figures got = {l.ingredientCostPerPackage, l.packagingCostPerPackage, l.cogsPerPackage,
                         l.cogsForPrepared,          l.actualRevenueGross,      l.actualRevenueNet};
    ASSERT_EQ(got.size(), c.figures.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      // This has to stop the test on a mismatch, since the next step dereferences the expected
      // value as soon as the actual one is present.
      ASSERT_EQ(got[i].has_value(), c.figures[i].has_value()) << "figure " << i;
      if (got[i]) {
        EXPECT_DOUBLE_EQ(*got[i], *c.figures[i]) << "figure " << i;
      }
    }
    EXPECT_EQ(e.discountPercentage, c.discount) << "the stored discount is not changed";
    EXPECT_FALSE(l.potentialRevenueGross || l.potentialRevenueNet);
    EXPECT_EQ(l.quantity, c.line.quantity);
    // The fully stamped line is the single case in the table that leaves nothing to write.
    EXPECT_EQ(result.changed, std::string(c.what) != "fully stamped");
  }
}

// The line has both cost totals but no gross revenue, so it still goes through the calculator,
// which prints its heading once. The backfill is called directly here because run() would keep the
// captured lines to itself.
TEST_F(HistoricalBackfill, LinesWithStoredCostsAreStillCostedForTheConsole) {
  SaleProduct stamped = line(10, 8);
  stamped.cogsForPrepared = 3.0;
  stamped.cogsPerPackage = 0.3;
  diag::Capture capture;
  backfillHistoricalCogs({event("e", {stamped})}, recipes_, pantry_, packaging_);
  EXPECT_EQ(std::count(capture.lines().begin(), capture.lines().end(), "--- FINANCIAL CALCULATOR DEBUG FOR Loaf ---"), 1);
}

TEST_F(HistoricalBackfill, EventTotalIsTheSumOfItsLinesWhenAboveZero) {
  // Prepared cost, cost per package and gross revenue are enough for a line to count as complete,
  // even without the ingredient and packaging parts or a net revenue. Its JSON must therefore come
  // back unchanged.
  SaleProduct stamped = line(2, 2);
  stamped.cogsForPrepared = 2.0;
  stamped.cogsPerPackage = 1.0;
  stamped.actualRevenueGross = 8.0;
  // No recipe has this id, so the line's cost comes out as 0 and adds nothing to its event's
  // total.
  SaleProduct uncostable = productLine("Mystery", "no-such-recipe", 3, 0, 2);
  SaleEvent withStoredTotal = event("b", {uncostable});
  withStoredTotal.totalCostOfGoodsPrepared = 4.0;

  const auto result = run({event("a", {stamped, line(10, 8)}), withStoredTotal, event("c", {uncostable})});
  // 2.0 stored on the first line plus 7.5 worked out for the second gives 9.5. Events "b" and "c"
  // both sum to 0: the first keeps its stored 4.0, the second has no total yet and receives 0.0.
  EXPECT_DOUBLE_EQ(result.events[0].totalCostOfGoodsPrepared.value_or(-1), 9.5);
  EXPECT_EQ(result.events[1].totalCostOfGoodsPrepared, 4.0);
  EXPECT_EQ(result.events[2].totalCostOfGoodsPrepared, 0.0);
  EXPECT_EQ(dumpJson(result.events[0].productsPrepared[0].toJson()), dumpJson(stamped.toJson()));
  EXPECT_EQ(idsOf(result.events), (std::vector<std::string>{"a", "b", "c"}));
}

// A cost of 0 never satisfies lineNeedsBackfill, so such a line is worked out again on each run.
// `changed` must therefore depend on whether the figures differ from before, not on whether a line
// was in need, or every start would save again.
TEST_F(HistoricalBackfill, ALineThatCostsNothingChangesOnlyOnce) {
  const auto first = run({event("e", {productLine("Mystery", "no-such-recipe", 3, 1, 2)})});
  ASSERT_TRUE(first.changed);
  EXPECT_TRUE(lineNeedsBackfill(first.events[0].productsPrepared[0])) << "it still lacks a positive cost";
  const auto second = run(first.events);
  EXPECT_FALSE(second.changed);
  EXPECT_EQ(dumpJson(second.events[0].toJson()), dumpJson(first.events[0].toJson()));
}

TEST_F(HistoricalBackfill, SavesOnceInTheGivenOrderThenShowsLatestFirst) {
  TempDir dir;
  DataFolder folder(dir.path());
  HomeLists lists;
  lists.recipes = recipes_;
  lists.costCatalogItems = pantry_;
  lists.packagingItems = packaging_;
  // This event is already complete, but it has to be in the saved list all the same, in its place
  // between the other two.
  SaleProduct stamped = line(1, 1);
  stamped.cogsForPrepared = 0.75;
  stamped.cogsPerPackage = 0.75;
  stamped.actualRevenueGross = 4.0;
  lists.salesEvents = {event("march", {line(10, 8)}, 0.0, 3), event("may", {stamped}, 0.0, 5),
                       event("january", {line(1, 1)}, 0.0, 1)};

  diag::Capture capture;
  ASSERT_TRUE(backfillHistoricalCogsIfNeeded(folder, lists));
  EXPECT_EQ(std::count(capture.lines().begin(), capture.lines().end(), kBackfillLogLine), 1);
  // The log line comes after everything the calculator prints.
  EXPECT_EQ(capture.lines().back(), kBackfillLogLine);
  EXPECT_EQ(idsOf(lists.salesEvents), (std::vector<std::string>{"may", "march", "january"}));
  const auto stored = SalesDataService(folder).loadSalesEvents();
  EXPECT_EQ(idsOf(stored), (std::vector<std::string>{"march", "may", "january"}));
  EXPECT_EQ(stored[0].productsPrepared[0].cogsForPrepared, 7.5);

  // Clearing first makes the count below cover the second call alone. By now `lists` is sorted
  // latest first while the store keeps the given order, so unchanged text also shows that the
  // sorted order was not written back.
  capture.clear();
  const std::string before = readStoredListValue(folder.preferences(), "saleEvents")->text;
  EXPECT_FALSE(backfillHistoricalCogsIfNeeded(folder, lists));
  EXPECT_EQ(std::count(capture.lines().begin(), capture.lines().end(), kBackfillLogLine), 0);
  EXPECT_EQ(readStoredListValue(folder.preferences(), "saleEvents")->text, before);
}

TEST_F(HistoricalBackfill, AFailedSaveLeavesTheListsAsTheyWere) {
  auto store = std::make_unique<MemoryPreferenceStore>();
  // The failure has to be set before the store is moved into the folder, as `store` is empty after
  // that.
  store->failWrites("disk full");
  TempDir dir;
  DataFolder folder(dir.path(), std::move(store));
  HomeLists lists;
  lists.recipes = recipes_;
  lists.costCatalogItems = pantry_;
  // Oldest first, the reverse of what a successful call leaves behind, so the order check below
  // would catch a sort done before the save failed.
  lists.salesEvents = {event("old", {line(10, 8)}, 0.0, 1), event("new", {line(1, 1)}, 0.0, 9)};
  const std::string before = dumpJson(lists.salesEvents[0].toJson());
  diag::Capture capture;
  EXPECT_THROW(backfillHistoricalCogsIfNeeded(folder, lists), StorageError);
  EXPECT_EQ(idsOf(lists.salesEvents), (std::vector<std::string>{"old", "new"}));
  EXPECT_EQ(dumpJson(lists.salesEvents[0].toJson()), before);
  EXPECT_EQ(std::count(capture.lines().begin(), capture.lines().end(), kBackfillLogLine), 0);
}

}  // namespace
}  // namespace crumbwise
