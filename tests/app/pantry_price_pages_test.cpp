// Prices through the real controller: the pantry sheet's saves record the price history (and
// failed or name-only saves record nothing), an import replaces or extends it, and the Cost
// Changes page and an item's price history show what changed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "backup/data_backup_util.h"
#include "faulty_storage.h"
#include "home/home_view_model.h"
#include "onboarding/onboarding_prefs.h"
#include "pantry/cost_changes_view_model.h"
#include "pantry/pantry_view_model.h"
#include "pantry/price_history_view_model.h"
#include "platform/platform_services.h"
#include "pricing/price_history.h"
#include "record_builders.h"
#include "shell/app_root.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "util/diagnostics.h"
#include "util/json.h"

namespace crumbwise::app {
namespace {

using testing_support::FaultPlan;
using testing_support::FaultPoint;

// Butter at $5.00 a kilogram since a year ago; a loaf of 200 g butter and 500 g flour sold as two
// halves at $6.00 in a $0.25 bag.
class PricePagesTest : public ::testing::Test {
 protected:
  // Seeds the folder on disk before an app exists, so that start() finds a bakery already in use.
  // The two flags mark the sample bundle as seeded and the welcome as seen; without them the
  // fixture would look like a first run.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    storeFlag(stored(), kSampleBundleSeededKey, true);
    storeFlag(stored(), kOnboardingWelcomeSeenKey, true);
    CostCatalogService(stored()).savecostCatalogItems(
        {defaultStarterItem(), testing_support::pantryItem("butter", "Butter", 5.0, "g", 1000.0),
         testing_support::pantryItem("flour", "Flour", 2.0, "g", 1000.0)});
    PackagingService(stored()).savePackagingItems({testing_support::packagingItem("bag", "Bag", 0.25)});
    Recipe loaf = testing_support::recipe("loaf", "Loaf",
                                          {testing_support::ingredientLine("Butter", 200, "g", "butter"),
                                           testing_support::ingredientLine("Flour", 500, "g", "flour")},
                                          2.0, "halves");
    loaf.saleProducts = {testing_support::saleOption("Half", "loaf", 1, 6.0, "bag")};
    RecipeService(stored()).saveRecipes({loaf});
    // The prices as they were a year ago, so "then" is known for every preset.
    PriceHistory history;
    // 400 days rather than 365, so that these entries are also older than the start of the
    // one-year preset. Taking the start of the day keeps the time of the test run out of the
    // stored dates.
    const DateTime yearAgo = DateTime::now().toLocal().startOfDay().addCalendarDays(-400);
    history.pantry["butter"] = {priceEntryOf(testing_support::pantryItem("butter", "Butter", 5.0, "g", 1000.0), yearAgo)};
    history.pantry["flour"] = {priceEntryOf(testing_support::pantryItem("flour", "Flour", 2.0, "g", 1000.0), yearAgo)};
    history.packaging["bag"] = {priceEntryOf(testing_support::packagingItem("bag", "Bag", 0.25), yearAgo)};
    // Gives each of the three priced items exactly one entry. The tests count entries from there,
    // so one more here would shift their expected sizes.
    stored().preferences().transact([&](PreferenceStore::Transaction& t) { replacePriceHistory(t, history); });
    // Drops the folder object that wrote the fixture before start() opens the same path for the
    // app. A later call of stored() opens a new one.
    reader.reset();
  }

  std::filesystem::path path() const { return dir.path().toStdString() + "/data"; }
  QString outbox() const { return dir.path() + QStringLiteral("/outbox"); }

  // Builds the app over the given folder, or over a plain one when none is passed. A test that
  // wants storage faults hands in its own folder here, and can arm the faults afterwards, once
  // loading has succeeded.
  void start(std::unique_ptr<DataFolder> folder = nullptr) {
    if (!folder) folder = std::make_unique<DataFolder>(path());
    root = std::make_unique<AppRoot>(std::move(folder), PlatformServices::createOutbox(outbox()));
    app().loadAllData();
    app().selectTabNamed(QStringLiteral("pantry"));
    // Runs the events that loading and the tab change have queued, so a test starts from a settled
    // screen.
    QCoreApplication::processEvents();
  }
  // root is null until start() has run, so this and pantry() may only be used after it.
  AppController& app() { return root->controller(); }
  PantryViewModel& pantry() { return *app().tabs()->viewModel<PantryViewModel>(QStringLiteral("pantry")); }

