/*
 * Drives the app controller through an app root built on a temporary data folder and checks what a
 * user or another reader of the folder would notice: lists, notices, signals, diagnostic lines and
 * stored data. The usual path is to seed through the storage services, build the root, call
 * loadAllData, act on the controller, then compare its state with what a second DataFolder reads.
 * Seeding has to come before the load that should see it, and spies and log captures are created
 * after the steps whose output should not count. Parameterised suites run one body over tables of
 * cases. Further tests cover notice timing, tabs, menu links and the splash wait, and these depend
 * on a running Qt event loop or on a recording link opener.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "onboarding/onboarding_prefs.h"
#include "platform/outbox_services.h"
#include "platform/platform_services.h"
#include "providers/sale_event_provider.h"
#include "record_builders.h"
#include "shell/app_root.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/memory_preference_store.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "storage/record_list.h"
#include "util/diagnostics.h"

namespace crumbwise::app {
namespace {

using Lines = std::vector<std::string>;
using testing_support::recipe;
using Ids = std::vector<std::string>;

// Bought by the kilogram in grams, as the pantry sheet stores it.
CostCatalogItem pantryItem(std::string id, std::string name, double price = 5.0, bool isProtected = false) {
  // The result is unprotected unless the last argument says otherwise, and the tables below use
  // that default to build edits that drop protection. With the default price, 1000 g cost 5.0, so
  // tests that look for a changed price use other values such as 2.5, 4.0 or 9.0.
  CostCatalogItem item = testing_support::pantryItem(std::move(id), std::move(name), price, "g", 1000.0);
  item.isProtected = isProtected;
  return item;
}

SaleEvent event(std::string id, DateTime date) { return testing_support::saleEvent(std::move(id), date); }

Ids ids(const std::vector<SaleEvent>& events) { return testing_support::idsOf(events); }

// The pointer refers into the vector passed in, so callers keep that vector in a local while they
// use the result. With duplicate ids the first match is returned, and an absent id gives nullptr.
const CostCatalogItem* findItem(const std::vector<CostCatalogItem>& items, const std::string& id) {
  for (const auto& item : items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// The app root on a temporary data folder with the real SQLite store. Data is seeded and read
// back through the storage services, as another reader of the same folder would.
class AppControllerTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs without a usable
  // folder.
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  std::filesystem::path path() const { return dir.path().toStdString(); }
  QString outboxPath() const { return dir.path() + QStringLiteral("/outbox"); }

  // Without an argument the root gets an ordinary DataFolder on the temporary path; a test that
  // needs to control the preference store passes its own folder. Nothing is loaded here, so tests
  // can still attach spies or captures before they call loadAllData.
  void start(std::unique_ptr<DataFolder> folder = nullptr) {
    if (!folder) folder = std::make_unique<DataFolder>(path());
    root = std::make_unique<AppRoot>(std::move(folder), PlatformServices::createOutbox(outboxPath()));
  }
  // Dereferences root, so start() has to run first.
  AppController& app() { return root->controller(); }

  // A second reader of the folder.
  DataFolder& stored() {
    // Opened on first use and then kept for the whole test. It is a separate object from the
    // folder owned by the root, so what it returns has gone through storage and is not the
    // controller's own copy.
    if (!reader) reader = std::make_unique<DataFolder>(path());
    return *reader;
  }
  void seedPantry(const std::vector<CostCatalogItem>& items) { CostCatalogService(stored()).savecostCatalogItems(items); }
  std::vector<CostCatalogItem> storedPantry() { return CostCatalogService(stored()).loadcostCatalogItems(); }

  // Members are destroyed in reverse order: the root goes first, then the second reader, and the
  // temporary directory last, so the folder is still there while both of its users shut down.
  QTemporaryDir dir;
  std::unique_ptr<DataFolder> reader;
  std::unique_ptr<AppRoot> root;
};

TEST_F(AppControllerTest, FirstStartAddsTheStarterItemThenTheSamplesAndCountsThem) {
  start();
  // Captured only from here, so the expected list holds what loadAllData logs and nothing from
  // building the root.
  diag::Capture log;
  app().loadAllData();

  // Fatal, because the next lines index the first element.
  ASSERT_EQ(app().costCatalogItems().size(), 4u) << "the starter item, then the three sample pantry items";
  const CostCatalogItem& starter = app().costCatalogItems()[0];
  EXPECT_EQ(starter.id, kStarterItemId);
  EXPECT_EQ(starter.name, kStarterItemName);
  EXPECT_TRUE(starter.isProtected);
  EXPECT_EQ(starter.purchaseUnit, "each");
  // Read through the second folder, which shows that the starter and the samples were written and
  // not merely held by the controller.
  EXPECT_EQ(storedPantry().size(), 4u);
  // The sample recipe is costed as it is built; its starter line (100 g of an item bought "each")
  // tells the console it cannot be converted, and costs nothing.
  EXPECT_EQ(log.lines(), (Lines{"Cost catalog items saved.",
                                "Error: Unknown conversion path for \"Sourdough Starter\" from \"g\" to \"each\".",
                                "Warning: Cannot convert between \"each\" and mass/volume units directly.",
                                "Warning: Could not convert 100.0 g of Sourdough Starter to each.",
                                "Cost catalog items saved.", "Recipes saved.",
                                "All data loaded. Recipes: 1, Pantry Items: 4, Sale Events: 0"}));
}

// One damaged starter item and the pantry it sits in. The item to be repaired is seeded at 2.5,
// which sets it apart from the neighbours at the default 5.0.
struct StarterRepairCase {
  // Becomes part of the GoogleTest test name, so it has to be unique within its suite and made of
  // characters allowed in an identifier.
  const char* name;
  std::vector<CostCatalogItem> seeded;
  std::string repairedId;
  // An item that must come through unchanged.
  std::optional<CostCatalogItem> untouched;
};

class StarterRepair : public AppControllerTest, public ::testing::WithParamInterface<StarterRepairCase> {};

// The size check rules out a repair that adds a fresh starter beside the damaged one, and the
// price check rules out one that swaps the whole item for a default.
TEST_P(StarterRepair, RepairsTheFoundItemInPlace) {
  const auto& c = GetParam();
  seedPantry(c.seeded);
  storeFlag(stored(), kSampleBundleSeededKey, true);  // past the first start: no samples join the pantry
  start();
  app().loadAllData();

  // The braces copy both lists, the controller's and the stored one, and the copies live as long
  // as the loop. The pointers from findItem therefore stay valid inside the body, and both lists
  // have to show the same repair.
  for (const auto& items : {app().costCatalogItems(), storedPantry()}) {
    ASSERT_EQ(items.size(), c.seeded.size()) << "no second starter item";
    const CostCatalogItem* repaired = findItem(items, c.repairedId);
    ASSERT_NE(repaired, nullptr);
    EXPECT_EQ(repaired->name, kStarterItemName);
    EXPECT_TRUE(repaired->isProtected);
    EXPECT_DOUBLE_EQ(repaired->purchasePrice, 2.5) << "only name and protection change";
    // Empty for a case that seeds only the starter item, which leaves no neighbour to compare.
    if (c.untouched) {
      const CostCatalogItem* other = findItem(items, c.untouched->id);
      ASSERT_NE(other, nullptr);
      EXPECT_EQ(other->name, c.untouched->name);
      EXPECT_EQ(other->isProtected, c.untouched->isProtected);
    }
  }
}

// The first case finds the item by name despite outer blanks and different capitals. In the last
// case both an id match and a name match exist: the item with the starter id is renamed from
// "Levain", while "other" keeps its lower-case name and stays unprotected. Matching by name first
// would alter "other" and fail the untouched check.
INSTANTIATE_TEST_SUITE_P(
    AppController, StarterRepair,
    ::testing::Values(
        StarterRepairCase{"ByNameWithBlanksAndCapitals",
                          {pantryItem("flour", "Bread Flour"), pantryItem("custom-7", "  sourdough STARTER ", 2.5)},
                          "custom-7",
                          pantryItem("flour", "Bread Flour")},
        StarterRepairCase{"ByIdRenamedAndUnprotected", {pantryItem(kStarterItemId, "Levain", 2.5)}, kStarterItemId, {}},
        StarterRepairCase{"IdWinsOverName",
                          {pantryItem("other", "sourdough starter"), pantryItem(kStarterItemId, "Levain", 2.5)},
                          kStarterItemId,
                          pantryItem("other", "sourdough starter")}),
    [](const auto& info) { return std::string(info.param.name); });

// A save would log "Cost catalog items saved.", so a single summary line shows that the load wrote
// no pantry. The counts of 0 recipes and 2 pantry items also show that no samples joined.
TEST_F(AppControllerTest, IntactStarterItemIsNotSavedAgain) {
  seedPantry({defaultStarterItem(), pantryItem("flour", "Bread Flour")});
  start();
  diag::Capture log;
  app().loadAllData();
  EXPECT_EQ(log.lines(), (Lines{"All data loaded. Recipes: 0, Pantry Items: 2, Sale Events: 0"}));
}

// One edit of a stored item. Each incoming item is priced 4.0, so the test can tell that the
// permitted part of an edit is stored even when another part is refused.
struct ProtectedUpdateCase {
  const char* name;
  CostCatalogItem stored;
  CostCatalogItem incoming;
  // Empty when the whole edit is accepted and no notice is expected.
  QString notice;
  std::string storedName;
};

class ProtectedUpdate : public AppControllerTest, public ::testing::WithParamInterface<ProtectedUpdateCase> {};

TEST_P(ProtectedUpdate, KeepsProtectionAndStarterNameButTakesOtherChanges) {
  const auto& c = GetParam();
  // A case about the starter seeds it alone, since adding the default as well would put two items
  // with the starter id in the pantry. The other cases get the default starter beside their item,
  // so the load has no starter to add.
  seedPantry(c.stored.id == kStarterItemId ? std::vector{c.stored} : std::vector{defaultStarterItem(), c.stored});
  start();
  app().loadAllData();

  app().addOrUpdateCostCatalogItem(c.incoming);

  EXPECT_EQ(app().notice(), c.notice);
  // Held in a local because findItem returns a pointer into this vector.
  const auto items = storedPantry();
  const CostCatalogItem* item = findItem(items, c.stored.id);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->name, c.storedName);
  // Compared with the seeded flag and not the incoming one: a protected item stays protected after
  // an attempt to clear it, and an ordinary item does not become protected.
  EXPECT_EQ(item->isProtected, c.stored.isProtected);
  EXPECT_DOUBLE_EQ(item->purchasePrice, 4.0) << "the new price is stored";
}

// StarterRenameAndUnprotect breaks both rules in one edit, and the expected text shows that the
// rename notice is the one displayed. The fixed name belongs to the starter alone: the protected
// jar may become "Big Jar" as long as its protection stays on.
INSTANTIATE_TEST_SUITE_P(
    AppController, ProtectedUpdate,
    ::testing::Values(
        ProtectedUpdateCase{"StarterRename", defaultStarterItem(), pantryItem(kStarterItemId, "Rye Levain", 4.0, true),
                            "Cannot change the name of the Sourdough Starter.", kStarterItemName},
        ProtectedUpdateCase{"StarterRenameAndUnprotect", defaultStarterItem(), pantryItem(kStarterItemId, "Rye Levain", 4.0),
                            "Cannot change the name of the Sourdough Starter.", kStarterItemName},
        ProtectedUpdateCase{"StarterUnprotect", defaultStarterItem(), pantryItem(kStarterItemId, kStarterItemName, 4.0),
                            "Cannot unprotect this item.", kStarterItemName},
        ProtectedUpdateCase{"OtherProtectedUnprotect", pantryItem("jar", "Levain Jar", 1.0, true),
                            pantryItem("jar", "Levain Jar", 4.0), "Cannot unprotect this item.", "Levain Jar"},
        ProtectedUpdateCase{"OtherProtectedMayBeRenamed", pantryItem("jar", "Levain Jar", 1.0, true),
                            pantryItem("jar", "Big Jar", 4.0, true), "", "Big Jar"},
        ProtectedUpdateCase{"UnprotectedItemChangesFreely", pantryItem("flour", "Bread Flour"),
                            pantryItem("flour", "Rye Flour", 4.0), "", "Rye Flour"}),
    [](const auto& info) { return std::string(info.param.name); });

// Deletion is decided by the protection of the item the app holds, not by the flag on the copy
// handed in. The last step deletes an ordinary item, so the refusals cannot come from deletion
// failing in general.
TEST_F(AppControllerTest, DeletingAProtectedItemChangesNothing) {
  seedPantry({defaultStarterItem(), pantryItem("jar", "Levain Jar", 1.0, true), pantryItem("flour", "Bread Flour")});
  start();
  app().loadAllData();
  // The raw stored text is compared, so a change in order or formatting would show up as well as a
  // missing item. The empty log in the loop covers a rewrite that produced identical text.
  const auto rawBefore = readStoredListValue(stored().preferences(), "costCatalogItems")->text;

  CostCatalogItem staleCopy = pantryItem("jar", "Levain Jar");  // unprotected copy of a protected item
  for (const CostCatalogItem& item : {defaultStarterItem(), staleCopy}) {
    // A new capture for each pass, so the lines of one attempt cannot be counted against the next.
    diag::Capture log;
    app().deleteCostCatalogItem(item);
    EXPECT_EQ(app().notice(), QStringLiteral("Protected items cannot be deleted."));
    EXPECT_TRUE(log.lines().empty()) << "nothing saved or reloaded";
  }
  EXPECT_EQ(readStoredListValue(stored().preferences(), "costCatalogItems")->text, rawBefore);
  EXPECT_EQ(app().costCatalogItems().size(), 3u);

  app().deleteCostCatalogItem(pantryItem("flour", "Bread Flour"));
  EXPECT_EQ(storedPantry().size(), 2u) << "an ordinary item is deleted";
}

// Every callback changes its list, saves it, reloads everything and then logs its line. The
// reload's counts come from storage, so they show the save happened before it.
using List = AppController::StoredList;

// Counts the change signals of the four lists, in StoredList order.
struct ListSignals {
  // Counting starts at construction, so build this after the initial load; otherwise that load's
  // own signals would be included.
  explicit ListSignals(AppController& app)
      : recipes(&app, &AppController::recipesChanged),
        pantry(&app, &AppController::costCatalogItemsChanged),
        events(&app, &AppController::salesEventsChanged),
        packaging(&app, &AppController::packagingItemsChanged) {}
  // The order has to match the enumerator values, because only() uses the enumerator as an index
  // into the same layout.
  std::vector<qsizetype> counts() const { return {recipes.count(), pantry.count(), events.count(), packaging.count()}; }
  // The counts expected when one list was announced once and the others not at all, for example
  // {0, 0, 0, 1} for List::Packaging.
  static std::vector<qsizetype> only(List list) {
    std::vector<qsizetype> expected(4, 0);
    expected[static_cast<std::size_t>(list)] = 1;
    return expected;
  }
  QSignalSpy recipes, pantry, events, packaging;
};

// One controller call with the list it should announce, the exact log lines it should produce in
// order, and a check of the resulting state.
struct CallbackCase {
  const char* name;
  List list;
  std::function<void(AppController&)> act;
  Lines expected;
  std::function<void(AppController&)> check;
};

class ChangeCallback : public AppControllerTest, public ::testing::WithParamInterface<CallbackCase> {};

// One entry of each kind is seeded beside the starter, so the update and delete cases have
// something to act on, and the counts in the log lines start from 1 recipe, 2 pantry items and 1
// sale event.
TEST_P(ChangeCallback, SavesReloadsThenLogs) {
  const auto& c = GetParam();
  seedPantry({defaultStarterItem(), pantryItem("flour", "Bread Flour")});
  RecipeService(stored()).saveRecipes({recipe("r1", "Country Loaf")});
  PackagingService(stored()).savePackagingItems({PackagingItem::create("bag", "Kraft Bag", 0.35)});
  SalesDataService(stored()).saveSalesEvents({event("e1", DateTime::local(2025, 3, 1))});
  start();
  app().loadAllData();

  // Both spies and the capture follow the first load, leaving only the effects of the single call
  // below.
  QSignalSpy changed(&app(), &AppController::listsChanged);
  ListSignals lists(app());
  diag::Capture log;
  c.act(app());
  EXPECT_EQ(log.lines(), c.expected);
  // The call both changes the list and reloads, yet listeners of listsChanged are told once, not
  // once for each step.
  EXPECT_EQ(changed.count(), 1) << "one round per save";
  EXPECT_EQ(lists.counts(), ListSignals::only(c.list)) << "only the saved list is announced";
  c.check(app());
}

// Recipe and pantry saves log a line of their own before the reload, while packaging and sale
// event saves do not, so those expectations begin with the summary. The summary has no packaging
// count, which is why the packaging cases verify the result in their check function.
INSTANTIATE_TEST_SUITE_P(
    AppController, ChangeCallback,
    ::testing::Values(
        CallbackCase{"AddRecipe", List::Recipes, [](AppController& a) { a.addOrUpdateRecipe(recipe("r2", "Rye")); },
                     {"Recipes saved.", "All data loaded. Recipes: 2, Pantry Items: 2, Sale Events: 1",
                      "Recipes updated and saved."},
                     [](AppController& a) { EXPECT_EQ(a.recipes()[1].name, "Rye"); }},
        CallbackCase{"UpdateRecipe", List::Recipes, [](AppController& a) { a.addOrUpdateRecipe(recipe("r1", "Country Loaf II")); },
                     {"Recipes saved.", "All data loaded. Recipes: 1, Pantry Items: 2, Sale Events: 1",
                      "Recipes updated and saved."},
                     [](AppController& a) { EXPECT_EQ(a.recipes()[0].name, "Country Loaf II"); }},
        CallbackCase{"DeleteRecipe", List::Recipes, [](AppController& a) { a.deleteRecipe("r1"); },
                     {"Recipes saved.", "All data loaded. Recipes: 0, Pantry Items: 2, Sale Events: 1",
                      "Recipe deleted and saved."},
                     [](AppController&) {}},
        CallbackCase{"UpdatePantryItem", List::Pantry,
                     [](AppController& a) { a.addOrUpdateCostCatalogItem(pantryItem("flour", "Bread Flour", 9.0)); },
                     {"Cost catalog items saved.", "All data loaded. Recipes: 1, Pantry Items: 2, Sale Events: 1",
                      "Pantry items updated and saved."},
                     [](AppController& a) {
                       // The flour item was seeded at 5.0, so it is found here, and 9.0 can only
                       // come from the update.
                       EXPECT_DOUBLE_EQ(findItem(a.costCatalogItems(), "flour")->purchasePrice, 9.0);
                     }},
        CallbackCase{"DeletePantryItem", List::Pantry,
                     [](AppController& a) { a.deleteCostCatalogItem(pantryItem("flour", "Bread Flour")); },
                     {"Cost catalog items saved.", "All data loaded. Recipes: 1, Pantry Items: 1, Sale Events: 1",
                      "Pantry item deleted and saved."},
                     [](AppController&) {}},
        CallbackCase{"AddPackagingItem", List::Packaging,
                     [](AppController& a) { a.addOrUpdatePackagingItem(PackagingItem::create("box", "Cake Box", 0.8)); },
                     {"All data loaded. Recipes: 1, Pantry Items: 2, Sale Events: 1", "Packaging items updated and saved."},
                     [](AppController& a) { EXPECT_EQ(a.packagingItems().size(), 2u); }},
        CallbackCase{"DeletePackagingItem", List::Packaging,
                     [](AppController& a) { a.deletePackagingItem(PackagingItem::create("bag", "Kraft Bag", 0.35)); },
                     {"All data loaded. Recipes: 1, Pantry Items: 2, Sale Events: 1", "Packaging item deleted and saved."},
                     [](AppController& a) { EXPECT_TRUE(a.packagingItems().empty()); }},
        CallbackCase{"AddSaleEvent", List::SaleEvents,
                     [](AppController& a) { a.addOrUpdateSaleEvent(event("e2", DateTime::local(2025, 4, 1))); },
                     {"All data loaded. Recipes: 1, Pantry Items: 2, Sale Events: 2",
                      "Sale event added/updated and saved: e2"},
                     [](AppController& a) { EXPECT_EQ(ids(a.salesEvents()), (std::vector<std::string>{"e2", "e1"})); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A reload compares the fresh lists with those held: listsChanged is emitted on each load, but a
// list's own signal only if its content differs.
TEST_F(AppControllerTest, ReloadAnnouncesOnlyTheListsThatChanged) {
  seedPantry({defaultStarterItem(), pantryItem("flour", "Bread Flour")});
  PackagingService(stored()).savePackagingItems({PackagingItem::create("bag", "Kraft Bag", 0.35)});
  start();
  app().loadAllData();

  QSignalSpy changed(&app(), &AppController::listsChanged);
  ListSignals lists(app());
  app().loadAllData();
  EXPECT_EQ(lists.counts(), (std::vector<qsizetype>{0, 0, 0, 0})) << "nothing changed in storage";
  EXPECT_EQ(changed.count(), 1);

  // Another writer of the folder changed the packaging.
  PackagingService(stored()).savePackagingItems({PackagingItem::create("bag", "Kraft Bag", 0.40)});
  // The counts are cumulative. The unchanged load contributed nothing to the list signals, so one
  // packaging signal belongs to this load, while listsChanged now stands at two.
  app().loadAllData();
  EXPECT_EQ(lists.counts(), ListSignals::only(List::Packaging));
  EXPECT_EQ(changed.count(), 2);
}

// The events are stored in neither ascending nor descending order, so the expected result cannot
// come from keeping or simply reversing the stored order.
TEST_F(AppControllerTest, SaleEventsAreListedNewestFirst) {
  SalesDataService(stored()).saveSalesEvents({event("march", DateTime::local(2025, 3, 14, 9)),
                                              event("january", DateTime::local(2025, 1, 4, 9)),
                                              event("may", DateTime::local(2025, 5, 24, 9))});
  start();
  app().loadAllData();
  EXPECT_EQ(ids(app().salesEvents()), (std::vector<std::string>{"may", "march", "january"}));

  app().addOrUpdateSaleEvent(event("february", DateTime::local(2025, 2, 8, 9)));
  // The new event lands between March and January, so an addition is sorted in by date and not
  // just put at either end.
  EXPECT_EQ(ids(app().salesEvents()), (std::vector<std::string>{"may", "march", "february", "january"}));
}

// The two logged lists differ in order on purpose: the list on screen is newest first, giving [c,
// a] for May and January, while storage keeps its own order, giving [a, c].
TEST_F(AppControllerTest, DeleteSaleEventWritesItsDiagnosticsAndNotice) {
  SalesDataService(stored()).saveSalesEvents({event("a", DateTime::local(2025, 1, 1)), event("b", DateTime::local(2025, 3, 1)),
                                              event("c", DateTime::local(2025, 5, 1))});
  start();
  app().loadAllData();

  diag::Capture log;
  app().deleteSaleEvent("b");
  // Storage keeps the order the events were stored in: the delete removed one row.
  EXPECT_EQ(log.lines(), (Lines{"💾 HomeScreen deleting b from _salesEvents", "✅ Events after delete: [c, a]",
                                "All data loaded. Recipes: 0, Pantry Items: 1, Sale Events: 2",
                                "📂 Events in storage after save: [a, c]"}));
  EXPECT_EQ(app().notice(), QStringLiteral("Sale event deleted!"));

  // Cleared so that only the two further deletions are seen. The last one empties storage, which
  // is logged as a bare pair of brackets.
  log.clear();
  app().deleteSaleEvent("c");
  app().deleteSaleEvent("a");
  EXPECT_EQ(log.lines().back(), "📂 Events in storage after save: []");
}

// A failed save keeps the change on screen, says why, and reloads nothing (a reload would bring
// back the stored list and silently drop the change).
struct SaveFailureCase {
  const char* name;
  std::function<void(AppController&)> act;
  std::function<bool(AppController&)> changeKept;
};

// Does not use the shared fixture, because each case needs a folder with a blocked packaging file
// and a preference store that can be told to fail.
class SaveFailure : public ::testing::TestWithParam<SaveFailureCase> {};

TEST_P(SaveFailure, KeepsTheChangeAndShowsTheError) {
  const auto& c = GetParam();
  QTemporaryDir dir;
  const std::filesystem::path path = dir.path().toStdString();
  // The packaging file cannot be replaced while a folder stands in its place.
  std::filesystem::create_directories(path / "packaging_items.json");
  // Ownership moves into the folder and from there into the root, so a raw pointer is kept to
  // switch on failures later. It is valid only while the root lives.
  auto memory = std::make_unique<MemoryPreferenceStore>();
  MemoryPreferenceStore* store = memory.get();
  auto folder = std::make_unique<DataFolder>(path, std::move(memory));
  // Seeded while writes still work and before the folder is handed to the root.
  SalesDataService(*folder).saveSalesEvents({event("e1", DateTime::local(2025, 3, 1))});
  AppRoot root(std::move(folder), PlatformServices::createOutbox(dir.path() + QStringLiteral("/outbox")));
  AppController& app = root.controller();
  app.loadAllData();
  // Switched on only after the load, because a first load writes the starter item itself. The
  // recipe, pantry and sale event cases depend on this, while the packaging case depends on the
  // directory created above.
  store->failWrites("disk is full");

  QSignalSpy changed(&app, &AppController::listsChanged);
  diag::Capture log;
  c.act(app);

  // Only the prefix is fixed here, since the reason differs between a refused preference write and
  // a file that cannot be replaced.
  EXPECT_TRUE(app.notice().startsWith(QStringLiteral("Could not save your changes: "))) << app.notice().toStdString();
  EXPECT_GT(app.notice().size(), QStringLiteral("Could not save your changes: ").size()) << "the reason follows";
  EXPECT_TRUE(c.changeKept(app));
  // A successful save also gives one round, so this count alone does not rule out a reload; the
  // search for the summary line below does.
  EXPECT_EQ(changed.count(), 1) << "the change is shown, no reload follows";
  for (const auto& line : log.lines()) EXPECT_EQ(line.find("All data loaded"), std::string::npos) << line;
}

// Each predicate is true only for the changed list. A reload would bring back the stored state,
// with no recipe, flour or box and with "e1" present, and the predicate would fail.
INSTANTIATE_TEST_SUITE_P(
    AppController, SaveFailure,
    ::testing::Values(
        SaveFailureCase{"Recipe", [](AppController& a) { a.addOrUpdateRecipe(recipe("r1", "Rye")); },
                        [](AppController& a) { return a.recipes().size() == 1; }},
        SaveFailureCase{"PantryItem", [](AppController& a) { a.addOrUpdateCostCatalogItem(pantryItem("flour", "Flour")); },
                        [](AppController& a) { return findItem(a.costCatalogItems(), "flour") != nullptr; }},
        SaveFailureCase{"SaleEventDelete", [](AppController& a) { a.deleteSaleEvent("e1"); },
                        [](AppController& a) { return a.salesEvents().empty(); }},
        SaveFailureCase{"PackagingItem",
                        [](AppController& a) { a.addOrUpdatePackagingItem(PackagingItem::create("box", "Box", 0.8)); },
                        [](AppController& a) { return a.packagingItems().size() == 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs only an attempt to save, not an actual removal. The store's own text has to follow the
// prefix unchanged, which the broader test above cannot check for every kind of storage.
TEST_F(AppControllerTest, SaveFailureMessageCarriesTheErrorText) {
  auto memory = std::make_unique<MemoryPreferenceStore>();
  MemoryPreferenceStore* store = memory.get();
  start(std::make_unique<DataFolder>(path(), std::move(memory)));
  app().loadAllData();
  store->failWrites("disk is full");
  app().deleteRecipe("none");
  EXPECT_EQ(app().notice(), QStringLiteral("Could not save your changes: disk is full"));
}

TEST_F(AppControllerTest, NoticeStaysItsIntervalAndANewOneStartsOver) {
  start();
  EXPECT_EQ(app().noticeInterval(), 4000) << "four seconds in the app";
  // A short interval, so the test does not wait seconds; the timing is the same.
  constexpr int interval = 400;
  app().setNoticeInterval(interval);
  app().showNotice(QStringLiteral("First"));
  QTest::qWait(interval / 4);
  app().showNotice(QStringLiteral("Second"));
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(app().notice(), QStringLiteral("Second"));
  // The long limit only stops the wait if the notice never goes; the lower bound after it is the
  // real check. Waiting this way also keeps the event loop running, which the timer needs to fire.
  QTRY_VERIFY_WITH_TIMEOUT(app().notice().isEmpty(), 15000);
  // Had the first notice's timer kept running, the second would vanish after three quarters of
  // the interval. Qt's coarse timers may fire up to 5 % early and a busy machine delivers them
  // late, so the bound sits between the two outcomes.
  EXPECT_GE(clock.elapsed(), interval * 9 / 10);
}

// A notice's button works only while its notice shows: pressed, it runs once and the notice goes;
// a new notice or the end of the interval takes it away unpressed.
TEST_F(AppControllerTest, NoticeActionRunsOnceAndOnlyWhileItsNoticeShows) {
  start();
  constexpr int interval = 200;
  app().setNoticeInterval(interval);
  // One way for a notice's button to end, and how often its action should have run by then.
  struct Case {
    const char* what;
    std::function<void()> after;  // what happens once the notice with the button shows
    int runs;
  };
  const Case cases[] = {
      {"pressed twice", [this] { app().triggerNoticeAction(); app().triggerNoticeAction(); }, 1},
      {"replaced by another notice", [this] { app().showNotice(QStringLiteral("Saved.")); app().triggerNoticeAction(); }, 0},
      {"gone after its interval",
       [this] {
         QTRY_VERIFY_WITH_TIMEOUT(app().notice().isEmpty(), 15000);
         app().triggerNoticeAction();
       },
       0},
  };
  for (const Case& c : cases) {
    // The action holds a reference to this counter, which lives for one pass only, so each case
    // has to take the button away before the pass ends.
    int runs = 0;
    app().showNoticeWithAction(QStringLiteral("✅ Import complete"), QStringLiteral("Undo"), [&runs] { ++runs; });
    EXPECT_EQ(app().noticeAction(), QStringLiteral("Undo")) << c.what;
    c.after();
    EXPECT_EQ(runs, c.runs) << c.what;
    EXPECT_TRUE(app().noticeAction().isEmpty()) << c.what;
    // Checked only for the pressed case, because in the replaced case the newer notice may still
    // be showing.
    if (c.runs > 0) {
      EXPECT_TRUE(app().notice().isEmpty()) << c.what << ": the pressed notice goes";
    }
  }
  app().showNotice(QStringLiteral("Plain"));
  EXPECT_TRUE(app().noticeAction().isEmpty()) << "a notice without a button shows none";
}

// The profit tab is built on its first selection, while the pantry tab is ready from the start.
// Selecting an unknown name or an index outside the range leaves the current selection as it was.
TEST_F(AppControllerTest, ProfitTabIsOpenedOnceAndOtherTabsSelectDirectly) {
  start();
  TabModel& tabs = *app().tabs();
  const int profit = tabs.indexOf(QStringLiteral("profit"));
  const int pantry = tabs.indexOf(QStringLiteral("pantry"));
  ASSERT_EQ(tabs.count(), 7);
  ASSERT_EQ(profit, 6) << "the last tab";
  // Building a tab is announced through dataChanged, so the number of signals serves as the number
  // of builds.
  QSignalSpy built(&tabs, &QAbstractItemModel::dataChanged);
  EXPECT_FALSE(tabs.isBuilt(profit));
  EXPECT_TRUE(tabs.isBuilt(pantry)) << "other tabs are built at start";
  EXPECT_NE(tabs.viewModel(QStringLiteral("pantry")), nullptr);

  app().selectTabNamed(QStringLiteral("pantry"));
  EXPECT_EQ(app().selectedIndex(), pantry);
  EXPECT_FALSE(tabs.isBuilt(profit));

  app().selectTabNamed(QStringLiteral("profit"));
  EXPECT_EQ(app().selectedIndex(), profit);
  EXPECT_TRUE(tabs.isBuilt(profit));
  // Leaves and returns to the profit tab, which would raise the count to two if the tab were built
  // on each visit.
  app().selectTabNamed(QStringLiteral("home"));
  app().selectTabNamed(QStringLiteral("profit"));
  EXPECT_TRUE(tabs.isBuilt(profit));
  EXPECT_EQ(built.count(), 1) << "built once";

  // These are the values just outside the valid range: with seven tabs, -1 and 7. The selection
  // has to stay at 6.
  for (int outside : {-1, tabs.count()}) {
    app().selectTab(outside);
    EXPECT_EQ(app().selectedIndex(), profit);
  }
  app().selectTabNamed(QStringLiteral("no such tab"));
  EXPECT_EQ(app().selectedIndex(), profit);
}

// Records what the app asks of the link opener.
class RecordingLinkOpener : public LinkOpener {
 public:
  // The answer given by canOpen is fixed for the life of the object, so a test chooses up front
  // whether links count as openable.
  explicit RecordingLinkOpener(bool openable) : openable_(openable) {}
  bool canOpen(const QUrl& url) const override {
    asked.push_back(url);
    return openable_;
  }
  bool open(const QUrl& url) override {
    opened.push_back(url);
    return true;
  }
  // Mutable because canOpen is const but still has to record the question.
  mutable std::vector<QUrl> asked;
  std::vector<QUrl> opened;

 private:
  bool openable_;
};

class MenuLinks : public AppControllerTest {
 protected:
  // Builds a root whose platform services are the outbox ones except for the link opener. The
  // reference is taken before ownership moves away and lasts only as long as this root, so calling
  // this again makes the earlier reference unusable.
  RecordingLinkOpener& startWithOpener(bool openable) {
    auto opener = std::make_unique<RecordingLinkOpener>(openable);
    RecordingLinkOpener& ref = *opener;
    Outbox outbox(outboxPath());
    auto platform = std::make_unique<PlatformServices>(
        std::make_unique<OutboxShareService>(outbox), std::make_unique<OutboxPrintService>(outbox),
        std::make_unique<OutboxSaveFileService>(outbox), std::make_unique<OutboxFilePickerService>(),
        std::make_unique<OutboxClipboardService>(outbox), std::move(opener), outboxPath());
    root = std::make_unique<AppRoot>(std::make_unique<DataFolder>(path()), std::move(platform));
    return ref;
  }
};

TEST_F(MenuLinks, PrivacyPolicyIsOpenedOnlyWhenThePlatformCan) {
  RecordingLinkOpener& yes = startWithOpener(true);
  app().selectMenuEntry(QStringLiteral("privacy_policy"));
  ASSERT_EQ(yes.opened.size(), 1u);
  EXPECT_EQ(yes.opened[0], QUrl(QStringLiteral(CRUMBWISE_PRIVACY_POLICY_URL)));
  // Equal lists mean that exactly the address that was checked was opened, and that it was asked
  // about once.
  EXPECT_EQ(yes.asked, yes.opened);

  // Replaces the root and with it the first opener, so "yes" must not be used after this.
  RecordingLinkOpener& no = startWithOpener(false);
  app().selectMenuEntry(QStringLiteral("privacy_policy"));
  EXPECT_EQ(no.asked.size(), 1u);
  EXPECT_TRUE(no.opened.empty());
  EXPECT_TRUE(app().notice().isEmpty()) << "silently";
}

// The opener would answer no if asked, so the mail can only get through because the support entry
// skips the question that the privacy entry asks first.
TEST_F(MenuLinks, SupportMailGoesOutWithoutAsking) {
  RecordingLinkOpener& opener = startWithOpener(false);
  app().selectMenuEntry(QStringLiteral("support"));
  EXPECT_TRUE(opener.asked.empty());
  ASSERT_EQ(opener.opened.size(), 1u);
  // Compared in fully encoded form, so the space in the subject has to appear as %20.
  EXPECT_EQ(opener.opened[0].toString(QUrl::FullyEncoded),
            QStringLiteral("mailto:" CRUMBWISE_SUPPORT_EMAIL "?subject=Crumbwise%20Support"));
}

TEST_F(MenuLinks, AboutShowsVersionAndBuildNumber) {
  startWithOpener(true);
  QSignalSpy requested(&app(), &AppController::aboutDialogRequested);
  app().selectMenuEntry(QStringLiteral("about"));
  EXPECT_EQ(requested.count(), 1);
  EXPECT_EQ(app().aboutTitle(), QStringLiteral("Crumbwise"));
  // The version and build number are string literals joined at compile time, so the expected text
  // follows the build settings.
  EXPECT_EQ(app().aboutText(), QStringLiteral("Version " CRUMBWISE_VERSION " (" CRUMBWISE_BUILD_NUMBER ")"));
}

TEST_F(AppControllerTest, SaleEventProviderLoadsAfterTheRootIsBuilt) {
  SalesDataService(stored()).saveSalesEvents({event("e1", DateTime::local(2025, 3, 1))});
  start();
  int notified = 0;
  // Added after the root is built and still in time, because the load waits for the event loop.
  // The listener is therefore told about the first load.
  root->saleEventProvider().addListener([&] { ++notified; });
  EXPECT_EQ(notified, 0) << "creation returns before the load";
  // Runs the pending load. Until the event loop gets a turn, the provider has notified nobody.
  QCoreApplication::processEvents();
  EXPECT_EQ(root->saleEventProvider().saleEvents().size(), 1u);
  EXPECT_EQ(notified, 1);
}

// The minimum of 1000 ms runs from the first drawn frame, not from construction: the 300 ms spent
// before it count for nothing, and -1 is reported while no wait is running.
TEST(StartupControllerTest, HomeReplacesTheSplashOnlyAfterFirstFrameAndMinimumTime) {
  StartupController startup(1000);
  QSignalSpy shown(&startup, &StartupController::homeShownChanged);
  QTest::qWait(300);
  EXPECT_FALSE(startup.homeShown()) << "the wait starts with the first frame";
  EXPECT_EQ(startup.remainingWaitMilliseconds(), -1);

  QElapsedTimer clock;
  // Started just before the first frame is reported, so the measured time cannot come out shorter
  // than the wait itself.
  clock.start();
  startup.firstFrameDrawn();
  QTest::qWait(250);
  // About 750 ms should remain at this point, 1000 less the 250 just waited, which is below the
  // limit of 800 checked next.
  startup.firstFrameDrawn();  // later frames do not restart the wait
  EXPECT_FALSE(startup.homeShown());
  // A restarted wait would have about 1000 ms left; a busy machine only makes it less.
  EXPECT_LT(startup.remainingWaitMilliseconds(), 800);
  QTRY_VERIFY_WITH_TIMEOUT(startup.homeShown(), 10000);
  EXPECT_GE(clock.elapsed(), 1000) << "never before the minimum";
  EXPECT_EQ(shown.count(), 1);
}

}  // namespace
}  // namespace crumbwise::app
