/*
 * Joins the sample records to the loaded home lists and stores the result, leaving the eligibility
 * rule and the records' content to the seed code.
 */
#include "onboarding/sample_bundle_seeding.h"

#include "onboarding/onboarding_prefs.h"
#include "storage/cost_catalog_service.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"

namespace crumbwise {

void appendSampleBundle(HomeLists& lists, const SampleBundleData& bundle) {
  lists.costCatalogItems.insert(lists.costCatalogItems.end(), bundle.pantryItems.begin(), bundle.pantryItems.end());
  lists.packagingItems.push_back(bundle.packagingItem);
  lists.recipes.push_back(bundle.recipe);
}

bool seedSampleBundleIfEligible(DataFolder& folder, HomeLists& lists) {
  const bool seeded = readFlag(folder, kSampleBundleSeededKey);
  if (!isEligibleToSeed(lists.packagingItems, lists.costCatalogItems, lists.recipes, lists.salesEvents, seeded)) {
    return false;
  }
  // Works on a copy that replaces the caller's lists only after the saves and the flag, so an
  // exception leaves those lists as they were even when some of the files are already written.
  HomeLists extended = lists;
  appendSampleBundle(extended, buildSampleBundle());
  CostCatalogService(folder).savecostCatalogItems(extended.costCatalogItems);
  PackagingService(folder).savePackagingItems(extended.packagingItems);
  RecipeService(folder).saveRecipes(extended.recipes);
  storeFlag(folder, kSampleBundleSeededKey, true);
  lists = std::move(extended);
  return true;
}

}  // namespace crumbwise
