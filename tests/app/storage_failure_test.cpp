// The app's side of storage failures: a data folder that cannot be read is shown as an error with
// "Try again", never as empty lists, and nothing is saved over a list that could not be read.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "faulty_storage.h"
#include "platform/platform_services.h"
#include "record_builders.h"
#include "shell/app_root.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "recipes/recipe_category_store.h"
#include "recipes/recipe_scaler_view_model.h"
#include "recipes/recipes_list_view_model.h"
#include "sales/sale_event_details_view_model.h"
#include "sales/sale_event_editor_view_model.h"
#include "sales/sales_list_view_model.h"
#include "shell/tab_model.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise::app {
namespace {

using testing_support::FaultPlan;
using testing_support::FaultPoint;
using testing_support::idsOf;
using testing_support::pantryItem;
using testing_support::readText;
using testing_support::writeText;

// Compared in full with notice(), so a change to this wording in the app has to be made here too.
// It is the notice for a change made while the stored lists are unread.
const QString kNothingSaved = QStringLiteral(
    "Could not save your changes: the data folder could not be read, so nothing was saved over it. Use \"Try "
    "again\" once the folder can be read.");

// The stored data every test starts from: forty-two pantry items and some of every other list.
struct Seed {
  // The position matters to one test: index 0 is the starter item, so index 5 is the item with id
  // "p5".
  std::vector<CostCatalogItem> pantry;
  std::vector<Recipe> recipes;
  std::vector<SaleEvent> events;
  std::vector<PackagingItem> packaging;
};

// Gives every record in a list its own id, because the tests compare ids and count them in sets,
// where a duplicate would vanish. The pantry is the starter item plus p1 to p41, hence 42; the
// events e0 to e3 fall on 1 to 4 March 2025.
Seed seedData() {
  Seed seed;
  seed.pantry.push_back(defaultStarterItem());
  for (int i = 1; i < 42; ++i) seed.pantry.push_back(pantryItem("p" + std::to_string(i), "Item " + std::to_string(i)));
  for (int i = 0; i < 3; ++i) seed.recipes.push_back(testing_support::recipe("r" + std::to_string(i), "Loaf"));
  for (int i = 0; i < 4; ++i) {
    seed.events.push_back(testing_support::saleEvent("e" + std::to_string(i), DateTime::local(2025, 3, 1 + i)));
  }
  seed.packaging = {testing_support::packagingItem("box", "Box", 0.5), testing_support::packagingItem("bag", "Bag", 0.1)};
  return seed;
}

// Writes through a plain DataFolder without a fault plan, so seeding cannot be hit by an injected
// failure. The folder object is gone on return, before a test starts the app or damages the files.
void store(const std::filesystem::path& root, const Seed& seed) {
  DataFolder folder(root);
  CostCatalogService(folder).savecostCatalogItems(seed.pantry);
  RecipeService(folder).saveRecipes(seed.recipes);
  SalesDataService(folder).saveSalesEvents(seed.events);
  PackagingService(folder).savePackagingItems(seed.packaging);
}

// What another reader of the folder sees, as ids per list.
struct Stored {
  // As sets they ignore the stored order, and size() counts distinct ids.
  std::set<std::string> pantry, recipes, events, packaging;
};

// Opens its own DataFolder without a fault plan, so it reports what is on disk even while the
// app's store is still failing, and never what the app only holds in memory.
Stored readBack(const std::filesystem::path& root) {
  DataFolder folder(root);
  auto set = [](const std::vector<std::string>& ids) { return std::set<std::string>(ids.begin(), ids.end()); };
  // The values fill Stored by position. All four members have the same type, so the compiler would
  // not notice two lists swapped here.
  return Stored{set(idsOf(CostCatalogService(folder).loadcostCatalogItems())),
                set(idsOf(RecipeService(folder).loadRecipes())), set(idsOf(SalesDataService(folder).loadSalesEvents())),
                set(idsOf(PackagingService(folder).loadPackagingItems()))};
}

// A one-way check: extra ids in `have` are fine and an empty `want` gives true. With have {p1, p2,
// new} and want {p1, p2} the result is true; without p2 it is false.
bool containsAll(const std::set<std::string>& have, const std::vector<std::string>& want) {
  for (const auto& id : want) {
    if (!have.count(id)) return false;
  }
  return true;
}

// SetUp only seeds the folder. Each test calls start() itself, so that it can first damage a file
// or arm a fault plan, and then loads the lists with loadAllData().
class StorageFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    store(root(), seed);
  }
  std::filesystem::path root() const { return dir.path().toStdString() + "/data"; }
  // Takes ownership of the folder. The old AppRoot is reset first because a plain assignment would
  // build the new one while the old one was still alive on the same data.
  void start(std::unique_ptr<DataFolder> folder) {
    app_.reset();
    app_ = std::make_unique<AppRoot>(std::move(folder), PlatformServices::createOutbox(dir.path() + "/outbox"));
    QCoreApplication::processEvents();  // the sale-event holder's first load
  }
  // The reference is good only until the next start() or app_.reset(), so fetch it again after
  // either.
  AppController& app() { return app_->controller(); }

  QTemporaryDir dir;
  Seed seed = seedData();
  // Declared last and so destroyed first: the app is gone before the temporary folder is deleted.
  std::unique_ptr<AppRoot> app_;
};