  // Opens the folder on first use and then returns the same object until reader is reset. It is
  // separate from the folder object that the app holds.
  DataFolder& stored() {
    if (!reader) reader = std::make_unique<DataFolder>(path());
    return *reader;
  }
  // The item's entries as a new reader of the folder finds them.
  std::vector<PriceEntry> storedEntries(PricedItemKind kind, const std::string& id) {
    // A new object for each call, so the result comes from what the app has written and not from
    // what an earlier reader held. Read-only, because the app is still using the folder.
    DataFolder fresh(path(), DataFolder::Access::ReadOnly);
    return readPriceHistory(fresh).entriesOf(kind, id);
  }

  // Looks the row up by id because the list is sorted by name, so a rename can move an item. Gives
  // -1 when the item is not listed.
  int pantryRow(const std::string& id) {
    for (int row = 0; row < pantry().pantryItems()->count(); ++row) {
      if (pantry().pantryItems()->at(row)->id == id) return row;
    }
    return -1;
  }
  // The butter's sheet, opened from its card, saved with `price` and `name`.
  bool saveButter(const QString& price, const QString& name = QStringLiteral("Butter")) {
    // The name is set on each call, so leaving it out after a rename would change the item back to
    // "Butter". The result is that of the form's save().
    pantry().editPantryItem(pantryRow("butter"));
    PantryItemForm* form = pantry().pantryForm();
    form->setPrice(price);
    form->setName(name);
    return form->save();
  }

  // Runs `action` and returns the first page of type Page that `screen` asks for meanwhile, or
  // null when there is none. The signal belongs to each view model class, so the screen is cast to
  // find the right one; a screen of another class is never connected and also gives null. A
  // request that comes after action() has returned is missed.
  template <typename Page, typename Action>
  Page* pageOpenedBy(QObject* screen, Action&& action) {
    Page* page = nullptr;
    auto grab = [&page](const QUrl&, QObject* vm) {
      // The cast gives null for a page of another type, so such a page does not stop a later one
      // from matching.
      if (!page) page = qobject_cast<Page*>(vm);
    };
    QMetaObject::Connection c;
    if (auto* p = qobject_cast<PantryViewModel*>(screen)) c = QObject::connect(p, &PantryViewModel::pageRequested, grab);
    if (auto* h = qobject_cast<HomeViewModel*>(screen)) c = QObject::connect(h, &HomeViewModel::pageRequested, grab);
    if (auto* cc = qobject_cast<CostChangesViewModel*>(screen))
      c = QObject::connect(cc, &CostChangesViewModel::pageRequested, grab);
    action();
    // `grab` refers to the local `page`, so the connection must end before this function returns.
    // Otherwise the next page request would write to a variable that no longer exists.
    QObject::disconnect(c);
    return page;
  }

  QString outboxText(const QString& name) const {
    QFile file(outbox() + QLatin1Char('/') + name);
    // A missing file reads as an empty text, so the caller's expectation about its content fails
    // instead.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
  }

