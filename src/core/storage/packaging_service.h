#pragma once
#include <vector>

#include "records/packaging_item.h"
#include "storage/data_folder.h"

namespace crumbwise {

// Reads and writes packaging_items.json (written atomically).
class PackagingService {
 public:
  explicit PackagingService(DataFolder& folder) : folder_(folder) {}
  std::vector<PackagingItem> loadPackagingItems();
  void savePackagingItems(const std::vector<PackagingItem>& items);

 private:
  DataFolder& folder_;
};

}  // namespace crumbwise
