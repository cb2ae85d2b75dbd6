// Reloads after an edit skip the lists whose stored value did not change; whatever the app holds
// after any edit must still be exactly what a fresh start on the same folder would show.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QTest>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "generate/synthetic_data.h"
#include "platform/platform_services.h"
#include "sales/sales_list_view_model.h"
#include "shell/app_controller.h"
#include "providers/sale_event_provider.h"
#include "raw_store.h"
#include "shell/app_root.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "util/diagnostics.h"
#include "util/json.h"

namespace crumbwise::app {
namespace {

template <typename Record>
std::vector<std::string> stored(const std::vector<Record>& records) {
  std::vector<std::string> texts;
  for (const Record& r : records) texts.push_back(dumpJson(r.toJson()));
  return texts;
}

struct Snapshot {
  std::vector<std::string> recipes, pantry, events, packaging;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const AppController& app) {
  return {stored(app.recipes()), stored(app.costCatalogItems()), stored(app.salesEvents()),
          stored(app.packagingItems())};
}

class LargeHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    quiet = std::make_unique<diag::Capture>();
    {
      DataFolder folder(data());
      SyntheticData generated = generateSyntheticData(300, 7);
      RecipeService(folder).saveRecipes(generated.recipes);
      CostCatalogService(folder).savecostCatalogItems(generated.pantry);
      SalesDataService(folder).saveSalesEvents(generated.events);
      PackagingService(folder).savePackagingItems(generated.packaging);
    }
    rowLog = std::make_unique<testing_support::RowLog>(data() / "preferences.sqlite3");
    root = start();
    app().loadAllData();
    // The first load adds the starter item to the generated pantry (saving it whole); like every
    // list written during a load, the pantry is read again by the next one.
    app().loadAllData();
    ASSERT_EQ(app().salesEvents().size(), 300u);
    rowLog->take();
  }

  std::filesystem::path data() const { return std::filesystem::path(dir.path().toStdString()) / "data"; }
  std::unique_ptr<AppRoot> start() {
    auto started = std::make_unique<AppRoot>(std::make_unique<DataFolder>(data()),
                                             PlatformServices::createOutbox(dir.path() + QStringLiteral("/outbox")));
    QCoreApplication::processEvents();
    return started;
  }
  AppController& app() { return root->controller(); }

  // What a fresh start on the folder shows once loaded.
  Snapshot freshLoad() {
    auto fresh = start();
    fresh->controller().loadAllData();
    return snapshotOf(fresh->controller());
  }

  QTemporaryDir dir;
  std::unique_ptr<testing_support::RowLog> rowLog;
  std::unique_ptr<diag::Capture> quiet;
  std::unique_ptr<AppRoot> root;
};