  // Declared first and so destroyed last: the app and the reader are gone before the temporary
  // folder is removed.
  QTemporaryDir dir;
  std::unique_ptr<DataFolder> reader;
  std::unique_ptr<AppRoot> root;
};

TEST_F(PricePagesTest, APriceEditRecordsOneEntryAndANameOnlyEditNone) {
  start();
  ASSERT_EQ(storedEntries(PricedItemKind::Pantry, "butter").size(), 1u);

  ASSERT_TRUE(saveButter(QStringLiteral("6.00")));
  const auto entries = storedEntries(PricedItemKind::Pantry, "butter");
  ASSERT_EQ(entries.size(), 2u);
  // The entry holds the terms of the purchase as well as the cost derived from them: $6.00 ÷ 1000
  // g = $0.006 a gram.
  EXPECT_DOUBLE_EQ(entries.back().purchasePrice, 6.0);
  EXPECT_DOUBLE_EQ(entries.back().quantity, 1000.0);
  EXPECT_EQ(entries.back().unit, "g");
  EXPECT_DOUBLE_EQ(entries.back().costPerUnit, 0.006);
  EXPECT_FALSE(entries.back().asFound);

  // The price is typed again unchanged, so the name is the only difference between this save and
  // the one before.
  ASSERT_TRUE(saveButter(QStringLiteral("6.00"), QStringLiteral("Unsalted Butter")));
  EXPECT_EQ(storedEntries(PricedItemKind::Pantry, "butter").size(), 2u) << "a new name is no new price";
  EXPECT_EQ(storedEntries(PricedItemKind::Pantry, "flour").size(), 1u) << "other items are left alone";
}

TEST_F(PricePagesTest, AFailedSaveRecordsNothing) {
  // Shared between the test and the folder it is passed to, so the test can still arm and disarm
  // faults while the app owns the folder.
  auto plan = std::make_shared<FaultPlan>();
  start(testing_support::faultyDataFolder(path(), plan));
  // Counting on from the calls made so far lets the writes of the start succeed and fails the next
  // one. Being sticky, the fault also hits the writes after it, so a second attempt cannot
  // succeed.
  plan->failAt(FaultPoint::StoreWrite, plan->calls(FaultPoint::StoreWrite) + 1, /*sticky=*/true);
  diag::Capture quiet;
  saveButter(QStringLiteral("7.50"));
  // Shows that the save did reach the store. Without this, a save that wrote nothing at all would
  // also leave the history unchanged.
  ASSERT_GT(plan->fired(), 0);
  EXPECT_TRUE(app().notice().startsWith(QStringLiteral("Could not save your changes"))) << app().notice().toStdString();
  plan->disarm();
  const auto entries = storedEntries(PricedItemKind::Pantry, "butter");
  // What is left is the fixture's entry, $5.00 ÷ 1000 g.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_DOUBLE_EQ(entries.back().costPerUnit, 0.005);
}

TEST_F(PricePagesTest, AnImportReplacesTheHistoryOrExtendsItWithTheImportedPrices) {
  start();
  HomeViewModel& home = *app().tabs()->viewModel<HomeViewModel>(QStringLiteral("home"));
  ASSERT_NE(&home, nullptr);
  // This bakery's own backup with butter at $5.50 and one earlier price.
  const auto writeBackup = [this](bool withHistory) {
    // Starting from a real export keeps the rest of the backup equal to the folder, so butter's
    // price is the one difference in the item list.
    Json backup = Json::parse(DataBackupUtil(stored()).exportDataAsJson());
    for (Json& item : backup["costCatalogItems"]) {
      if (item["id"] == "butter") {
        // Both fields change together, since the cost per unit is stored beside the price: 5.5 ÷
        // 1000 = 0.0055.
        item["purchasePrice"] = 5.5;
        item["costPerUnit"] = 0.0055;
      }
    }
    if (withHistory) {
      backup["priceHistory"] = Json::parse(R"({"pantry": {"butter": [
          {"date": "2024-03-01T09:00:00.000", "purchasePrice": 4.0, "quantity": 1000.0, "unit": "g", "costPerUnit": 0.004},
          {"date": "2025-03-01T09:00:00.000", "purchasePrice": 5.5, "quantity": 1000.0, "unit": "g", "costPerUnit": 0.0055}]}})");
    } else {
      // Without this key the backup brings no history of its own, which is the case where the
      // folder's history has to be kept.
      backup.erase("priceHistory");
    }
    const QString file = dir.path() + (withHistory ? QStringLiteral("/with.json") : QStringLiteral("/without.json"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(QByteArray::fromStdString(dumpJson(backup)));
    return file;
  };
  // Both files are written before the first import, because each is an export of the folder as it
  // stands. Writing the second one later would start from imported data.
  const QString without = writeBackup(false);
  const QString with = writeBackup(true);

  home.runImportFile(without);
  ASSERT_TRUE(app().notice().contains(QStringLiteral("Import complete"))) << app().notice().toStdString();
  auto butter = storedEntries(PricedItemKind::Pantry, "butter");
  ASSERT_EQ(butter.size(), 2u) << "kept, with the imported price added";
  EXPECT_DOUBLE_EQ(butter.front().costPerUnit, 0.005);
  EXPECT_DOUBLE_EQ(butter.back().costPerUnit, 0.0055);
  EXPECT_EQ(storedEntries(PricedItemKind::Pantry, "flour").size(), 1u) << "an unchanged price adds nothing";

  // The count stays at two, so only the first entry tells replacing from keeping: 0.004 comes from
  // the file, while 0.005 would be the old one. The imported price equals the file's last entry
  // and adds no third.
  home.runImportFile(with);
  ASSERT_TRUE(app().notice().contains(QStringLiteral("Import complete"))) << app().notice().toStdString();
  butter = storedEntries(PricedItemKind::Pantry, "butter");
  ASSERT_EQ(butter.size(), 2u);
  EXPECT_DOUBLE_EQ(butter.front().costPerUnit, 0.004) << "the backup's history replaced this folder's";
  // An item the backup's history leaves out starts at the price it was imported with.
  const auto flour = storedEntries(PricedItemKind::Pantry, "flour");
  ASSERT_EQ(flour.size(), 1u);
  EXPECT_DOUBLE_EQ(flour.front().costPerUnit, 0.002);
}

