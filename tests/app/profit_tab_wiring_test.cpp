/*
 * Exercises the Profit tab through the whole app, with a controller over a temporary data folder
 * and the tab reached by its name. The tests follow the view model from its creation on first
 * opening, through a saved sale event that flows from the controller into the figures, to a table
 * row that opens a filtered sales list. Stored data is loaded in the set-up, before a test opens a
 * tab or saves a record.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "onboarding/onboarding_prefs.h"
#include "platform/platform_services.h"
#include "profit/yearly_profit_view_model.h"
#include "record_builders.h"
#include "sales/sales_list_view_model.h"
#include "shell/app_root.h"
#include "storage/data_folder.h"

namespace crumbwise::app {
namespace {

// The Profit tab as the home screen builds and feeds it.
class ProfitTabWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    root = std::make_unique<AppRoot>(std::make_unique<DataFolder>(dir.path().toStdString()),
                                     PlatformServices::createOutbox(dir.path() + QStringLiteral("/outbox")));
    app().loadAllData();
  }
  AppController& app() { return root->controller(); }
  // Null until the tab has been opened for the first time, so the tests check the pointer before
  // using it.
  YearlyProfitViewModel* profit() { return app().tabs()->viewModel<YearlyProfitViewModel>(QStringLiteral("profit")); }
  bool visited() { return readFlag(root->folder(), kOnboardingVisitedProfitAnalyticsKey); }

  // Declared before root so that it is destroyed after it: the app lets go of its files before the
  // directory is removed.
  QTemporaryDir dir;
  std::unique_ptr<AppRoot> root;
};

TEST_F(ProfitTabWiringTest, BuiltOnFirstOpeningWhichCountsAsAVisit) {
  EXPECT_EQ(profit(), nullptr);
  EXPECT_FALSE(visited());
  app().selectTabNamed(QStringLiteral("profit"));
  ASSERT_NE(profit(), nullptr);
  EXPECT_TRUE(visited());

  // A replay clears the flag; opening the tab again sets it again.
  app().selectTabNamed(QStringLiteral("home"));
  app().replayOnboardingTutorial();
  app().selectTabNamed(QStringLiteral("profit"));
  EXPECT_TRUE(visited());
}

TEST_F(ProfitTabWiringTest, ASavedSaleEventRebuildsTheFiguresOnceAndAPantryChangeNever) {
  app().selectTabNamed(QStringLiteral("profit"));
  YearlyProfitViewModel* vm = profit();
  ASSERT_NE(vm, nullptr);
  EXPECT_TRUE(vm->showsEmptyState());
  // The baseline is taken after opening, so building the tab does not count towards the rebuilds
  // compared below.
  const int rebuilds = vm->inputRebuilds();

  app().addOrUpdateCostCatalogItem(testing_support::pantryItem("p1", "Rye flour"));
  EXPECT_EQ(vm->inputRebuilds(), rebuilds);

  app().addOrUpdateSaleEvent(testing_support::saleEvent(
      "e1", DateTime::local(2025, 5, 17, 8), {testing_support::productLine("Loaf", "r1", 10, 8, 12.0)}));
  EXPECT_EQ(vm->inputRebuilds(), rebuilds + 1);
  EXPECT_FALSE(vm->showsEmptyState());
  // 8 sold × $12.00; the 10 prepared do not enter the revenue.
  EXPECT_EQ(vm->revenueCardValue(), "$96.00");
}

}  // namespace
}  // namespace crumbwise::app

namespace crumbwise::app {
namespace {

TEST_F(ProfitTabWiringTest, AProductOfTheTableOpensItsEventsOfThePeriodInTheSalesTab) {
  using testing_support::productLine;
  using testing_support::saleEvent;
  // The other two events each miss on one point: e-june has the right product in the wrong month,
  // e-scone the right month with the wrong product.
  for (const auto& event : {saleEvent("e-may", DateTime::local(2025, 5, 17, 8), {productLine("Loaf", "r1", 10, 8, 12.0)}),
                            saleEvent("e-june", DateTime::local(2025, 6, 7, 8), {productLine("Loaf", "r1", 10, 9, 12.0)}),
                            saleEvent("e-scone", DateTime::local(2025, 5, 24, 8),
                                      {productLine("Scone", "r2", 10, 9, 3.0)})}) {
    app().addOrUpdateSaleEvent(event);
  }
  app().selectTabNamed(QStringLiteral("profit"));
  YearlyProfitViewModel* vm = profit();
  ASSERT_NE(vm, nullptr);
  vm->setTimeframe(QStringLiteral("Monthly"));
  vm->setAnchorDay(QDate(2025, 5, 20));
  int loafRow = -1;
  // The row is looked up by name, so the test does not rest on the table's sort order.
  for (int row = 0; row < static_cast<int>(vm->breakdownRows()->rows().size()); ++row) {
    if (vm->breakdownRows()->rows()[row].productName == "Loaf") loafRow = row;
  }
  ASSERT_GE(loafRow, 0);

  QObject* pushed = nullptr;
  // The lambda runs directly inside drillDown, so pushed is set by the time that call returns.
  QObject::connect(vm, &YearlyProfitViewModel::pageRequested, [&](const QUrl& page, QObject* pageViewModel) {
    EXPECT_EQ(page.fileName(), "SalesTab.qml");
    pushed = pageViewModel;
  });
  vm->drillDown(loafRow);
  // A list of its own over the Profit tab: the Sales tab and its filters are not touched.
  EXPECT_EQ(app().tabs()->nameAt(app().selectedIndex()), "profit");
  auto* drill = qobject_cast<SalesListViewModel*>(pushed);
  ASSERT_NE(drill, nullptr);
  // May be null, as this test does not open the Sales tab itself.
  auto* sales = app().tabs()->viewModel<SalesListViewModel>(QStringLiteral("sales"));
  EXPECT_NE(drill, sales);
  std::vector<std::string> shown;
  for (const SaleEvent& event : drill->shownEvents()) shown.push_back(event.id);
  EXPECT_EQ(shown, std::vector<std::string>{"e-may"}) << "the Loaf events of May only";
  if (sales) {
    EXPECT_EQ(sales->searchText(), "");
    EXPECT_EQ(sales->shownEvents().size(), 3u);
  }
}

}  // namespace
}  // namespace crumbwise::app
