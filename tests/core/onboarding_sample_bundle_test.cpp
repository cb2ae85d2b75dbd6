/*
 * Checks the example data a new installation receives: what it contains, when it may be added and
 * what happens when storage fails on the way. buildSampleBundle makes the linked records in
 * memory, isEligibleToSeed decides from the lists and the seeded flag, and loadAllData joins both
 * to the stored data. The fixture's tests load the same folder repeatedly to show what one start
 * leaves for the next. The failure tests use a folder whose storage calls fail at a chosen count,
 * so they can look at the state left behind.
 */
#include <gtest/gtest.h>

#include <set>

#include "faulty_storage.h"
#include "home/home_data_load.h"
#include "onboarding/onboarding_prefs.h"
#include "onboarding/sample_bundle_seed.h"
#include "onboarding/sample_bundle_seeding.h"
#include "record_builders.h"
#include "storage/cost_catalog_service.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "storage/storage_error.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"
#include "util/format.h"

namespace crumbwise {
namespace {

using namespace testing_support;

TEST(SampleBundle, BuildsTheLinkedExampleCostedAtOneTenPerLoaf) {
  diag::Capture quiet;
  const SampleBundleData bundle = buildSampleBundle();

  struct Pantry {
    const char* id;
    const char* name;
    double price;
    const char* unit;
    double quantity;
    double costPerUnit;
  };
  // Each cost per unit is the price divided by the quantity: 4.0 ÷ 2000 = 0.002 for the flour, 2.0
  // ÷ 500 = 0.004 for the salt and 0.5 ÷ 1000 = 0.0005 for the water.
  const std::vector<Pantry> expected = {
      {"cw_sample_pantry_bread_flour_v1", "Bread Flour", 4.0, "g", 2000.0, 0.002},
      {"cw_sample_pantry_salt_v1", "Fine Salt", 2.0, "g", 500.0, 0.004},
      {"cw_sample_pantry_water_v1", "Water", 0.5, "ml", 1000.0, 0.0005},
  };
  // Stops the test on a wrong count, because the loop below indexes the bundle by the length of
  // the expected list.
  ASSERT_EQ(bundle.pantryItems.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CostCatalogItem& item = bundle.pantryItems[i];
    SCOPED_TRACE(item.id);
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_EQ(item.brandName, "Sample Pantry");
    EXPECT_EQ(item.name, expected[i].name);
    EXPECT_EQ(item.purchasePrice, expected[i].price);
    EXPECT_EQ(item.purchaseUnit, expected[i].unit);
    EXPECT_EQ(item.unit, expected[i].unit);
    EXPECT_EQ(item.quantity, expected[i].quantity);
    EXPECT_EQ(item.costPerUnit, expected[i].costPerUnit);
    EXPECT_FALSE(item.isProtected);
  }
  EXPECT_EQ(bundle.packagingItem, PackagingItem::create("cw_sample_packaging_kraft_bag_v1", "Kraft bread bag", 0.25));

  const Recipe& recipe = bundle.recipe;
  EXPECT_EQ(recipe.id, "cw_sample_recipe_country_loaf_v1");
  EXPECT_EQ(recipe.name, "Sample Country Loaf");
  EXPECT_EQ(recipe.description, "Example recipe with sample pantry links—you can edit or delete it.");
  EXPECT_EQ(recipe.yieldQuantity, 1.0);
  EXPECT_EQ(recipe.yieldUnit, "loaf");
  EXPECT_EQ(recipe.prepTimeMinutes, 30);
  EXPECT_EQ(recipe.bakeTimeMinutes, 45);
  EXPECT_EQ(recipe.instructions, (std::vector<std::string>{"Mix ingredients until smooth.",
                                                           "Bulk ferment, then shape and proof.", "Bake until golden."}));
  EXPECT_EQ(recipe.imageUrl, "");
  EXPECT_FALSE(recipe.desiredTotalWeight);
  EXPECT_FALSE(recipe.servings);

  // Each ingredient is flattened to one string, so a single comparison covers the order, amounts,
  // units and pantry links. A missing link would show as "-".
  std::vector<std::string> lines;
  for (const Ingredient& i : recipe.ingredients) {
    EXPECT_EQ(i.section, "Main");
    lines.push_back(i.name + " " + formatShortest(i.quantity) + " " + i.unit + " -> " + i.costCatalogItemId.value_or("-"));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Sourdough Starter 100.0 g -> sourdough_starter_unique_id",
                                             "Bread Flour 450.0 g -> cw_sample_pantry_bread_flour_v1",
                                             "Water 320.0 ml -> cw_sample_pantry_water_v1",
                                             "Fine Salt 10.0 g -> cw_sample_pantry_salt_v1"}));
  // Flour 450 × 0.002 = 0.90, water 320 × 0.0005 = 0.16 and salt 10 × 0.004 = 0.04 make 1.10, so
  // the 100 g of starter adds nothing. The sum of doubles may be off in its last digits, hence the
  // tolerance.
  EXPECT_NEAR(recipe.totalIngredientCost, 1.10, 1e-12);
  EXPECT_EQ(formatMoney(recipe.totalIngredientCost), "$1.10");
  // The batch yields one loaf and no servings are set, so the cost per serving is the cost of the
  // whole batch.
  EXPECT_EQ(recipe.costPerServing, recipe.totalIngredientCost);

