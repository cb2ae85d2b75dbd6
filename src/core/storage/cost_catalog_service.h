#pragma once
#include <vector>

#include "records/cost_catalog_item.h"
#include "storage/data_folder.h"

namespace crumbwise {

// Reads and writes the whole "costCatalogItems" list.
class CostCatalogService {
 public:
  explicit CostCatalogService(DataFolder& folder) : folder_(folder) {}
  std::vector<CostCatalogItem> loadcostCatalogItems();
  void savecostCatalogItems(const std::vector<CostCatalogItem>& items);

 private:
  DataFolder& folder_;
};

}  // namespace crumbwise
