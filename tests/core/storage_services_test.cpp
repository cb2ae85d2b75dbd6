/*
 * Runs the recipe, cost catalog, sale event and packaging services over a temporary folder and
 * checks what loads return and log, what saves write, and when a save first puts a copy of the
 * stored value into the backups folder. The fixture helpers map a list name to the matching
 * service call, so one table of cases can cover several lists; three lists live in the preference
 * store and packaging in a file. Tests plant raw text past the services, act through a service,
 * then compare the stored text, the copies and the captured messages. A capture has to exist
 * before the call whose messages it checks. Failures are provoked by a store told to fail, by a
 * fault plan, or by a file blocking the backups path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>

#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/memory_preference_store.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "faulty_storage.h"
#include "storage/storage_error.h"
#include "storage/record_list.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

// Id and name are enough for a recipe to decode; the same record without its name serves below as
// an unreadable one.
const std::string kRecipe = R"({"id":"r1","name":"Country Loaf"})";
// The price has to stay a fraction: a whole number such as 4 makes the record unreadable, as a
// test below relies on.
const std::string kPantryItem = R"({"id":"c1","name":"Bread Flour","purchasePrice":5.99,"purchaseUnit":"kg"})";
const std::string kEvent = R"({"id":"e1","name":"Market","eventDate":"2024-06-05T09:30:00.000",)"
                           R"("channel":"FarmersMarket","productsPrepared":[]})";
// The display label is not a stored channel name.
const std::string kEventBadChannel = R"({"id":"e2","name":"Market","eventDate":"2024-06-05T09:30:00.000",)"
                                     R"("channel":"Farmers Market","productsPrepared":[]})";

// The text of the error parseJson raises for `text`, as the load message must end with it.
std::string parseErrorOf(const std::string& text) {
  // The expected wording is taken from the parser itself, so the message tables need no copy of
  // its error texts.
  try {
    parseJson(text);
  } catch (const std::exception& e) {
    return e.what();
  }
  // Reached only when the text parses, which means the case itself is wrong. ADD_FAILURE records
  // that without leaving the function, so a value still has to be returned.
  ADD_FAILURE() << "text parsed: " << text;
  return {};
}

// Services are built anew for each call, so what a load leaves behind for a later save is carried
// by folder_ or by the storage, not by a service object. GoogleTest makes a new fixture for each
// test, so no stored list leaks from one test to the next.
class StorageServices : public ::testing::Test {
 protected:
  // Gives only the number of records, which lets one signature serve four record types. A name
  // that matches none of the three store keys is taken for packaging.
  std::size_t load(const std::string& list) {
    if (list == kRecipesKey) return RecipeService(folder_).loadRecipes().size();
    if (list == kCostCatalogItemsKey) return CostCatalogService(folder_).loadcostCatalogItems().size();
    if (list == kSaleEventsKey) return SalesDataService(folder_).loadSalesEvents().size();
    return PackagingService(folder_).loadPackagingItems().size();
  }
  // Saves a one-record list of the given kind.
  void saveOne(const std::string& list) {
    // Unlike load, a name that matches nothing saves nothing here, so a new list needs its own
    // branch or its tests would run without a save.
    if (list == kRecipesKey) RecipeService(folder_).saveRecipes({Recipe::fromJson(parseJson(kRecipe))});
    if (list == kCostCatalogItemsKey)
      CostCatalogService(folder_).savecostCatalogItems({CostCatalogItem::fromJson(parseJson(kPantryItem))});
    if (list == kSaleEventsKey) SalesDataService(folder_).saveSalesEvents({SaleEvent::fromJson(parseJson(kEvent))});
    if (list == kPackagingFileName) {
      PackagingService(folder_).savePackagingItems({PackagingItem::create("p1", "Box", 0.45)});
    }
  }
  // Stores raw text where the list lives.
  void storeText(const std::string& list, const std::string& text) {
    // Writing past the services is what lets a test plant text that no service would produce, and
    // it logs no service message on the way.
    if (list == kPackagingFileName) {
      writeText(folder_.packagingFilePath(), text);
    } else {
      folder_.preferences().setString(list, text);
    }
  }
  std::optional<std::string> storedText(const std::string& list) {
    // A missing file gives nullopt and an empty file gives an empty string, so a test can tell
    // "never written" from "emptied".
    if (list == kPackagingFileName) {
      if (!std::filesystem::exists(folder_.packagingFilePath())) return std::nullopt;
      return readText(folder_.packagingFilePath());
    }
    // A record list in its list form, whether kept as rows or as one text.
    const auto value = readStoredListValue(folder_.preferences(), list);
    return value ? std::optional<std::string>(value->text) : std::nullopt;
  }
  // The existence check is needed because directory_iterator throws on a missing path, and no
  // backups folder is the normal case when nothing was copied. The order of the paths is
  // unspecified, so callers use the count or compare contents as a set.
  std::vector<std::filesystem::path> backups() {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(folder_.backupsPath())) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.backupsPath())) files.push_back(entry.path());
    return files;
  }

  // Declared before folder_, whose initializer uses its path; members are destroyed in reverse
  // order, so the folder is closed before the directory object goes.
  TempDir dir_;
  DataFolder folder_{dir_.path()};
};

// The packaging entry is a file name, not a store key. Its load state is asked for under
// kPackagingListName instead, see the test of lists that could not be read.
const std::vector<std::string> kAllLists = {kRecipesKey, kCostCatalogItemsKey, kSaleEventsKey, kPackagingFileName};

// Absent differs from empty text: recipes stored as "" do log a decoding error, while a list that
// was never written stays silent.
TEST_F(StorageServices, NothingStoredGivesEmptyListsWithoutMessages) {
  diag::Capture capture;
  for (const auto& list : kAllLists) EXPECT_EQ(load(list), 0u) << list;
  EXPECT_TRUE(capture.lines().empty());
}

// A plain TEST with its own folder, since the fixture opens folder_ without read-only access.
TEST(StorageServicesReadOnly, ReadingAMissingFolderCreatesNothing) {
  TempDir dir;
  const auto root = dir.path() / "not-yet";
  DataFolder folder(root, DataFolder::Access::ReadOnly);
  diag::Capture capture;
  EXPECT_TRUE(RecipeService(folder).loadRecipes().empty());
  EXPECT_TRUE(SalesDataService(folder).loadSalesEvents().empty());
  EXPECT_TRUE(PackagingService(folder).loadPackagingItems().empty());
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_THROW(RecipeService(folder).saveRecipes({}), std::runtime_error);
  EXPECT_THROW(PackagingService(folder).savePackagingItems({}), std::runtime_error);
  // Checked last on purpose: neither the loads nor the refused saves before it may have created
  // the directory.
  EXPECT_FALSE(std::filesystem::exists(root));
}

// One bad element empties the whole list: a good event followed by one with an unknown channel
// loads as 0 records, not 1. Recipes and the cost catalog log one line for this, while sale events
// stay silent whatever is wrong.
TEST_F(StorageServices, UnreadableListsLoadEmptyWithTheDocumentedMessages) {
  const std::string recipesPrefix = "Error decoding recipes from the preference store: ";
  const std::string pantryPrefix = "Error decoding cost catalog items from the preference store: ";
  struct Case {
    std::string key;
    std::string text;
    std::optional<std::string> message;  // absent: the load is silent
  };
  // Element numbers in the messages count from zero, so the 7 after one good recipe is "element
  // 1".
  const std::vector<Case> cases = {
      {kRecipesKey, "", recipesPrefix + parseErrorOf("")},
      {kRecipesKey, "[{\"id\":", recipesPrefix + parseErrorOf("[{\"id\":")},
      {kRecipesKey, "{}", recipesPrefix + "expected a JSON array, found object"},
      {kRecipesKey, "[" + kRecipe + ",7]", recipesPrefix + "element 1 is not a JSON object"},
      {kCostCatalogItemsKey, "", pantryPrefix + parseErrorOf("")},
      {kCostCatalogItemsKey, "null", pantryPrefix + "expected a JSON array, found null"},
      {kSaleEventsKey, "", std::nullopt},
      {kSaleEventsKey, "{\"events\":[]}", std::nullopt},
      {kSaleEventsKey, "[" + kEvent + "," + kEventBadChannel + "]", std::nullopt},
      {kSaleEventsKey, "[" + kEvent + ",\"x\"]", std::nullopt},
      {kSaleEventsKey, "not json", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.text);
    storeText(c.key, c.text);
    // A new capture for each case, made after the text is planted, holds the lines of this one
    // load only.
    diag::Capture capture;
    EXPECT_EQ(load(c.key), 0u);
    if (c.message) {
      EXPECT_EQ(capture.lines(), std::vector<std::string>{*c.message});
    } else {
      EXPECT_TRUE(capture.lines().empty());
    }
    EXPECT_EQ(storedText(c.key), c.text) << "a load must not change the stored text";
  }
}

TEST_F(StorageServices, UnreadableRecordIsReportedWithTheRecordError) {
  // An integer purchase price breaks the required-fraction rule.
  storeText(kCostCatalogItemsKey, R"([{"id":"c1","name":"Flour","purchasePrice":4,"purchaseUnit":"kg"}])");
  // Lacks the name, so the JSON parses but the record does not decode.
  storeText(kRecipesKey, R"([{"id":"r1"}])");
  diag::Capture capture;
  EXPECT_EQ(load(kCostCatalogItemsKey), 0u);
  EXPECT_EQ(load(kRecipesKey), 0u);
  ASSERT_EQ(capture.lines().size(), 2u);
  // rfind with position 0 can match only at the very start, so the result is 0 exactly when the
  // line begins with the prefix. The rest of the line is the record's own error and is left open.
  EXPECT_EQ(capture.lines()[0].rfind("Error decoding cost catalog items from the preference store: ", 0), 0u);
  EXPECT_EQ(capture.lines()[1].rfind("Error decoding recipes from the preference store: ", 0), 0u);
}

// A bool or a string list under a list key must be handled like broken text instead of escaping as
// an exception. The single captured line belongs to recipes, as the sale events load is silent
// here too.
TEST_F(StorageServices, ValueOfAnotherKindUnderAListKeyIsUnreadable) {
  folder_.preferences().setBool(kRecipesKey, true);
  folder_.preferences().setStringList(kSaleEventsKey, {"a"});
  diag::Capture capture;
  EXPECT_EQ(load(kRecipesKey), 0u);
  EXPECT_EQ(load(kSaleEventsKey), 0u);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].rfind("Error decoding recipes from the preference store: ", 0), 0u);
}

// Packaging is more lenient than the other lists: the stray 3 between two objects is skipped and
// both items are kept, where a non-object among recipes or events empties the list. Names come
// back trimmed, " Box " as "Box".
TEST_F(StorageServices, PackagingFileReadsObjectsAndIsSilentOtherwise) {
  struct Case {
    std::string text;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {R"([{"id":"a","name":" Box ","costPerUnit":0.45},3,{"id":"b","name":"Bag","costPerUnit":0.1}])", {"Box", "Bag"}},
      {"null", {}},
      {"[]", {}},
      {"{}", {}},
      {"", {}},
      {"[{\"id\":", {}},
      {R"([{"id":"a","name":"Box","costPerUnit":"cheap"}])", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    writeText(folder_.packagingFilePath(), c.text);
    diag::Capture capture;
    std::vector<std::string> names;
    for (const auto& item : PackagingService(folder_).loadPackagingItems()) names.push_back(item.name);
    EXPECT_EQ(names, c.names);
    EXPECT_TRUE(capture.lines().empty());
  }
}

TEST_F(StorageServices, SavesWriteTheWholeListCompactlyAndLogAsDocumented) {
  struct Case {
    std::string list;
    std::string text;
    std::vector<std::string> lines;
  };
  // The cost catalog and packaging texts are spelled out, which pins the field order and what is
  // written for fields the input lacks, such as a null brandName and a quantity of 0.0. Recipes
  // and events are compared with their own toJson output, so those rows check only that the list
  // is wrapped and written compactly.
  const std::vector<Case> cases = {
      {kRecipesKey, dumpJson(Json::array({Recipe::fromJson(parseJson(kRecipe)).toJson()})), {"Recipes saved."}},
      {kCostCatalogItemsKey,
       R"([{"id":"c1","brandName":null,"name":"Bread Flour","purchasePrice":5.99,"purchaseUnit":"kg",)"
       R"("quantity":0.0,"unit":"","costPerUnit":0.0,"isProtected":false}])",
       {"Cost catalog items saved."}},
      {kSaleEventsKey, dumpJson(Json::array({SaleEvent::fromJson(parseJson(kEvent)).toJson()})), {}},
      {kPackagingFileName, R"([{"id":"p1","name":"Box","costPerUnit":0.45}])", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    diag::Capture capture;
    saveOne(c.list);
    EXPECT_EQ(capture.lines(), c.lines);
    EXPECT_EQ(storedText(c.list), c.text);
    EXPECT_EQ(load(c.list), 1u);
  }
  EXPECT_TRUE(backups().empty()) << "nothing unreadable was replaced";
}

// Covers the sequence that could lose data: an unreadable list loads as empty, and a save then
// replaces it. The copy must hold the planted text byte for byte, including any good records
// beside the bad one.
TEST_F(StorageServices, SavingOverAnUnreadableListKeepsACopyFirst) {
  struct Case {
    std::string list;
    std::string unreadable;
    std::string copyName;
  };
  const std::vector<Case> cases = {
      {kRecipesKey, "[{\"id\":\"r1\"", "recipes"},
      {kCostCatalogItemsKey, "{\"items\":[]}", "costCatalogItems"},
      {kSaleEventsKey, "{\"events\":[" + kEvent + "]}", "saleEvents"},
      {kSaleEventsKey, "[" + kEvent + "," + kEventBadChannel + "]", "saleEvents"},
      {kPackagingFileName, "[{\"id\":\"a\",", "packaging_items"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list + " = " + c.unreadable);
    // Sale events appear twice in the table and each case expects exactly one copy, so those of
    // the previous case have to go first.
    std::filesystem::remove_all(folder_.backupsPath());
    storeText(c.list, c.unreadable);
    diag::Capture capture;
    EXPECT_EQ(load(c.list), 0u);
    // Drops the line the load may have logged, so that the first line checked below comes from the
    // save and names the copy.
    capture.clear();
    saveOne(c.list);

    const auto files = backups();
    ASSERT_EQ(files.size(), 1u);
    // The digits differ from run to run, so only their number is checked; the name in front tells
    // which list the copy came from.
    const std::regex name(c.copyName + R"(-unreadable-\d{8}-\d{6}\.json)");
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), name)) << files[0];
    EXPECT_EQ(readText(files[0]), c.unreadable);
    EXPECT_EQ(load(c.list), 1u) << "the new list was written";
    ASSERT_FALSE(capture.lines().empty());
    EXPECT_NE(capture.lines()[0].find(files[0].string()), std::string::npos) << capture.lines()[0];
  }
}

TEST_F(StorageServices, AnEarlierCopyIsNeverOverwritten) {
  // Copies made this close together could be given the same stamp in their names, and all three
  // texts must still be found afterwards. Each round plants new broken text over the readable list
  // saved in the round before.
  for (const std::string text : {"broken one", "broken two", "broken three"}) {
    storeText(kRecipesKey, text);
    saveOne(kRecipesKey);
  }
  std::set<std::string> contents;
  for (const auto& file : backups()) contents.insert(readText(file));
  EXPECT_EQ(contents, (std::set<std::string>{"broken one", "broken two", "broken three"}));
}

TEST_F(StorageServices, ReadableEmptyOrMissingValuesAreReplacedWithoutACopy) {
  storeText(kRecipesKey, "[" + kRecipe + "]");
  saveOne(kRecipesKey);  // readable, never loaded: decoded at save time
  // Loading this empty text reports an error, yet a save replaces it without a copy, as there is
  // no content to keep.
  storeText(kCostCatalogItemsKey, "");
  saveOne(kCostCatalogItemsKey);
  saveOne(kSaleEventsKey);  // nothing stored
  // For packaging, "null" counts as a readable list without items, whereas for the cost catalog it
  // is a decoding error.
  storeText(kPackagingFileName, "null");
  saveOne(kPackagingFileName);
  EXPECT_TRUE(backups().empty());
}

TEST_F(StorageServices, CopyThatCannotBeMadeStopsTheSave) {
  storeText(kRecipesKey, "broken");
  // A plain file at this path keeps the backups directory from being created, so the copy fails.
  // The save must then throw before it touches the stored list, which shows that the copy is made
  // ahead of the write.
  writeText(folder_.backupsPath(), "a file where the backups folder should be");
  EXPECT_THROW(saveOne(kRecipesKey), StorageError);
  EXPECT_EQ(storedText(kRecipesKey), "broken");
}

TEST(StorageServicesFailingStore, FailingWriteRaisesAndKeepsTheOldValue) {
  TempDir dir;
  auto store = std::make_unique<MemoryPreferenceStore>();
  // Taken before the pointer is moved into the folder, which then owns the store; the reference
  // stays valid as long as folder lives.
  MemoryPreferenceStore& memory = *store;
  DataFolder folder(dir.path(), std::move(store));
  memory.setString(kRecipesKey, "[" + kRecipe + "]");
  memory.setString(kCostCatalogItemsKey, "[" + kPantryItem + "]");
  memory.setString(kSaleEventsKey, "[" + kEvent + "]");
  // Has to follow the three setString calls, which would otherwise fail as well. Reads keep
  // working, so the loads at the end can show the old values.
  memory.failWrites("disk full");

  diag::Capture capture;
  // Saving an empty list makes a write that got through visible: the loads below would then find 0
  // records instead of 1.
  EXPECT_THROW(RecipeService(folder).saveRecipes({}), std::runtime_error);
  EXPECT_THROW(CostCatalogService(folder).savecostCatalogItems({}), std::runtime_error);
  EXPECT_THROW(SalesDataService(folder).saveSalesEvents({}), std::runtime_error);
  EXPECT_TRUE(capture.lines().empty()) << "no success line for a failed save";
  EXPECT_EQ(RecipeService(folder).loadRecipes().size(), 1u);
  EXPECT_EQ(CostCatalogService(folder).loadcostCatalogItems().size(), 1u);
  EXPECT_EQ(SalesDataService(folder).loadSalesEvents().size(), 1u);
}

TEST_F(StorageServices, FailingPackagingWriteRaisesAndKeepsTheOldFile) {
  using testing_support::FaultPlan;
  using testing_support::FaultPoint;
  const std::string old = R"([{"id":"a","name":"Box","costPerUnit":0.45}])";
  writeText(folder_.packagingFilePath(), old);
  // Writing the new content and committing it are separate steps, and a failure in either must
  // leave the old file whole. Each point gets its own plan and folder, and the fault is armed only
  // after the folder is open, so opening cannot meet it.
  for (FaultPoint point : {FaultPoint::FileWrite, FaultPoint::FileCommit}) {
    auto plan = std::make_shared<FaultPlan>();
    auto folder = testing_support::faultyDataFolder(dir_.path(), plan);
    plan->failAt(point, 1);
    EXPECT_THROW(PackagingService(*folder).savePackagingItems({}), StorageError);
    EXPECT_EQ(readText(folder_.packagingFilePath()), old);
  }
}

// A list that could not be read at all is never an empty list: the load throws and the list is
// marked, so a later save keeps what is stored aside first, and refuses when it still cannot read it.
TEST_F(StorageServices, ListThatCouldNotBeReadIsNeverTakenForEmpty) {
  using testing_support::FaultPlan;
  using testing_support::FaultPoint;
  for (const auto& list : kAllLists) {
    SCOPED_TRACE(list);
    std::filesystem::remove_all(folder_.backupsPath());
    // Seeds the list through the fixture's healthy folder. The faulty folder below opens the same
    // directory but has not loaded or saved this list itself.
    saveOne(list);
    const auto stored = storedText(list);
    ASSERT_TRUE(stored);

    auto plan = std::make_shared<FaultPlan>();
    auto folder = testing_support::faultyDataFolder(dir_.path(), plan);
    const bool file = list == kPackagingFileName;
    // Load states and copy names use the list name, which for packaging is not the file name that
    // the helpers branch on.
    const std::string name = file ? kPackagingListName : list;
    // Sticky keeps the fault active until disarm, so both the load and the read the save makes for
    // itself run into it.
    plan->failAt(file ? FaultPoint::FileRead : FaultPoint::StoreRead, 1, /*sticky=*/true);
    diag::Capture capture;
    // Repeats the branches of load because that helper works on folder_, while these calls must go
    // through the faulty folder.
    const auto loadIt = [&] {
      if (list == kRecipesKey) RecipeService(*folder).loadRecipes();
      if (list == kCostCatalogItemsKey) CostCatalogService(*folder).loadcostCatalogItems();
      if (list == kSaleEventsKey) SalesDataService(*folder).loadSalesEvents();
      if (file) PackagingService(*folder).loadPackagingItems();
    };
    const auto saveEmpty = [&] {
      if (list == kRecipesKey) RecipeService(*folder).saveRecipes({});
      if (list == kCostCatalogItemsKey) CostCatalogService(*folder).savecostCatalogItems({});
      if (list == kSaleEventsKey) SalesDataService(*folder).saveSalesEvents({});
      if (file) PackagingService(*folder).savePackagingItems({});
    };
    EXPECT_THROW(loadIt(), StorageError);
    // This mark makes the later save careful: without it the folder could not tell a failed read
    // from a list that is empty.
    EXPECT_EQ(folder->loadState(name), DataFolder::LoadState::Failed);

    // Still unreadable: the save is refused and nothing changes.
    EXPECT_THROW(saveEmpty(), StorageError);
    // Read through the healthy folder, so the fault does not get in the way of the check.
    EXPECT_EQ(storedText(list), stored);

    // Readable again, but never loaded: what is stored goes to backups/ before it is replaced.
    plan->disarm();
    saveEmpty();
    const auto files = backups();
    ASSERT_EQ(files.size(), 1u);
    // The copy is named "before-save" instead of "unreadable", because the stored text is fine and
    // has merely not been seen by this folder.
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex(name + R"(-before-save-\d{8}-\d{6}\.json)")))
        << files[0];
    EXPECT_EQ(readText(files[0]), *stored);
    // A successful save clears the failed mark, as the folder now knows what is stored.
    EXPECT_EQ(folder->loadState(name), DataFolder::LoadState::Loaded);
  }
}

