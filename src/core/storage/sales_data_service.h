#pragma once
#include <vector>

#include "records/sale_event.h"
#include "storage/data_folder.h"
#include "storage/stored_list.h"

namespace crumbwise {

// The preference key of the sale-event list.
inline constexpr const char* kSaleEventsKey = "saleEvents";

// Reads and writes the whole "saleEvents" list.
class SalesDataService {
 public:
  explicit SalesDataService(DataFolder& folder) : folder_(folder) {}
  std::vector<SaleEvent> loadSalesEvents();
  void saveSalesEvents(const std::vector<SaleEvent>& events);
  // Whether a list is stored and whether it reads (for status reports; loads stay silent here).
  StoredListState storedState();

 private:
  DataFolder& folder_;
};

}  // namespace crumbwise