// The reported case: the store would not open at start (a full disk), the app showed an empty
// pantry, and the next change saved two items over forty-two.
TEST_F(StorageFailureTest, StoreThatWillNotOpenIsShownAndNothingIsSavedOverIt) {
  auto plan = std::make_shared<FaultPlan>();
  // Armed before the folder is built, so the very first open is refused, and sticky refuses each
  // later one until disarm().
  plan->failAt(FaultPoint::StoreOpen, 1, /*sticky=*/true);
  start(testing_support::faultyDataFolder(root(), plan));
  app().loadAllData();

  // Only the fixed beginning and end are compared; the cause named between them is left open.
  EXPECT_TRUE(app().loadError().startsWith(QStringLiteral("Crumbwise cannot read its data folder: "))) << app().loadError().toStdString();
  EXPECT_TRUE(app().loadError().endsWith(QStringLiteral(". Nothing has been changed.")));
  EXPECT_TRUE(app().lastLoadFailed(AppController::StoredList::Pantry));

  app().addOrUpdateCostCatalogItem(pantryItem("new", "Rye Flour"));
  EXPECT_EQ(app().notice(), kNothingSaved);
  EXPECT_NE(std::find(idsOf(app().costCatalogItems()).begin(), idsOf(app().costCatalogItems()).end(), "new"),
            idsOf(app().costCatalogItems()).end())
      << "the change stays in memory";
  // Still the 42 seeded items: the one added in memory has not reached the disk, nor has the short
  // list replaced the long one.
  EXPECT_EQ(readBack(root()).pantry.size(), 42u);

  // The disk has room again: "Try again" loads everything, and changes are saved from then on.
  plan->disarm();
  app().retryLoad();
  EXPECT_TRUE(app().loadError().isEmpty());
  // Exactly 42 shows that the reload replaced the list in memory, including the unsaved "new".
  // That is why the item is added again below, giving 42 + 1 = 43 on disk.
  EXPECT_EQ(app().costCatalogItems().size(), 42u);
  EXPECT_EQ(app().salesEvents().size(), 4u);
  app().addOrUpdateCostCatalogItem(pantryItem("new", "Rye Flour"));
  EXPECT_EQ(readBack(root()).pantry.size(), 43u);
}

