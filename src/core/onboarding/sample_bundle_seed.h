#pragma once
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"

namespace crumbwise {

// The fixed ids of the sample records; the getting-started checklist ignores them.
inline constexpr const char* kSamplePantryBreadFlourId = "cw_sample_pantry_bread_flour_v1";
inline constexpr const char* kSamplePantrySaltId = "cw_sample_pantry_salt_v1";
inline constexpr const char* kSamplePantryWaterId = "cw_sample_pantry_water_v1";
inline constexpr const char* kSamplePackagingId = "cw_sample_packaging_kraft_bag_v1";
inline constexpr const char* kSampleRecipeId = "cw_sample_recipe_country_loaf_v1";

// The linked example added on the first start of an empty installation.
struct SampleBundleData {
  std::vector<CostCatalogItem> pantryItems;  // Bread Flour, Fine Salt, Water
  PackagingItem packagingItem;
  Recipe recipe;  // costed against the starter item and the three pantry items
};

// True when no pantry item has an id other than the starter's (an empty pantry counts).
bool pantryHasOnlyProtectedStarter(const std::vector<CostCatalogItem>& pantryItems);

// Only an installation never seeded and holding nothing of the baker's own gets the samples.
bool isEligibleToSeed(const std::vector<PackagingItem>& packagingItems, const std::vector<CostCatalogItem>& pantryItems,
                      const std::vector<Recipe>& recipes, const std::vector<SaleEvent>& saleEvents,
                      bool alreadySeeded);

// New records on every call (new ids for the ingredient lines and the sale option); reads and
// changes no stored data. The recipe's cost is computed, 1.10 per loaf.
SampleBundleData buildSampleBundle();

}  // namespace crumbwise
