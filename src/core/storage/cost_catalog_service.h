#pragma once
#include <vector>

#include "records/cost_catalog_item.h"
#include "storage/data_folder.h"
#include "storage/stored_list.h"

namespace crumbwise {

// The preference key of the pantry list.
inline constexpr const char* kCostCatalogItemsKey = "costCatalogItems";

// Reads and writes the whole "costCatalogItems" list.
class CostCatalogService {
 public:
  explicit CostCatalogService(DataFolder& folder) : folder_(folder) {}
  std::vector<CostCatalogItem> loadcostCatalogItems();
  void savecostCatalogItems(const std::vector<CostCatalogItem>& items);
  // Whether a list is stored and whether it reads (for status reports; loads stay silent here).
  StoredListState storedState();

 private:
  DataFolder& folder_;
};

}  // namespace crumbwise