  ASSERT_EQ(recipe.saleProducts.size(), 1u);
  const SaleProduct& option = recipe.saleProducts[0];
  EXPECT_EQ(option.productName, "Country loaf");
  EXPECT_EQ(option.recipeId, recipe.id);
  EXPECT_EQ(option.quantity, 1.0);
  EXPECT_EQ(option.actualQuantitySold, 0.0);
  EXPECT_EQ(option.pricePerUnit, 9.0);
  EXPECT_EQ(option.unit, "loaf");
  EXPECT_EQ(option.fromRecipeBatch, 1.0);
  EXPECT_EQ(option.itemsPerPackage, 1);
  EXPECT_EQ(option.packagingTypeId, "cw_sample_packaging_kraft_bag_v1");
  // The build leaves the option's own cost and revenue figures unset, although the recipe's
  // ingredient cost is already worked out.
  EXPECT_FALSE(option.cogsForPrepared || option.cogsPerPackage || option.actualRevenueGross ||
               option.potentialRevenueGross || option.ingredientCostPerPackage || option.packagingCostPerPackage);
}

TEST(SampleBundle, EachBuildDiffersOnlyInTheNewIds) {
  diag::Capture quiet;
  SampleBundleData a = buildSampleBundle();
  SampleBundleData b = buildSampleBundle();
  ASSERT_EQ(a.recipe.ingredients.size(), b.recipe.ingredients.size());
  std::set<std::string> ids;
  for (std::size_t i = 0; i < a.recipe.ingredients.size(); ++i) {
    // Both ids are collected before the one in b is overwritten; the other way round, the set
    // would see the same id twice.
    ids.insert(a.recipe.ingredients[i].id);
    ids.insert(b.recipe.ingredients[i].id);
    b.recipe.ingredients[i].id = a.recipe.ingredients[i].id;
  }
  ids.insert(a.recipe.saleProducts[0].id);
  ids.insert(b.recipe.saleProducts[0].id);
  // Four ingredient lines and one sale option make 5 ids a build, so 10 for two builds. The set
  // drops duplicates, so a repeated id would lower the count.
  EXPECT_EQ(ids.size(), 10u) << "every ingredient line and sale option gets a new id";
  b.recipe.saleProducts[0].id = a.recipe.saleProducts[0].id;
  // With the ids made equal, the recipes must match in everything toJson writes, including the
  // links from lines to pantry items.
  EXPECT_EQ(dumpJson(a.recipe.toJson()), dumpJson(b.recipe.toJson()));
  EXPECT_EQ(a.packagingItem, b.packagingItem);
}