// Real damage rather than injected faults: each is shown, keeps every stored record and recovers
// once the file is put right.
TEST_F(StorageFailureTest, DamagedStoresAreShownAndRecoverWithTryAgain) {
  const auto good = root() / "good.sqlite3";
  // An intact copy taken before any damage; each case ends by putting it back.
  std::filesystem::copy_file(root() / "preferences.sqlite3", good);
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path&)> damage;
  };
  const std::vector<Case> cases = {
      {"not a database", [](const std::filesystem::path& f) { writeText(f, std::string(8192, '\x5a')); }},
      {"table missing",
       [](const std::filesystem::path& f) {
         // The old file has to go first, or the command would add its table to the seeded
         // database. What remains is a valid SQLite file without the tables the app reads.
         std::filesystem::remove(f);
         ASSERT_EQ(std::system(("sqlite3 '" + f.string() + "' 'CREATE TABLE other(x)'").c_str()), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = root() / "preferences.sqlite3";
    // SQLite pairs a -wal file with its database by name, so one left from before could bring old
    // pages into the damaged file.
    std::filesystem::remove(root() / "preferences.sqlite3-wal");
    std::filesystem::remove(root() / "preferences.sqlite3-shm");
    c.damage(file);
    // Read after the damage and before the app starts, so the comparison below covers the load as
    // well as both attempted changes.
    const std::string damaged = readText(file);
    start(std::make_unique<DataFolder>(root()));
    app().loadAllData();
    EXPECT_FALSE(app().loadError().isEmpty());
    EXPECT_TRUE(app().recipes().empty());
    // Two different lists are changed, and the notice is checked after the second. The byte
    // comparison then covers both.
    app().addOrUpdateRecipe(testing_support::recipe("x", "New"));
    app().addOrUpdateSaleEvent(testing_support::saleEvent("x", DateTime::local(2025, 5, 1)));
    EXPECT_EQ(app().notice(), kNothingSaved);
    EXPECT_TRUE(readText(file) == damaged) << "the damaged file was written to";

    // The damaged file is still there, and copy_file throws on an existing target without this
    // option.
    std::filesystem::copy_file(good, file, std::filesystem::copy_options::overwrite_existing);
    app().retryLoad();
    EXPECT_TRUE(app().loadError().isEmpty()) << app().loadError().toStdString();
    EXPECT_EQ(app().costCatalogItems().size(), 42u);
    EXPECT_EQ(app().recipes().size(), 3u);
  }
}

// Packaging has a JSON file of its own beside the SQLite store, so one list can fail while the
// others load. The error must then appear together with the 42 pantry items.
TEST_F(StorageFailureTest, UnreadablePackagingFileIsShownAndNotReplaced) {
  const auto file = root() / "packaging_items.json";
  const std::string stored = readText(file);
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // cannot be read as a file
  start(std::make_unique<DataFolder>(root()));
  app().loadAllData();
  EXPECT_FALSE(app().loadError().isEmpty());
  EXPECT_EQ(app().costCatalogItems().size(), 42u) << "the lists that could be read are shown";
  app().addOrUpdatePackagingItem(testing_support::packagingItem("tin", "Tin", 1.0));
  EXPECT_EQ(app().notice(), kNothingSaved);
  EXPECT_TRUE(std::filesystem::is_directory(file));

  // remove() deletes a directory only if it is empty, so this also relies on the app having put
  // nothing inside.
  std::filesystem::remove(file);
  writeText(file, stored);
  app().retryLoad();
  EXPECT_TRUE(app().loadError().isEmpty());
  // Box and bag only: "tin" was never saved, and the reload drops it from memory.
  EXPECT_EQ(app().packagingItems().size(), 2u);
}

// Every failure point of the store and the files, at every call the load and the change callbacks
// make: no stored record is ever lost, and a failure that happened is always told.
TEST_F(StorageFailureTest, NoFailurePointLosesARecord) {
  // Lies beside the data folder, not in it, so remove_all(root()) leaves it alone.
  const auto pristine = dir.path().toStdString() + "/pristine";
  std::filesystem::copy(root(), pristine, std::filesystem::copy_options::recursive);
  const std::vector<std::string> pantryIds = idsOf(seed.pantry), recipeIds = idsOf(seed.recipes),
                                 eventIds = idsOf(seed.events), packagingIds = idsOf(seed.packaging);

  // Load, then one change of every kind (updates of stored records and new ones, no deletions of
  // stored records, so every stored id must survive).
  const auto scenario = [&](AppController& a) {
    a.loadAllData();
    CostCatalogItem changed = seed.pantry[5];
    changed.purchasePrice = 9.5;
    a.addOrUpdateCostCatalogItem(changed);
    a.addOrUpdateCostCatalogItem(pantryItem("new", "Rye"));
    a.addOrUpdateRecipe(testing_support::recipe("r-new", "Rye Loaf"));
    a.addOrUpdatePackagingItem(testing_support::packagingItem("tin", "Tin", 1.0));
    a.addOrUpdateSaleEvent(testing_support::saleEvent("e-new", DateTime::local(2025, 6, 1)));
    // Deletes the recipe added above, so the delete path meets the faults too without touching a
    // seeded id.
    a.deleteRecipe("r-new");
  };

  int rounds = 0, fired = 0, lost = 0, untold = 0;
  for (FaultPoint point : testing_support::kAllFaultPoints) {
    // A clean run tells how many calls of this kind the scenario makes.
    int calls = 0;
    {
      std::filesystem::remove_all(root());
      std::filesystem::copy(pristine, root(), std::filesystem::copy_options::recursive);
      auto plan = std::make_shared<FaultPlan>();
      start(testing_support::faultyDataFolder(root(), plan));
      // Drops the calls made during start-up, so call 1 is the first one of the scenario. The
      // fault rounds reset at the same point, which keeps their call numbers in step with this
      // count.
      plan->resetCounts();
      diag::Capture quiet;
      scenario(app());
      calls = plan->calls(point);
    }
    // A point the scenario never calls gets no rounds. One called 3 times gets 6: each call
    // failing alone, then failing from there onwards.
    for (int call = 1; call <= calls; ++call) {
      for (bool sticky : {false, true}) {
        SCOPED_TRACE(std::string(testing_support::faultPointName(point)) + " #" + std::to_string(call) +
                     (sticky ? " onwards" : ""));
        std::filesystem::remove_all(root());
        std::filesystem::copy(pristine, root(), std::filesystem::copy_options::recursive);
        auto plan = std::make_shared<FaultPlan>();
        start(testing_support::faultyDataFolder(root(), plan));
        plan->resetCounts();
        plan->failAt(point, call, sticky);
        // Both spies are attached after start(), so they hear only what the scenario causes.
        QSignalSpy notices(&app(), &AppController::noticeChanged);
        QSignalSpy loadErrors(&app(), &AppController::loadErrorChanged);
        {
          diag::Capture quiet;
          scenario(app());
        }
        // Disarmed before the app is torn down, so closing it meets no fault. fired() is read
        // after this and must keep its count.
        plan->disarm();
        ++rounds;
        // The armed call was never reached, so the round proves nothing; it counts in `rounds` but
        // not in `fired`.
        if (plan->fired() == 0) continue;
        ++fired;
        // Any one sign is enough. The last test also accepts an error already standing before the
        // spies were attached, which would emit no new signal.
        const bool told = !notices.isEmpty() || !loadErrors.isEmpty() || !app().loadError().isEmpty();
        if (!told) ++untold;
        EXPECT_TRUE(told) << "a storage failure went unreported";
        app_.reset();
        const Stored after = readBack(root());
        // Seeded ids must all be present, while new ones may or may not be, depending on where the
        // fault struck.
        const bool kept = containsAll(after.pantry, pantryIds) && containsAll(after.recipes, recipeIds) &&
                          containsAll(after.events, eventIds) && containsAll(after.packaging, packagingIds);
        if (!kept) ++lost;
        EXPECT_TRUE(kept) << "a stored record was lost";
      }
    }
  }
  std::cout << "[ fault injection ] failure points tried: " << fired << " of " << rounds
            << " rounds, records lost: " << lost << ", failures not reported: " << untold << std::endl;
  // Without this the test would pass even if no fault had ever been injected.
  EXPECT_GT(fired, 0);
}

// A notice tells the truth: with every store write failing, each action that reports success ends
// on the failure notice, and no success notice comes after it.
TEST_F(StorageFailureTest, SuccessNoticesWaitForTheirSave) {
  {
    DataFolder folder(root());
    Recipe rolls = testing_support::recipe("r-rolls", "Rolls", {}, 12.0);
    // Gives the sale event editor a label to choose for this recipe.
    rolls.saleProducts = {testing_support::saleOption("6-pack", "r-rolls", 6, 12.0)};
    RecipeService(folder).saveRecipes({rolls});
    // Puts the recipe in a folder so that the last action has something to take it out of.
    RecipeCategoryStore(folder).assignRecipe("Breads", "r-rolls");
  }
  auto plan = std::make_shared<FaultPlan>();
  start(testing_support::faultyDataFolder(root(), plan));
  app().loadAllData();
  // Shown, as when the baker works in it (a hidden Sales tab redraws when it is shown again).
  app().selectTabNamed(QStringLiteral("sales"));
  auto* sales = app().tabs()->viewModel<SalesListViewModel>(QStringLiteral("sales"));
  auto* recipes = app().tabs()->viewModel<RecipesListViewModel>(QStringLiteral("recipes"));
  ASSERT_NE(sales, nullptr);
  ASSERT_NE(recipes, nullptr);
  // The view models hand over their pages through signals. Each action casts the latest one, and
  // qobject_cast gives null if a page of another type was opened.
  QObject* lastPage = nullptr;
  QObject::connect(sales, &SalesListViewModel::pageRequested, [&](const QUrl&, QObject* vm) { lastPage = vm; });
  QObject::connect(recipes, &RecipesListViewModel::pushPage, [&](const QUrl&, QObject* vm) { lastPage = vm; });
  QStringList notices;
  QObject::connect(&app(), &AppController::noticeChanged, [&] {
    // Empty notices are skipped, so clearing a notice cannot hide the last text shown.
    if (!app().notice().isEmpty()) notices << app().notice();
  });
  // Armed after loading and counted from the writes already made: after 5 writes, the 6th and all
  // later ones fail, while start-up and load were unaffected.
  plan->failAt(FaultPoint::StoreWrite, plan->calls(FaultPoint::StoreWrite) + 1, true);
  diag::Capture quiet;

  // The actions share one app and run in this order, each on the state the one before left. The
  // two deletions therefore use different events.
  const std::vector<std::pair<const char*, std::function<void()>>> actions = {
      {"a new sale event", [&] {
         sales->addEvent();
         auto* editor = qobject_cast<SaleEventEditorViewModel*>(lastPage);
         ASSERT_NE(editor, nullptr);
         editor->setName(QStringLiteral("Market"));
         editor->chooseRecipe(0, 0);
         editor->chooseSaleLabel(0, 0);
         editor->setQuantityText(0, QStringLiteral("4"));
         // save() is expected to return true although the write fails, so its result does not
         // reveal the failure; only the notice does.
         ASSERT_TRUE(editor->save());
       }},
      {"a sale event deleted", [&] {
         sales->requestDelete(QString::fromStdString(seed.events[0].id));
         sales->answerDelete(true);
       }},
      {"a sale event deleted from its details", [&] {
         ASSERT_TRUE(sales->openDetails(QString::fromStdString(seed.events[1].id)));
         auto* details = qobject_cast<SaleEventDetailsViewModel*>(lastPage);
         ASSERT_NE(details, nullptr);
         details->requestDelete();
         details->answerDelete(true);
       }},
      {"a scaled recipe", [&] {
         recipes->openRecipeScaler(recipes->displayRecipes().front());
         auto* scaler = qobject_cast<RecipeScalerViewModel*>(lastPage);
         ASSERT_NE(scaler, nullptr);
         scaler->setMode(1);
         scaler->setTargetServingsText(QStringLiteral("24"));
         ASSERT_TRUE(scaler->save());
       }},
      {"a recipe taken out of its folder", [&] { recipes->removeFromFolder(recipes->displayRecipes().front()); }},
  };
  for (const auto& [what, action] : actions) {
    SCOPED_TRACE(what);
    // Cleared so that the checks below see only this action's notices.
    notices.clear();
    action();
    ASSERT_FALSE(notices.isEmpty()) << "the failure was not told";
    // The last notice is what counts: a failure followed by a success message would fail here.
    EXPECT_TRUE(notices.last().startsWith(QStringLiteral("Could not save"))) << notices.join(" | ").toStdString();
  }
}

}  // namespace
}  // namespace crumbwise::app
