// Before a save replaces a stored list it makes sure what it replaces was seen and read. A list this
// folder has just read or written, in a store nothing has changed since, is not read again (tens of
// megabytes for a long history); any change of that list in between, by this folder or another
// connection, and the stored value is checked as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "generate/synthetic_data.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "storage/sqlite_preference_store.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using testing_support::TempDir;

// The SQLite store, counting the reads of stored values.
class CountingStore : public SqlitePreferenceStore {
 public:
  using SqlitePreferenceStore::SqlitePreferenceStore;
  std::optional<std::string> getString(const std::string& key) override {
    ++reads;
    return SqlitePreferenceStore::getString(key);
  }
  std::optional<std::string> rawValue(const std::string& key) override {
    ++reads;
    return SqlitePreferenceStore::rawValue(key);
  }
  bool readRecords(const std::string& list, const std::function<void(std::string_view)>& each,
                   std::optional<ChangeStamp>* stamp = nullptr) override {
    ++reads;
    return SqlitePreferenceStore::readRecords(list, each, stamp);
  }
  int reads = 0;
};

struct List {
  std::string key;
  std::function<void(DataFolder&)> load;
  std::function<void(DataFolder&)> save;
};

std::vector<List> lists() {
  static const SyntheticData data = generateSyntheticData(4, 11);
  return {
      {kRecipesKey, [](DataFolder& f) { RecipeService(f).loadRecipes(); },
       [](DataFolder& f) { RecipeService(f).saveRecipes(data.recipes); }},
      {kCostCatalogItemsKey, [](DataFolder& f) { CostCatalogService(f).loadcostCatalogItems(); },
       [](DataFolder& f) { CostCatalogService(f).savecostCatalogItems(data.pantry); }},
      {kSaleEventsKey, [](DataFolder& f) { SalesDataService(f).loadSalesEvents(); },
       [](DataFolder& f) { SalesDataService(f).saveSalesEvents(data.events); }},
  };
}

class StorageSaveChecks : public ::testing::Test {
 protected:
  StorageSaveChecks() {
    auto store = std::make_unique<CountingStore>(dir_.path() / "preferences.sqlite3");
    store_ = store.get();
    folder_ = std::make_unique<DataFolder>(dir_.path(), std::move(store));
  }

  // Reads of stored values made by `step`.
  int readsBy(const std::function<void(DataFolder&)>& step) {
    const int before = store_->reads;
    step(*folder_);
    return store_->reads - before;
  }

  std::size_t backups() const {
    if (!std::filesystem::exists(folder_->backupsPath())) return 0;
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_->backupsPath()),
                                                  std::filesystem::directory_iterator()));
  }

  diag::Capture quiet_;
  TempDir dir_;
  CountingStore* store_ = nullptr;
  std::unique_ptr<DataFolder> folder_;
};

TEST_F(StorageSaveChecks, ListJustReadOrWrittenIsNotReadAgain) {
  for (const List& list : lists()) {
    SCOPED_TRACE(list.key);
    EXPECT_EQ(readsBy(list.save), 1) << "never loaded: what is stored is looked at";
    EXPECT_EQ(readsBy(list.save), 0) << "written just before";
    EXPECT_EQ(readsBy(list.load), 1);
    EXPECT_EQ(readsBy(list.save), 0) << "read just before";
  }
  EXPECT_EQ(backups(), 0u);
}

TEST_F(StorageSaveChecks, WritingOneListLeavesWhatIsKnownOfTheOthers) {
  const std::vector<List> all = lists();
  for (const List& list : all) list.save(*folder_);
  for (const List& list : all) {
    SCOPED_TRACE(list.key);
    for (const List& other : all) {
      if (other.key != list.key) other.save(*folder_);
    }
    EXPECT_EQ(readsBy(list.save), 0) << "only other keys were written since";
  }
}

TEST_F(StorageSaveChecks, AnyChangeSinceMeansTheStoredValueIsCheckedAgain) {
  SqlitePreferenceStore other(folder_->preferencesPath());
  for (const List& list : lists()) {
    SCOPED_TRACE(list.key);
    list.save(*folder_);
    list.load(*folder_);

    // Another key changed by another connection: the list's own change counter says it is as it
    // was, so it is not read back.
    other.setString("unrelated", list.key);
    EXPECT_EQ(readsBy(list.save), 0);
    EXPECT_EQ(backups(), 0u);

    // The list itself replaced by another connection, then through this folder's own store: each
    // time the unreadable value is kept aside before the save replaces it.
    other.setString(list.key, "[{\"broken\":");
    EXPECT_GE(readsBy(list.save), 1);
    EXPECT_EQ(backups(), 1u);
    folder_->preferences().setString(list.key, "not json");
    list.save(*folder_);
    EXPECT_EQ(backups(), 2u);
    std::filesystem::remove_all(folder_->backupsPath());
  }
}

}  // namespace
}  // namespace crumbwise
