/*
 * Reads the home lists once, then hands the same in-memory lists to the repair, seeding and
 * back-fill steps, so the later ones work on what the earlier ones left.
 */
#include "home/home_data_load.h"

#include <string>

#include "backfill/historical_cogs_backfill.h"
#include "home/protected_starter.h"
#include "onboarding/sample_bundle_seeding.h"
#include "storage/cost_catalog_service.h"
#include "util/diagnostics.h"

namespace crumbwise {

HomeData loadAllData(DataFolder& folder) {
  HomeData data;
  data.lists = loadHomeLists(folder);
  if (ensureProtectedStarterItem(data.lists.costCatalogItems)) {
    CostCatalogService(folder).savecostCatalogItems(data.lists.costCatalogItems);
  }
  data.seededSamples = seedSampleBundleIfEligible(folder, data.lists);
  // Read only after seeding, which can change a stored flag; read earlier, the result could
  // disagree with the store.
  data.flags = readOnboardingFlags(folder);
  sortEventsLatestFirst(data.lists.salesEvents);
  diag::log("All data loaded. Recipes: " + std::to_string(data.lists.recipes.size()) +
            ", Pantry Items: " + std::to_string(data.lists.costCatalogItems.size()) +
            ", Sale Events: " + std::to_string(data.lists.salesEvents.size()));
  data.backfilled = backfillHistoricalCogsIfNeeded(folder, data.lists);
  return data;
}

}  // namespace crumbwise
