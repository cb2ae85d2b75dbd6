#pragma once
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "storage/data_folder.h"

namespace crumbwise {

// The four record lists the home screen owns.
struct HomeLists {
  std::vector<Recipe> recipes;
  std::vector<CostCatalogItem> costCatalogItems;
  std::vector<SaleEvent> salesEvents;
  std::vector<PackagingItem> packagingItems;
};

// Loads recipes, pantry items, sale events and packaging items, in that order (the order of their
// console lines). Throws StorageError when any list could not be read from the store. Seeding and
// the cost back-fill take the lists this returns, so neither can run, or save, after a failed load.
HomeLists loadHomeLists(DataFolder& folder);

// Latest event date first; events on the same date by id, and events with the same date and id keep
// their order.
void sortEventsLatestFirst(std::vector<SaleEvent>& events);

}  // namespace crumbwise