TEST_F(PricePagesTest, CostChangesShowTheRecipeAndProductAfterAPriceRise) {
  start();
  // The page is opened before the price changes, so the checks after the save also show that an
  // open page updates itself.
  auto* page = pageOpenedBy<CostChangesViewModel>(&pantry(), [this] { pantry().showCostChanges(); });
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->presetIndex(), 1) << "90 days to start with";
  EXPECT_EQ(page->items()->count(), 0);
  // A recipe is listed even when its cost has not moved, whereas the item list above holds only
  // items whose price changed.
  ASSERT_EQ(page->recipes()->count(), 1);
  EXPECT_EQ(page->recipes()->rows()[0].changeText, QStringLiteral("$0.00 (0.0%)"));

  ASSERT_TRUE(saveButter(QStringLiteral("6.00")));
  // The page follows the save: 200 g of butter at $0.001 more a gram.
  ASSERT_EQ(page->items()->count(), 1);
  EXPECT_EQ(page->items()->data(page->items()->index(0), CostChangeItemModel::NameRole).toString(), "Butter");
  EXPECT_EQ(page->items()->rows()[0].costText, QStringLiteral("$0.0050 → $0.0060 per unit"));
  EXPECT_EQ(page->items()->rows()[0].changeText, QStringLiteral("+20.0%"));
  EXPECT_TRUE(page->items()->rows()[0].rise);

  // 200 × $0.006 + 500 × $0.002 = $2.20 against $2.00 before, which is $0.20 or 10% more.
  const CostChangeRecipeRow& loaf = page->recipes()->rows()[0];
  EXPECT_EQ(loaf.name, QStringLiteral("Loaf"));
  EXPECT_EQ(loaf.costText, QStringLiteral("Batch $2.00 → $2.20"));
  EXPECT_EQ(loaf.changeText, QStringLiteral("+$0.20 (+10.0%)"));
  EXPECT_FALSE(loaf.expanded);
  page->toggleRecipe(0);
  // The row is fetched again, since the reference taken before the toggle need not outlast a
  // change to the rows.
  const CostChangeRecipeRow& opened = page->recipes()->rows()[0];
  EXPECT_TRUE(opened.expanded);
  EXPECT_EQ(opened.driverNames, QStringList{QStringLiteral("Butter")});
  // Butter accounts for the whole $0.20. Flour kept its price and is not named as a driver.
  EXPECT_EQ(opened.driverFigures, QStringList{QStringLiteral("+$0.20 · 100.0% of the change")});

  // Half a loaf: $1.00 + $0.25 bag then, $1.10 + $0.25 now, at $6.00.
  ASSERT_EQ(page->products()->count(), 1);
  const CostChangeProductRow& half = page->products()->rows()[0];
  EXPECT_EQ(half.title, QStringLiteral("Loaf — Half"));
  EXPECT_EQ(half.costText, QStringLiteral("Cost $1.25 → $1.35 · Price $6.00"));
  // Margin is price less cost, over price: 4.75 ÷ 6 = 79.2% then and 4.65 ÷ 6 = 77.5% now.
  EXPECT_EQ(half.marginText, QStringLiteral("Margin 79.2% → 77.5%"));
  // 1.35 ÷ (1 − 4.75/6) = 6.48 exactly, up to the cent.
  EXPECT_EQ(half.keepPriceText, QStringLiteral("Price to keep margin: $6.48"));
  EXPECT_TRUE(half.marginFell);

  page->copyCsv();
  // With the outbox services, copied and shared texts end up as numbered files, which is how the
  // test can read them.
  EXPECT_TRUE(outboxText(QStringLiteral("clipboard-001.txt")).startsWith(QStringLiteral("Pantry and packaging since ")));
  EXPECT_EQ(app().notice(), QString::fromUtf8(CostChangesViewModel::kCopiedNotice));
  page->share();
  EXPECT_TRUE(outboxText(QStringLiteral("share-001.txt")).contains(QStringLiteral("Butter (pantry): $0.0050 → $0.0060")));
}

