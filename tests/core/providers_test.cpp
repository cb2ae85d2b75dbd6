/*
 * Checks when the recipe and sale event providers change their lists and call their listeners. The
 * recipe tests work on a provider in memory, while the sale event tests go through a
 * SalesDataService to a DataFolder that sits on an in-memory preference store. Listeners count
 * calls or look at storage during the call, which shows the order of saving and notifying as well
 * as the outcome.
 */
#include <gtest/gtest.h>

#include "providers/recipe_provider.h"
#include "providers/sale_event_provider.h"
#include "storage/memory_preference_store.h"
#include "storage/record_list.h"
#include "storage_test_support.h"

namespace crumbwise {
namespace {

Recipe recipe(const std::string& id, const std::string& name) {
  Recipe r;
  r.id = id;
  r.name = name;
  return r;
}

SaleEvent event(const std::string& id) {
  return SaleEvent::create("Market " + id, DateTime::local(2024, 6, 5, 9, 30), SaleChannel::FarmersMarket, {}, id);
}

std::vector<std::string> ids(const std::vector<SaleEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.id);
  return out;
}

TEST(RecipeProvider, AddAndUpdateNotifyOnlyWhenTheListChanges) {
  RecipeProvider provider;
  int notified = 0;
  provider.addListener([&] { ++notified; });

  provider.addRecipe(recipe("a", "Loaf"));
  provider.addRecipe(recipe("b", "Buns"));
  EXPECT_EQ(notified, 2);

  provider.updateRecipe(recipe("b", "Sticky Buns"));
  EXPECT_EQ(notified, 3);
  ASSERT_EQ(provider.recipes().size(), 2u);
  EXPECT_EQ(provider.recipes()[1].name, "Sticky Buns");

  provider.updateRecipe(recipe("zzz", "Unknown"));
  EXPECT_EQ(notified, 3) << "an unknown id changes nothing and is not announced";
  EXPECT_EQ(provider.recipes().size(), 2u);

  provider.loadRecipes();
  EXPECT_EQ(notified, 4);
  EXPECT_EQ(provider.recipes().size(), 2u) << "loading only notifies";
}

TEST(RecipeProvider, RemovedListenerIsNotCalled) {
  RecipeProvider provider;
  int notified = 0;
  // The id returned here is the handle for removal, so a caller has to keep it to unsubscribe
  // later.
  const int id = provider.addListener([&] { ++notified; });
  provider.removeListener(id);
  provider.addRecipe(recipe("a", "Loaf"));
  EXPECT_EQ(notified, 0);
}

class SaleEventProviderTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the move, because the local unique_ptr is empty once
  // DataFolder has the store.
  SaleEventProviderTest() {
    auto store = std::make_unique<MemoryPreferenceStore>();
    store_ = store.get();
    folder_ = std::make_unique<DataFolder>(dir_.path(), std::move(store));
  }
  // Each call builds a new service over the same folder, so separate services see the same stored
  // events.
  SalesDataService service() { return SalesDataService(*folder_); }

  // Declared before folder_, so the directory is destroyed after the folder that uses it.
  testing_support::TempDir dir_;
  // Not owned, and valid only while folder_ lives. It lets a test make writes fail and read what
  // was stored.
  MemoryPreferenceStore* store_;
  std::unique_ptr<DataFolder> folder_;
};

TEST_F(SaleEventProviderTest, LoadReplacesTheListAndNotifies) {
  service().saveSalesEvents({event("e1"), event("e2")});
  SaleEventProvider provider(service());
  int notified = 0;
  provider.addListener([&] { ++notified; });
  provider.loadSaleEvents();
  // The second load must still leave two events rather than four, yet it notifies again.
  provider.loadSaleEvents();
  EXPECT_EQ(ids(provider.saleEvents()), (std::vector<std::string>{"e1", "e2"}));
  EXPECT_EQ(notified, 2);
}

TEST_F(SaleEventProviderTest, AddAppendsTheEventToTheStoredListBeforeNotifying) {
  service().saveSalesEvents({event("e1")});
  SaleEventProvider provider(service());
  provider.loadSaleEvents();
  // Another writer changes storage after the load: the event joins what is stored now, so nothing
  // the other wrote is lost.
  service().saveSalesEvents({event("e1"), event("other")});

  std::vector<std::string> storedWhenNotified;
  // The listener reads storage, not the provider, so it proves that the save was finished before
  // the call.
  provider.addListener([&] { storedWhenNotified = ids(service().loadSalesEvents()); });
  provider.addSaleEvent(event("e2"));
  EXPECT_EQ(storedWhenNotified, (std::vector<std::string>{"e1", "other", "e2"}));
  EXPECT_EQ(ids(provider.saleEvents()), (std::vector<std::string>{"e1", "other", "e2"}));
}

TEST_F(SaleEventProviderTest, FailedSaveRaisesWithoutNotifying) {
  SaleEventProvider provider(service());
  provider.loadSaleEvents();
  int notified = 0;
  provider.addListener([&] { ++notified; });
  // Set after the load, so the exception can only come from saving the added event.
  store_->failWrites("disk full");
  EXPECT_THROW(provider.addSaleEvent(event("e1")), std::runtime_error);
  EXPECT_EQ(notified, 0);
  EXPECT_FALSE(readStoredListValue(*store_, "saleEvents"));
}

}  // namespace
}  // namespace crumbwise
