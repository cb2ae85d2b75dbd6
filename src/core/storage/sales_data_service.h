#pragma once
#include <vector>

#include "records/sale_event.h"
#include "storage/data_folder.h"
#include "storage/record_list.h"

namespace crumbwise {

// The key of the sale-event list.
inline constexpr const char* kSaleEventsKey = "saleEvents";

// Reads and writes the "saleEvents" list.
class SalesDataService {
 public:
  explicit SalesDataService(DataFolder& folder) : folder_(&folder) {}
  std::vector<SaleEvent> loadSalesEvents();
  // The whole list.
  void saveSalesEvents(const std::vector<SaleEvent>& events);
  // The list after one change: only that change's rows when they can be trusted (saveRecordChange).
  void saveSalesEvents(const std::vector<SaleEvent>& events, const RecordChange& change, const AlsoWrite& also = {});
  // Appends one event to the stored list (appendRecordToList).
  void appendSaleEvent(const SaleEvent& event);
  // Reads every stored row without decoding a record: throws StorageError when the store cannot be
  // read, as a load would.
  void checkReadable();
  // One read, without a message: whether a list is stored and reads, and its events (status reports).
  RecordListRead<SaleEvent> readStored();
  StoredListState storedState() { return readStored().state; }

 private:
  DataFolder* folder_;
};

}  // namespace crumbwise
