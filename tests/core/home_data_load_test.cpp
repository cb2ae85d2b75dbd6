/*
 * Runs the home screen's data load against temporary folders and checks the helpers that shape
 * what the screen shows. The load tests start from an empty folder or from events saved through
 * SalesDataService, call loadAllData and inspect the returned lists and flags. The starter,
 * recent-event and shortcut-grid tests work on values built in memory and touch no storage, so
 * their tables can cover edge cases cheaply.
 */
#include <gtest/gtest.h>

#include "home/home_dashboard.h"
#include "home/home_data_load.h"
#include "home/protected_starter.h"
#include "record_builders.h"
#include "storage/cost_catalog_service.h"
#include "storage/sales_data_service.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;

// The folder is empty, so the load has to add the starter and the three sample pantry items before
// it logs its summary; a count taken earlier would say fewer than 4.
TEST(HomeDataLoad, FirstStartSeedsAndCountsTheStarterWithTheSamples) {
  TempDir dir;
  DataFolder folder(dir.path());
  diag::Capture capture;
  const HomeData data = loadAllData(folder);
  const auto& lines = capture.lines();
  // The search is for the complete text of one captured line, so other messages may come before or
  // after it without failing the test.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "All data loaded. Recipes: 1, Pantry Items: 4, Sale Events: 0"),
            lines.end());
  EXPECT_TRUE(data.seededSamples);
  EXPECT_FALSE(data.backfilled);
  EXPECT_FALSE(data.flags.welcomeSeen);
}

TEST(HomeDataLoad, EventsComeLatestFirstAndOldOnesAreRepairedOnce) {
  TempDir dir;
  DataFolder folder(dir.path());
  SaleEvent march = saleEvent("march", DateTime::local(2025, 3, 1), {productLine("Loaf", "r-none", 2, 1, 4.0)});
  // Saved in the order March, January, May, which is neither rising nor falling, so the expected
  // order can only come from sorting.
  SalesDataService(folder).saveSalesEvents({march, saleEvent("january", DateTime::local(2025, 1, 1)),
                                            saleEvent("may", DateTime::local(2025, 5, 1))});
  diag::Capture quiet;
  const HomeData first = loadAllData(folder);
  EXPECT_EQ(idsOf(first.lists.salesEvents), (std::vector<std::string>{"may", "march", "january"}));
  EXPECT_TRUE(first.backfilled);
  // Index 1 is March after the sort. One loaf sold at 4.0 gives a revenue of 4.0; the two prepared
  // would have given 8.0.
  EXPECT_EQ(first.lists.salesEvents[1].productsPrepared[0].actualRevenueGross, 4.0);
  EXPECT_FALSE(first.seededSamples);
  // Only the folder carries over between the two loads, so a second load with nothing to repair
  // shows that the first one stored its repairs.
  EXPECT_FALSE(loadAllData(folder).backfilled);
}