// Each edit writes only the rows it changes (the packaging file is not a table), and leaves what a
// fresh start shows.
TEST_F(LargeHistory, ListsAfterEveryKindOfEditEqualAFreshLoad) {
  struct Edit {
    const char* what;
    std::function<void(AppController&)> apply;
    std::vector<std::string> rows;
  };
  const std::vector<Edit> edits = {
      {"pantry price", [](AppController& c) {
         CostCatalogItem item = c.costCatalogItems().back();
         CostCatalogItem::Changes changes;
         changes.purchasePrice = item.purchasePrice + 1.25;
         c.addOrUpdateCostCatalogItem(item.copyWith(changes));
       },
       {"cost_catalog_items UPDATE"}},
      {"sale event name", [](AppController& c) {
         SaleEvent event = c.salesEvents()[c.salesEvents().size() / 2];
         event.name += " (indoors)";
         c.addOrUpdateSaleEvent(event);
       },
       {"sale_events UPDATE"}},
      // To the date of another event: the order of events of one date does not follow the stored
      // order, which a row edited in its place keeps.
      {"sale event moved to another's date", [](AppController& c) {
         SaleEvent event = c.salesEvents()[10];
         event.eventDate = c.salesEvents()[200].eventDate;
         c.addOrUpdateSaleEvent(event);
       },
       {"sale_events UPDATE"}},
      {"recipe name", [](AppController& c) {
         Recipe recipe = c.recipes().front();
         recipe.name += " (rye)";
         c.addOrUpdateRecipe(recipe);
       },
       {"recipes UPDATE"}},
      {"new recipe", [](AppController& c) {
         Recipe recipe = c.recipes().front();
         recipe.id = "recipe-added-in-test";
         c.addOrUpdateRecipe(recipe);
       },
       {"recipes INSERT"}},
      {"new pantry item", [](AppController& c) {
         CostCatalogItem item = c.costCatalogItems().back();
         item.id = "pantry-added-in-test";
         item.isProtected = false;
         c.addOrUpdateCostCatalogItem(item);
       },
       {"cost_catalog_items INSERT"}},
      {"packaging name", [](AppController& c) {
         PackagingItem item = c.packagingItems().front();
         item.name += " (kraft)";
         c.addOrUpdatePackagingItem(item);
       },
       {}},
      {"new sale event", [](AppController& c) {
         SaleEvent event = c.salesEvents().back();
         event.id = "evt-added-in-test";
         event.eventDate = DateTime::local(2031, 5, 4, 9, 0);
         c.addOrUpdateSaleEvent(event);
       },
       {"sale_events INSERT"}},
      {"sale event deleted", [](AppController& c) { c.deleteSaleEvent(c.salesEvents()[3].id); },
       {"sale_events DELETE"}},
      {"pantry item deleted", [](AppController& c) {
         for (const CostCatalogItem& item : c.costCatalogItems()) {
           if (!item.isProtected) {
             c.deleteCostCatalogItem(item);
             return;
           }
         }
       },
       {"cost_catalog_items DELETE"}},
      {"recipe deleted", [](AppController& c) { c.deleteRecipe(c.recipes().back().id); }, {"recipes DELETE"}},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    const Snapshot before = snapshotOf(app());
    edit.apply(app());
    EXPECT_EQ(rowLog->take(), edit.rows);
    const Snapshot after = snapshotOf(app());
    EXPECT_NE(after, before) << "the edit changed nothing, so it shows nothing";
    EXPECT_EQ(after, freshLoad());
  }
}

