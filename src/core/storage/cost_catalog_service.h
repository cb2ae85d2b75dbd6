#pragma once
#include <vector>

#include "records/cost_catalog_item.h"
#include "storage/data_folder.h"
#include "storage/record_list.h"

namespace crumbwise {

// The key of the pantry list.
inline constexpr const char* kCostCatalogItemsKey = "costCatalogItems";

// Reads and writes the "costCatalogItems" list. A save records the new price of each item it
// writes whose price changed (pricing/price_history.h) in the same transaction.
class CostCatalogService {
 public:
  explicit CostCatalogService(DataFolder& folder) : folder_(folder) {}
  std::vector<CostCatalogItem> loadcostCatalogItems();
  // The whole list.
  void savecostCatalogItems(const std::vector<CostCatalogItem>& items);
  // The list after one change: only that change's rows when they can be trusted (saveRecordChange);
  // the price of the item put is recorded with it.
  void savecostCatalogItems(const std::vector<CostCatalogItem>& items, const RecordChange& change,
                            const AlsoWrite& also = {});
  // One read, without a message: whether a list is stored and reads, and its records (status reports).
  RecordListRead<CostCatalogItem> readStored();
  StoredListState storedState() { return readStored().state; }

 private:
  DataFolder& folder_;
};

}  // namespace crumbwise
