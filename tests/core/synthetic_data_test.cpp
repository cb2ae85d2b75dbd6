/*
 * Checks generated sample data for repeatability, for links between records, for plausible ranges,
 * and for surviving a save and load through the services. The generator's first argument sets the
 * number of sale events and the second is the seed; pantry, recipes and packaging are made even
 * when no events are asked for. Whole sets are compared as JSON text, so a difference in any
 * written field or in the order of records shows up. Most tests need no storage, and only the last
 * one opens a data folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "generate/synthetic_data.h"
#include "storage/cost_catalog_service.h"
#include "storage/memory_preference_store.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

// Works for any record with toJson. Comparing text spares the record types an equality operator,
// but a field that toJson leaves out would go unnoticed.
template <class Record>
std::string dumpAll(const std::vector<Record>& records) {
  Json array = Json::array();
  for (const auto& r : records) array.push_back(r.toJson());
  return dumpJson(array);
}

std::string dumpAll(const SyntheticData& data) {
  return dumpAll(data.pantry) + dumpAll(data.recipes) + dumpAll(data.packaging) + dumpAll(data.events);
}

// Each set is generated anew within one process, so the test also fails if one call leaves random
// state behind that alters the next.
TEST(SyntheticData, SameSeedGivesTheSameBytesAndOtherSeedsDiffer) {
  EXPECT_EQ(dumpAll(generateSyntheticData(40, 7)), dumpAll(generateSyntheticData(40, 7)));
  EXPECT_NE(dumpAll(generateSyntheticData(40, 7)), dumpAll(generateSyntheticData(40, 8)));
}

TEST(SyntheticData, KitchenSideIsLinkedAndRealistic) {
  const SyntheticData data = generateSyntheticData(0, 42);
  EXPECT_GE(data.pantry.size(), 35u);
  EXPECT_LE(data.pantry.size(), 45u);
  EXPECT_EQ(data.recipes.size(), 30u);
  EXPECT_EQ(data.packaging.size(), 8u);
  EXPECT_TRUE(data.events.empty());

  std::set<std::string> pantryIds, pantryNames, packagingIds;
  for (const auto& item : data.pantry) {
    pantryIds.insert(item.id);
    pantryNames.insert(item.name);
    EXPECT_NE(item.id, kStarterItemId) << "the app adds the starter item itself";
    EXPECT_GT(item.purchasePrice, 0.0) << item.name;
    EXPECT_GT(item.quantity, 0.0) << item.name;
  }
  // A set drops duplicates, so equal sizes mean that no two pantry items share an id.
  EXPECT_EQ(pantryIds.size(), data.pantry.size());
  for (const char* known : {"All-Purpose Flour", "Sugar", "Butter", "Water", "Milk", "Eggs", "Salt", "Honey",
                            "Olive Oil", "Cocoa Powder", "Yeast"}) {
    EXPECT_TRUE(pantryNames.count(known)) << known;
  }
  for (const auto& p : data.packaging) packagingIds.insert(p.id);

  // Used in both directions: each ingredient line must have one of these units, and the comparison
  // at the end requires each of them to occur somewhere.
  const std::set<std::string> units = {"g", "kg", "ml", "cup", "tbsp", "tsp", "each"};
  std::set<std::string> sectionsSeen, unitsSeen;
  for (const auto& recipe : data.recipes) {
    SCOPED_TRACE(recipe.name);
    EXPECT_GE(recipe.ingredients.size(), 6u);
    EXPECT_LE(recipe.ingredients.size(), 15u);
    EXPECT_GT(recipe.yieldQuantity, 0.0);
    for (const auto& line : recipe.ingredients) {
      // ASSERT, not EXPECT, because the next line dereferences the optional and must not run when
      // it is empty.
      ASSERT_TRUE(line.costCatalogItemId.has_value());
      EXPECT_TRUE(pantryIds.count(*line.costCatalogItemId)) << line.name;
      EXPECT_TRUE(units.count(line.unit)) << line.unit;
      EXPECT_GT(line.quantity, 0.0);
      sectionsSeen.insert(line.section);
      unitsSeen.insert(line.unit);
    }
    EXPECT_GE(recipe.saleProducts.size(), 1u);
    EXPECT_LE(recipe.saleProducts.size(), 3u);
    for (const auto& option : recipe.saleProducts) {
      EXPECT_EQ(option.recipeId, recipe.id);
      EXPECT_GT(option.pricePerUnit, 0.0);
      EXPECT_GE(option.itemsPerPackage, 1);
      // A sale product may go without packaging, but an id that is given has to belong to a
      // generated packaging item.
      if (option.packagingTypeId) {
        EXPECT_TRUE(packagingIds.count(*option.packagingTypeId));
      }
    }
  }
  // Equality covers both sides: no section outside these four, and none of the four left unused.
  EXPECT_EQ(sectionsSeen, (std::set<std::string>{"Main", "Topping", "Filling", "Icing"}));
  EXPECT_EQ(unitsSeen, units);
}

TEST(SyntheticData, EventsSpanThreeYearsAndAllChannelsWithConsistentLines) {
  const SyntheticData data = generateSyntheticData(400, 42);
  ASSERT_EQ(data.events.size(), 400u);
  std::set<std::string> recipeIds, ids;
  for (const auto& r : data.recipes) recipeIds.insert(r.id);
  std::set<SaleChannel> channels;
  bool anyDiscount = false, anyFees = false;
  // The pattern of a random (version 4) UUID in lower case: the third group starts with 4 and the
  // fourth with 8, 9, a or b.
  const std::regex v4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (std::size_t i = 0; i < data.events.size(); ++i) {
    const SaleEvent& e = data.events[i];
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(std::regex_match(e.id, v4)) << e.id;
    EXPECT_TRUE(ids.insert(e.id).second) << "ids are unique";
    EXPECT_FALSE(e.eventDate.isUtc());
    if (i > 0) {
      // Only a step back in time fails; two events may share the same date and time.
      EXPECT_FALSE(e.eventDate.isBefore(data.events[i - 1].eventDate)) << "oldest first";
    }
    channels.insert(e.channel);
    anyDiscount = anyDiscount || e.discountPercentage > 0;
    anyFees = anyFees || e.miscFees.has_value();
    EXPECT_GE(e.productsPrepared.size(), 4u);
    EXPECT_LE(e.productsPrepared.size(), 20u);
    double cogs = 0;
    for (const auto& line : e.productsPrepared) {
      EXPECT_TRUE(recipeIds.count(line.recipeId));
      EXPECT_LE(line.actualQuantitySold, line.quantity);
      EXPECT_GE(line.actualQuantitySold, 0.0);
      ASSERT_TRUE(line.cogsForPrepared.has_value());
      EXPECT_DOUBLE_EQ(*line.cogsForPrepared, *line.cogsPerPackage * line.quantity);
      // The discount is a fraction, not a percent number: 10 sold at 5.00 with 0.1 off gives 10 *
      // 5.00 * 0.9 = 45.
      EXPECT_DOUBLE_EQ(*line.actualRevenueNet,
                       line.actualQuantitySold * line.pricePerUnit * (1 - e.discountPercentage));
      cogs += *line.cogsForPrepared;
    }
    // A missing total turns into -1, which a sum of costs that are not negative cannot match, so
    // it fails here without dereferencing an empty optional.
    EXPECT_DOUBLE_EQ(e.totalCostOfGoodsPrepared.value_or(-1), cogs);
  }
  EXPECT_EQ(channels.size(), 7u);
  EXPECT_TRUE(anyDiscount);
  EXPECT_TRUE(anyFees);
  // Microseconds divided by 86400e6, the microseconds in a day, give days. First and last event
  // suffice because the order was checked above. The span must lie between 912.5 and 1096 days.
  const double spanDays =
      static_cast<double>(data.events.back().eventDate.micros() - data.events.front().eventDate.micros()) / 86400e6;
  EXPECT_GT(spanDays, 2.5 * 365);
  EXPECT_LT(spanDays, 3 * 365 + 1);
}

// With seven events and seven channels, each event must have a different one, so leaving the
// channel to chance would almost surely fail.
TEST(SyntheticData, EverySmallSetStillShowsAllChannels) {
  std::set<SaleChannel> channels;
  for (const auto& e : generateSyntheticData(7, 3).events) channels.insert(e.channel);
  EXPECT_EQ(channels.size(), 7u);
}

TEST(SyntheticData, StoredDataReadsBackUnchanged) {
  const SyntheticData data = generateSyntheticData(30, 11);
  testing_support::TempDir dir;
  // The memory store takes the three preference lists, but packaging is still written as a file,
  // so a real temporary directory is needed.
  DataFolder folder(dir.path(), std::make_unique<MemoryPreferenceStore>());
  diag::Capture capture;
  CostCatalogService(folder).savecostCatalogItems(data.pantry);
  RecipeService(folder).saveRecipes(data.recipes);
  SalesDataService(folder).saveSalesEvents(data.events);
  PackagingService(folder).savePackagingItems(data.packaging);
  EXPECT_EQ(dumpAll(CostCatalogService(folder).loadcostCatalogItems()), dumpAll(data.pantry));
  EXPECT_EQ(dumpAll(RecipeService(folder).loadRecipes()), dumpAll(data.recipes));
  EXPECT_EQ(dumpAll(SalesDataService(folder).loadSalesEvents()), dumpAll(data.events));
  EXPECT_EQ(dumpAll(PackagingService(folder).loadPackagingItems()), dumpAll(data.packaging));
  // One capture spans all saves and loads: the two lines follow the order of the saves, and
  // nothing else, loads included, may log.
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"Cost catalog items saved.", "Recipes saved."}));
}

}  // namespace
}  // namespace crumbwise