// Edits skip the back-fill check of events already checked, but an edited event that needs one is
// repaired as a load repairs it.
TEST_F(LargeHistory, AnEditedEventMissingItsCostsIsBackFilled) {
  SaleEvent event = app().salesEvents()[5];
  ASSERT_FALSE(event.productsPrepared.empty());
  event.productsPrepared[0].cogsForPrepared.reset();
  event.productsPrepared[0].cogsPerPackage.reset();
  app().addOrUpdateSaleEvent(event);
  const SaleEvent* shown = nullptr;
  for (const SaleEvent& e : app().salesEvents()) {
    if (e.id == event.id) shown = &e;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_GT(shown->productsPrepared[0].cogsForPrepared.value_or(0), 0.0);
  EXPECT_GT(shown->productsPrepared[0].cogsPerPackage.value_or(0), 0.0);
  EXPECT_EQ(snapshotOf(app()), freshLoad());
  // A later edit elsewhere keeps the repair and still shows what a fresh start shows.
  Recipe recipe = app().recipes().front();
  recipe.name += " (spelt)";
  app().addOrUpdateRecipe(recipe);
  EXPECT_EQ(snapshotOf(app()), freshLoad());
}

TEST_F(LargeHistory, ARecordThatDoesNotReadBackAsItIsIsReadAgainAfterItsSave) {
  // A number that cannot be stored is written as null: the saved list no longer equals the one in
  // memory, so the reload must show what was stored rather than keep the list it saved.
  SaleEvent event = app().salesEvents()[5];
  ASSERT_FALSE(event.productsPrepared.empty());
  event.productsPrepared.front().pricePerUnit = std::numeric_limits<double>::quiet_NaN();
  app().addOrUpdateSaleEvent(event);

  auto fresh = start();
  fresh->controller().loadAllData();
  ASSERT_EQ(fresh->controller().salesEvents().size(), app().salesEvents().size());
  for (std::size_t i = 0; i < app().salesEvents().size(); ++i) {
    EXPECT_TRUE(sameRecord(app().salesEvents()[i], fresh->controller().salesEvents()[i]))
        << app().salesEvents()[i].id;
  }
}

TEST_F(LargeHistory, TheSalesTabKeepsTheHomeScreensEventsRatherThanACopy) {
  app().selectTabNamed(QStringLiteral("sales"));
  auto* sales = app().tabs()->viewModel<SalesListViewModel>(QStringLiteral("sales"));
  ASSERT_NE(sales, nullptr);
  EXPECT_EQ(&sales->displayedEvents(), &app().salesEvents());
  // Still after an edit, and then showing the edit.
  SaleEvent event = app().salesEvents()[7];
  event.name += " (indoors)";
  app().addOrUpdateSaleEvent(event);
  QCoreApplication::processEvents();
  EXPECT_EQ(&sales->displayedEvents(), &app().salesEvents());
  const auto shown = std::find_if(sales->displayedEvents().begin(), sales->displayedEvents().end(),
                                  [&](const SaleEvent& e) { return e.id == event.id; });
  ASSERT_NE(shown, sales->displayedEvents().end());
  EXPECT_EQ(shown->name, event.name);
}

// The Sales and Profit tabs work through every event to draw: an edit made while they are hidden is
// drawn when they are next shown, once, and shows what was stored.
TEST_F(LargeHistory, ATabOverEveryEventDrawsAnEditMadeWhileHiddenWhenItIsShown) {
  app().selectTabNamed(QStringLiteral("sales"));
  auto* sales = app().tabs()->viewModel<SalesListViewModel>(QStringLiteral("sales"));
  ASSERT_NE(sales, nullptr);
  app().selectTabNamed(QStringLiteral("home"));
  QSignalSpy redrawn(sales, &SalesListViewModel::shownChanged);
  SaleEvent event = app().salesEvents()[7];
  event.name += " (indoors)";
  app().addOrUpdateSaleEvent(event);
  QCoreApplication::processEvents();
  EXPECT_EQ(redrawn.count(), 0) << "redrawn while hidden";

  app().selectTabNamed(QStringLiteral("sales"));
  EXPECT_EQ(redrawn.count(), 1);
  bool shown = false;
  for (int row = 0; row < sales->events()->count(); ++row) {
    shown = shown || sales->events()->value(row, "title").toString().toStdString() == event.name;
  }
  EXPECT_TRUE(shown);
  app().selectTabNamed(QStringLiteral("home"));
  app().selectTabNamed(QStringLiteral("sales"));
  EXPECT_EQ(redrawn.count(), 1) << "nothing changed since it was drawn";
}

TEST_F(LargeHistory, TheSaleEventHolderChecksTheFolderOnceAndKeepsNoCopy) {
  auto other = std::make_unique<AppRoot>(std::make_unique<DataFolder>(data()),
                                         PlatformServices::createOutbox(dir.path() + QStringLiteral("/outbox2")));
  int notified = 0;
  other->saleEventProvider().addListener([&] { ++notified; });
  QElapsedTimer waited;
  waited.start();
  while (notified == 0 && waited.elapsed() < 20000) QTest::qWait(5);
  QTest::qWait(50);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(other->saleEventProvider().lastLoadFailed());
  // Its list is the stored one, in the stored order, as its own load through the service gives it.
  EXPECT_EQ(stored(other->saleEventProvider().saleEvents()), stored(SalesDataService(other->folder()).loadSalesEvents()));
  EXPECT_EQ(other->saleEventProvider().saleEvents().size(), 300u);
}

TEST_F(LargeHistory, AListWrittenByAnotherConnectionIsReadAgain) {
  // Another writer (a tool that ignored the folder lock) changes the stored events.
  {
    DataFolder other(data());
    std::vector<SaleEvent> events = SalesDataService(other).loadSalesEvents();
    events.front().name = "Changed elsewhere";
    SalesDataService(other).saveSalesEvents(events);
  }
  // A pantry edit reloads; the events must not come from what was cached.
  CostCatalogItem item = app().costCatalogItems().back();
  CostCatalogItem::Changes changes;
  changes.purchasePrice = item.purchasePrice + 2.0;
  app().addOrUpdateCostCatalogItem(item.copyWith(changes));

  const Snapshot fresh = freshLoad();
  EXPECT_EQ(snapshotOf(app()), fresh);
  bool seen = false;
  for (const SaleEvent& event : app().salesEvents()) seen = seen || event.name == "Changed elsewhere";
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace crumbwise::app
