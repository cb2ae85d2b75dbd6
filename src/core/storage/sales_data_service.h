#pragma once
#include <vector>

#include "records/sale_event.h"
#include "storage/data_folder.h"

namespace crumbwise {

// Reads and writes the whole "saleEvents" list.
class SalesDataService {
 public:
  explicit SalesDataService(DataFolder& folder) : folder_(folder) {}
  std::vector<SaleEvent> loadSalesEvents();
  void saveSalesEvents(const std::vector<SaleEvent>& events);

 private:
  DataFolder& folder_;
};

}  // namespace crumbwise