TEST_F(StorageServices, StoredStateTellsAbsentFromUnreadable) {
  struct Case {
    std::string list;
    std::optional<std::string> text;
    StoredListState state;
  };
  // The order of the rows matters. A row without text plants nothing and relies on the list still
  // being untouched, so it has to come before the rows that store something for the same list. The
  // same text can mean different things: "" is Unreadable for recipes but Absent for sale events.
  const std::vector<Case> cases = {
      {kRecipesKey, std::nullopt, StoredListState::Absent},
      {kRecipesKey, "", StoredListState::Unreadable},
      {kRecipesKey, "[" + kRecipe + "]", StoredListState::Readable},
      {kCostCatalogItemsKey, "[1]", StoredListState::Unreadable},
      {kSaleEventsKey, "", StoredListState::Absent},
      {kSaleEventsKey, "{}", StoredListState::Unreadable},
      {kSaleEventsKey, "[]", StoredListState::Readable},
      {kPackagingFileName, std::nullopt, StoredListState::Absent},
      {kPackagingFileName, "null", StoredListState::Readable},
      {kPackagingFileName, "{}", StoredListState::Unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list + " = " + c.text.value_or("(none)"));
    if (c.text) storeText(c.list, *c.text);
    StoredListState state{};
    if (c.list == kRecipesKey) state = RecipeService(folder_).storedState();
    if (c.list == kCostCatalogItemsKey) state = CostCatalogService(folder_).storedState();
    if (c.list == kSaleEventsKey) state = SalesDataService(folder_).storedState();
    if (c.list == kPackagingFileName) state = PackagingService(folder_).storedState();
    EXPECT_EQ(state, c.state);
  }
}

}  // namespace
}  // namespace crumbwise
