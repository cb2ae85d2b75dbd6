#include "home/home_lists.h"

#include <algorithm>

#include "storage/cost_catalog_service.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"

namespace crumbwise {

HomeLists loadHomeLists(DataFolder& folder) {
  HomeLists lists;
  // One statement per load: the order of the loads is the order of their messages.
  lists.recipes = RecipeService(folder).loadRecipes();
  lists.costCatalogItems = CostCatalogService(folder).loadcostCatalogItems();
  lists.salesEvents = SalesDataService(folder).loadSalesEvents();
  lists.packagingItems = PackagingService(folder).loadPackagingItems();
  return lists;
}

void sortEventsLatestFirst(std::vector<SaleEvent>& events) {
  // Events of one date by id, so the order does not depend on the order they were stored in (an edit
  // writes only its own row, in its place).
  const auto latestFirst = [](const SaleEvent& a, const SaleEvent& b) {
    if (a.eventDate.isAfter(b.eventDate)) return true;
    if (b.eventDate.isAfter(a.eventDate)) return false;
    return a.id < b.id;
  };
  // After most loads the list is in order already; sorting would still move every event.
  if (std::is_sorted(events.begin(), events.end(), latestFirst)) return;
  std::stable_sort(events.begin(), events.end(), latestFirst);
}

}  // namespace crumbwise