TEST(SampleBundle, OnlyAnUnseededInstallationWithNothingOfItsOwnIsEligible) {
  const std::vector<CostCatalogItem> starterOnly = {defaultStarterItem()};
  const std::vector<CostCatalogItem> ownItem = {defaultStarterItem(), pantryItem("p1", "Rye")};
  const std::vector<Recipe> oneRecipe = {recipe("r1", "Loaf")};
  const std::vector<SaleEvent> oneEvent = {saleEvent("e1", DateTime::local(2024, 6, 5))};
  const std::vector<PackagingItem> oneBag = {packagingItem("b1", "Bag", 0.1)};
  struct Case {
    const char* what;
    std::vector<PackagingItem> packaging;
    std::vector<CostCatalogItem> pantry;
    std::vector<Recipe> recipes;
    std::vector<SaleEvent> events;
    bool seeded;
    bool eligible;
  };
  // The starter alone does not count as the baker's own data. Each refused case has one obstacle:
  // the flag, or a single record in one of the four lists.
  const std::vector<Case> cases = {
      {"empty", {}, {}, {}, {}, false, true},
      {"starter only", {}, starterOnly, {}, {}, false, true},
      {"already seeded", {}, starterOnly, {}, {}, true, false},
      {"own pantry item", {}, ownItem, {}, {}, false, false},
      {"a recipe", {}, starterOnly, oneRecipe, {}, false, false},
      {"a sale event", {}, {}, {}, oneEvent, false, false},
      {"a packaging item", oneBag, starterOnly, {}, {}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isEligibleToSeed(c.packaging, c.pantry, c.recipes, c.events, c.seeded), c.eligible) << c.what;
  }
  // An empty pantry also gives true, so a true result does not mean that a starter is present.
  EXPECT_TRUE(pantryHasOnlyProtectedStarter({}));
  EXPECT_FALSE(pantryHasOnlyProtectedStarter(ownItem));
}

// Gives each test a temporary folder of its own. Calling load again within a test stands for
// another start of the program on the same data.
class SampleSeeding : public ::testing::Test {
 protected:
  HomeData load() {
    diag::Capture quiet;
    return loadAllData(folder_);
  }
  // Must stay declared before folder_, which is initialised from its path: members are built in
  // declaration order and destroyed in reverse.
  TempDir dir_;
  DataFolder folder_{dir_.path()};
};

TEST_F(SampleSeeding, FreshInstallationGetsTheSamplesOnceAndTheBanner) {
  HomeData first = load();
  EXPECT_TRUE(first.seededSamples);
  // The starter comes first, followed by the samples in the order the bundle lists them: flour,
  // salt, water.
  EXPECT_EQ(idsOf(first.lists.costCatalogItems),
            (std::vector<std::string>{kStarterItemId, kSamplePantryBreadFlourId, kSamplePantrySaltId, kSamplePantryWaterId}));
  EXPECT_EQ(idsOf(first.lists.packagingItems), std::vector<std::string>{kSamplePackagingId});
  EXPECT_EQ(idsOf(first.lists.recipes), std::vector<std::string>{kSampleRecipeId});
  EXPECT_TRUE(first.flags.sampleBundleSeeded);
  EXPECT_TRUE(first.flags.showSampleBanner());

  // What the load shows is what is stored.
  EXPECT_EQ(idsOf(CostCatalogService(folder_).loadcostCatalogItems()), idsOf(first.lists.costCatalogItems));
  EXPECT_EQ(idsOf(PackagingService(folder_).loadPackagingItems()), idsOf(first.lists.packagingItems));
  // at(0) throws when nothing was stored, so the test fails cleanly instead of reading past the
  // end of an empty list.
  EXPECT_EQ(dumpJson(RecipeService(folder_).loadRecipes().at(0).toJson()), dumpJson(first.lists.recipes[0].toJson()));

  // Deleting the samples does not bring them back.
  diag::Capture quiet;
  RecipeService(folder_).saveRecipes({});
  PackagingService(folder_).savePackagingItems({});
  // The lists now look exactly like those of an unseeded installation, so only the stored seeded
  // flag can keep the samples from returning.
  CostCatalogService(folder_).savecostCatalogItems({defaultStarterItem()});
  HomeData second = load();
  EXPECT_FALSE(second.seededSamples);
  EXPECT_TRUE(second.lists.recipes.empty());
  // The banner follows the stored flags and not the records, so it still shows after the samples
  // are gone, until it is dismissed.
  EXPECT_TRUE(second.flags.showSampleBanner());

  storeFlag(folder_, kSampleBannerDismissedKey, true);
  EXPECT_FALSE(load().flags.showSampleBanner());
}