// A history that cannot be read is an error on the page, never figures that say nothing changed,
// and Copy and Share hand out nothing.
TEST_F(PricePagesTest, AnUnreadableHistoryIsShownAsAnErrorAndNotCopied) {
  auto plan = std::make_shared<FaultPlan>();
  start(testing_support::faultyDataFolder(path(), plan));
  diag::Capture quiet;
  // Armed only after the start, so the app's own loading works and the reads made for the page are
  // the ones that fail.
  plan->failAt(FaultPoint::StoreRead, plan->calls(FaultPoint::StoreRead) + 1, /*sticky=*/true);
  auto* page = pageOpenedBy<CostChangesViewModel>(&pantry(), [this] { pantry().showCostChanges(); });
  ASSERT_NE(page, nullptr);
  ASSERT_GT(plan->fired(), 0);
  EXPECT_TRUE(page->error().startsWith(QStringLiteral("Could not read the price history: "))) << page->error().toStdString();
  page->copyCsv();
  page->share();
  // Copy and Share answer with the page's own error as the notice, so the user learns why nothing
  // was handed out.
  EXPECT_EQ(app().notice(), page->error());
  EXPECT_TRUE(QDir(outbox()).entryList({QStringLiteral("clipboard-*"), QStringLiteral("share-*")}).isEmpty());

  plan->disarm();
  // The page does not stay broken: one refresh after the store can be read again clears the error
  // and brings the recipe row back.
  page->refresh();
  EXPECT_TRUE(page->error().isEmpty());
  EXPECT_EQ(page->recipes()->count(), 1);
}

TEST_F(PricePagesTest, SinceFollowsThePresetsAndThePickedDay) {
  start();
  auto* page = pageOpenedBy<CostChangesViewModel>(&pantry(), [this] { pantry().showCostChanges(); });
  ASSERT_NE(page, nullptr);
  const QDate today = QDate::currentDate();
  // Builds the expected text with the app's own date class, so the test depends on the pattern and
  // not on a written-out date.
  const auto sinceText = [](const QDate& day) {
    return QStringLiteral("Since ") + QString::fromStdString(DateTime::local(day.year(), day.month(), day.day()).format("yMMMd"));
  };
  // The last preset goes back a calendar year, not 365 days. The position in this table is also
  // the preset's index.
  const struct {
    int preset;
    QDate since;
  } presets[] = {{0, today.addDays(-30)}, {1, today.addDays(-90)}, {2, today.addYears(-1)}};
  for (const auto& p : presets) {
    page->choosePreset(p.preset);
    EXPECT_EQ(page->presetIndex(), p.preset);
    EXPECT_EQ(page->sinceText(), sinceText(p.since)) << p.preset;
    EXPECT_EQ(page->pickButtonText(), QStringLiteral("Pick a date"));
  }
  page->pickSince(today.addDays(1).toString(Qt::ISODate));
  // A refused day changes nothing, so the index is still 2 from the last round of the loop.
  EXPECT_EQ(page->presetIndex(), 2) << "a day after today is refused";
  page->pickSince(QStringLiteral("not a day"));
  EXPECT_EQ(page->presetIndex(), 2);

  // Before the first known price: the item's first price stands for then, and the row says so.
  ASSERT_TRUE(saveButter(QStringLiteral("6.00")));
  const QDate longAgo = today.addYears(-5);
  page->pickSince(longAgo.toString(Qt::ISODate));
  // -1 stands for a picked day that belongs to no preset.
  EXPECT_EQ(page->presetIndex(), -1);
  EXPECT_EQ(page->sinceIso(), longAgo.toString(Qt::ISODate));
  EXPECT_EQ(page->sinceText(), sinceText(longAgo));
  // The row is there only because butter was just saved at a new price; an unchanged item would
  // not be listed and would have no note to check. Five years back lies well before the fixture's
  // entries of 400 days ago.
  ASSERT_EQ(page->items()->count(), 1);
  EXPECT_TRUE(page->items()->rows()[0].note.startsWith(QStringLiteral("No price known on "))) << page->items()->rows()[0].note.toStdString();
}

