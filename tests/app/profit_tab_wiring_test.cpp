#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "onboarding/onboarding_prefs.h"
#include "platform/platform_services.h"
#include "profit/yearly_profit_view_model.h"
#include "record_builders.h"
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
  YearlyProfitViewModel* profit() { return app().tabs()->viewModel<YearlyProfitViewModel>(QStringLiteral("profit")); }
  bool visited() { return readFlag(root->folder(), kOnboardingVisitedProfitAnalyticsKey); }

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
  clearOnboardingForReplay(root->folder());
  app().selectTabNamed(QStringLiteral("profit"));
  EXPECT_TRUE(visited());
}

TEST_F(ProfitTabWiringTest, ASavedSaleEventRebuildsTheFiguresOnceAndAPantryChangeNever) {
  app().selectTabNamed(QStringLiteral("profit"));
  YearlyProfitViewModel* vm = profit();
  ASSERT_NE(vm, nullptr);
  EXPECT_TRUE(vm->showsEmptyState());
  const int rebuilds = vm->inputRebuilds();

  app().addOrUpdateCostCatalogItem(testing_support::pantryItem("p1", "Rye flour"));
  EXPECT_EQ(vm->inputRebuilds(), rebuilds);

  app().addOrUpdateSaleEvent(testing_support::saleEvent(
      "e1", DateTime::local(2025, 5, 17, 8), {testing_support::productLine("Loaf", "r1", 10, 8, 12.0)}));
  EXPECT_EQ(vm->inputRebuilds(), rebuilds + 1);
  EXPECT_FALSE(vm->showsEmptyState());
  EXPECT_EQ(vm->revenueCardValue(), "$96.00");
}

}  // namespace
}  // namespace crumbwise::app