TEST_F(SampleSeeding, DataOfTheBakersOwnPreventsSeedingAndTheBanner) {
  // Saved before the first load, so that load already finds data. The starter is still added
  // below, since it does not depend on seeding.
  SalesDataService(folder_).saveSalesEvents({saleEvent("e1", DateTime::local(2024, 6, 5))});
  HomeData data = load();
  EXPECT_FALSE(data.seededSamples);
  EXPECT_EQ(idsOf(data.lists.costCatalogItems), std::vector<std::string>{kStarterItemId});
  EXPECT_TRUE(data.lists.recipes.empty());
  EXPECT_FALSE(data.flags.sampleBundleSeeded);
  EXPECT_FALSE(data.flags.showSampleBanner());
}

TEST(SampleSeedingFailures, NothingIsSeededOrSavedWhenALoadCannotReadTheStore) {
  // The store's opening, the three list reads and the packaging file read.
  const std::vector<std::pair<FaultPoint, int>> loads = {{FaultPoint::StoreOpen, 1},
                                                         {FaultPoint::StoreRead, 1},
                                                         {FaultPoint::StoreRead, 2},
                                                         {FaultPoint::StoreRead, 3},
                                                         {FaultPoint::FileRead, 1}};
  for (const auto& [point, call] : loads) {
    SCOPED_TRACE(std::string(faultPointName(point)) + " call " + std::to_string(call));
    TempDir dir;
    auto plan = std::make_shared<FaultPlan>();
    auto folder = faultyDataFolder(dir.path(), plan);
    // Armed after the folder is made and before the load, so the failing call happens inside
    // loadAllData.
    plan->failAt(point, call);
    diag::Capture quiet;
    EXPECT_THROW(loadAllData(*folder), StorageError);
    // Confirms that the planned fault was reached, so the exception does not come from some other
    // cause.
    EXPECT_EQ(plan->fired(), 1);
    // No write was even attempted. The lists must be read before anything is saved, or an
    // unreadable list could be taken for an empty one and replaced.
    EXPECT_EQ(plan->calls(FaultPoint::StoreWrite), 0);
    EXPECT_EQ(plan->calls(FaultPoint::FileWrite), 0);
  }
}

TEST(SampleSeedingFailures, TheSeededFlagWaitsForTheThreeSaves) {
  TempDir dir;
  auto plan = std::make_shared<FaultPlan>();
  auto folder = faultyDataFolder(dir.path(), plan);
  plan->failAt(FaultPoint::FileWrite, 1);  // the packaging file, second of the three saves
  diag::Capture quiet;
  // The call takes the lists to be extended with the samples. They must change only after the
  // saves succeed, or the screen would show records that were not stored.
  HomeLists lists;
  lists.costCatalogItems = {defaultStarterItem()};
  EXPECT_THROW(seedSampleBundleIfEligible(*folder, lists), StorageError);
  // Switched off before the checks, so reading the flag cannot run into the fault.
  plan->disarm();
  EXPECT_FALSE(readFlag(*folder, kSampleBundleSeededKey));
  EXPECT_EQ(idsOf(lists.costCatalogItems), std::vector<std::string>{kStarterItemId}) << "the lists stay as loaded";
}

}  // namespace
}  // namespace crumbwise