TEST_F(PricePagesTest, AnItemsPriceHistoryListsNewestFirstAndFollowsItsSaves) {
  start();
  auto* page = pageOpenedBy<PriceHistoryViewModel>(&pantry(), [this] { pantry().showPantryPriceHistory(pantryRow("butter")); });
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->itemName(), QStringLiteral("Butter"));
  // The current price is given both per unit and in the terms it was bought on.
  EXPECT_EQ(page->currentText(), QStringLiteral("Now $0.0050 per g · $5.00 for 1000 g"));
  ASSERT_EQ(page->rows()->count(), 1);
  EXPECT_TRUE(page->rows()->rows()[0].changeText.isEmpty()) << "the first price changed nothing";
  EXPECT_TRUE(page->showsChart());

  ASSERT_TRUE(saveButter(QStringLiteral("6.00")));
  ASSERT_EQ(page->rows()->count(), 2);
  const PriceHistoryListRow& newest = page->rows()->rows()[0];
  EXPECT_EQ(newest.termsText, QStringLiteral("$6.00 for 1000 g"));
  EXPECT_EQ(newest.costPerUnitText, QStringLiteral("$0.0060 per g"));
  EXPECT_EQ(newest.changeText, QStringLiteral("+20.0%"));
  EXPECT_TRUE(newest.rise);
  EXPECT_EQ(page->currentText(), QStringLiteral("Now $0.0060 per g · $6.00 for 1000 g"));
  // The old price held until the change, then the new one until now.
  PricePointModel& points = *page->points();
  // Column 0 is the time and column 1 the cost per unit. One price change needs at least three
  // points: the start, the old price at the moment of change and the new price at that same
  // moment.
  ASSERT_GE(points.rowCount(), 3);
  const auto y = [&points](int row) { return points.data(points.index(row, 1), Qt::DisplayRole).toDouble(); };
  const auto x = [&points](int row) { return points.data(points.index(row, 0), Qt::DisplayRole).toDouble(); };
  EXPECT_EQ(y(0), 0.005);
  EXPECT_EQ(y(1), 0.005);
  EXPECT_EQ(y(2), 0.006);
  EXPECT_EQ(x(1), x(2)) << "a step, not a slope";
  EXPECT_EQ(y(points.rowCount() - 1), 0.006);
  // The axis reaches past the lowest and the highest price, so the line does not lie on the
  // chart's edge.
  EXPECT_LT(page->axisBottom(), 0.005);
  EXPECT_GT(page->axisTop(), 0.006);

  // A deleted item keeps its history on the page that shows it.
  pantry().confirmDeletePantryItem(pantryRow("butter"));
  pantry().answerDelete(true);
  // Flour and the starter are left of the three items.
  EXPECT_EQ(pantry().pantryItems()->count(), 2);
  EXPECT_EQ(page->rows()->count(), 2);
  EXPECT_EQ(storedEntries(PricedItemKind::Pantry, "butter").size(), 2u);
}

TEST_F(PricePagesTest, PackagingCardsAndTheHomeCardOpenTheirPages) {
  start();
  auto* bag = pageOpenedBy<PriceHistoryViewModel>(&pantry(), [this] { pantry().showPackagingPriceHistory(0); });
  ASSERT_NE(bag, nullptr);
  // Packaging is priced by the piece, so there is no unit of weight here and no purchase terms in
  // the row below.
  EXPECT_EQ(bag->currentText(), QStringLiteral("Now $0.25 each"));
  ASSERT_EQ(bag->rows()->count(), 1);
  EXPECT_TRUE(bag->rows()->rows()[0].termsText.isEmpty());

  app().selectTabNamed(QStringLiteral("home"));
  auto* home = app().tabs()->viewModel<HomeViewModel>(QStringLiteral("home"));
  ASSERT_NE(home, nullptr);
  // 6 is the position of the shortcut that leads to Cost Changes. If the shortcuts were reordered,
  // another page type would arrive, the cast would fail and `changes` would be null.
  auto* changes = pageOpenedBy<CostChangesViewModel>(home, [home] { home->openShortcut(6); });
  ASSERT_NE(changes, nullptr);
  EXPECT_EQ(app().selectedIndex(), app().tabs()->indexOf(QStringLiteral("home"))) << "over the Home tab";
  // An item's row on the page opens its history over the page.
  ASSERT_TRUE(saveButter(QStringLiteral("6.00")));
  // The save went straight through the pantry view model while Home was the selected tab. It is
  // needed because openItem(0) takes a row of the changed items, and that list starts out empty.
  ASSERT_EQ(changes->items()->count(), 1);
  auto* history = pageOpenedBy<PriceHistoryViewModel>(changes, [changes] { changes->openItem(0); });
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->itemName(), QStringLiteral("Butter"));
}

}  // namespace
}  // namespace crumbwise::app
