/*
 * Loads the stored lists through services built afresh on the shared folder_. No list is kept
 * here, so a second call loads again; fetch a list once and pass it to the find functions.
 */
#include "stored_data.h"

#include "storage/cost_catalog_service.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"

namespace crumbwise::cli {

std::vector<Recipe> StoredData::recipes() { return RecipeService(folder_).loadRecipes(); }
std::vector<CostCatalogItem> StoredData::pantry() { return CostCatalogService(folder_).loadcostCatalogItems(); }
std::vector<SaleEvent> StoredData::events() { return SalesDataService(folder_).loadSalesEvents(); }
std::vector<PackagingItem> StoredData::packaging() { return PackagingService(folder_).loadPackagingItems(); }

// The reference points into the caller's vector, which must be a named one that outlives it. If
// two recipes share an id, the first wins.
const Recipe& StoredData::findRecipe(const std::vector<Recipe>& recipes, const std::string& id) {
  for (const Recipe& recipe : recipes) {
    if (recipe.id == id) return recipe;
  }
  throw InputError("unknown recipe id: " + id);
}

const SaleEvent& StoredData::findEvent(const std::vector<SaleEvent>& events, const std::string& id) {
  for (const SaleEvent& event : events) {
    if (event.id == id) return event;
  }
  throw InputError("unknown sale event id: " + id);
}

}  // namespace crumbwise::cli