TEST(ProtectedStarter, TheStarterIsFoundByIdOrNameProtectedAndNamedOnce) {
  // Stray spaces and mixed case check that the name match ignores both.
  CostCatalogItem named = pantryItem("own-id", "  sourdough STARTER ");
  CostCatalogItem unprotected = defaultStarterItem();
  unprotected.isProtected = false;
  struct Case {
    const char* what;
    std::vector<CostCatalogItem> items;
    bool changed;
    std::vector<std::string> ids;
  };
  // With no starter, one is appended at the end. One found by name keeps its own id and is
  // repaired in place. When an item with the starter's id is already right, another item that
  // merely has a similar name is left alone and nothing counts as changed.
  const std::vector<Case> cases = {
      {"none", {pantryItem("p1", "Rye")}, true, {"p1", kStarterItemId}},
      {"found by name", {pantryItem("p1", "Rye"), named}, true, {"p1", "own-id"}},
      {"unprotected", {unprotected}, true, {kStarterItemId}},
      {"already right", {defaultStarterItem(), named}, false, {kStarterItemId, "own-id"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The call edits the list it is given, so it works on a copy of the constant case.
    auto items = c.items;
    EXPECT_EQ(ensureProtectedStarterItem(items), c.changed);
    EXPECT_EQ(idsOf(items), c.ids);
    // Looks for the name and the protection instead of the id, because a starter found by name
    // keeps "own-id".
    const auto starter = std::find_if(items.begin(), items.end(), [](const CostCatalogItem& i) {
      return i.name == kStarterItemName && i.isProtected;
    });
    EXPECT_NE(starter, items.end());
  }
}

TEST(HomeDashboard, RecentEventsAreTheThreeLatest) {
  std::vector<SaleEvent> events;
  for (int month : {2, 7, 1, 9, 5}) {
    events.push_back(saleEvent("m" + std::to_string(month), DateTime::local(2024, month, 5)));
  }
  EXPECT_EQ(idsOf(home_dashboard::recentSalesEvents(events)), (std::vector<std::string>{"m9", "m7", "m5"}));
  EXPECT_TRUE(home_dashboard::recentSalesEvents({}).empty());
  // Events of one date keep the order they are listed in; fewer than three are all shown.
  const std::vector<SaleEvent> ties = {
      saleEvent("a", DateTime::local(2024, 6, 1)), saleEvent("b", DateTime::local(2024, 6, 3)),
      saleEvent("c", DateTime::local(2024, 6, 1)), saleEvent("d", DateTime::local(2024, 6, 3)),
      saleEvent("e", DateTime::local(2024, 6, 1))};
  // b and d share June 3 and come first in listed order; a is then the first listed of the three
  // events on June 1.
  EXPECT_EQ(idsOf(home_dashboard::recentSalesEvents(ties)), (std::vector<std::string>{"b", "d", "a"}));
  EXPECT_EQ(idsOf(home_dashboard::recentSalesEvents({ties[0], ties[1]})), (std::vector<std::string>{"b", "a"}));
  // events is still in the order it was filled, so index 0 is February and index 1 is July.
  events[0].productsPrepared = {productLine("A", "r", 1, 0, 1), productLine("B", "r", 1, 0, 1)};
  EXPECT_EQ(home_dashboard::recentSalesEventSubtitle(events[0]), "Feb 5, 2024 - Products: 2");
  EXPECT_EQ(home_dashboard::recentSalesEventSubtitle(events[1]), "Jul 5, 2024 - Products: 0");
}

TEST(HomeDashboard, ShortcutGridColumnsAndSidewaysScrolling) {
  struct Case {
    double width;
    int columns;
    double gridWidth;
    bool sideways;
  };
  // Below 440 the grid stays 440 wide and scrolls sideways; from 440 on it takes the width it is
  // given. The third column appears at exactly 900, so 899 still has two.
  const std::vector<Case> cases = {
      {400, 2, 440, true}, {440, 2, 440, false}, {899, 2, 899, false}, {900, 3, 900, false}, {1100, 3, 1100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(home_dashboard::shortcutGridColumns(c.width), c.columns);
    EXPECT_EQ(home_dashboard::shortcutGridWidth(c.width), c.gridWidth);
    EXPECT_EQ(home_dashboard::shortcutGridScrollsSideways(c.width), c.sideways);
  }
  // Two buttons of 294 take 588 of the 600, which leaves 12 over.
  EXPECT_EQ(home_dashboard::halfBackupButtonWidth(600), 294);
}

// Seven cards: in three columns the last spans the whole last row, in two the last row's second
// column; every other card spans one.
TEST(HomeDashboard, TheLastShortcutFillsItsRow) {
  const std::size_t last = home_dashboard::kShortcutCards.size() - 1;
  ASSERT_EQ(last, 6u);
  // Index 6 starts a row in both layouts, since 6 % 3 and 6 % 2 are both 0, so it spans 3 or 2
  // columns. With seven columns it is the last card of a full row and has nothing left to fill.
  EXPECT_EQ(home_dashboard::shortcutColumnSpan(last, 3), 3);
  EXPECT_EQ(home_dashboard::shortcutColumnSpan(last, 2), 2);
  EXPECT_EQ(home_dashboard::shortcutColumnSpan(last, 7), 1);
  for (std::size_t i = 0; i < last; ++i) EXPECT_EQ(home_dashboard::shortcutColumnSpan(i, 3), 1) << i;
  EXPECT_EQ(home_dashboard::kShortcutCards[last].tab, home_dashboard::kCostChangesPage);
}

}  // namespace
}  // namespace crumbwise
