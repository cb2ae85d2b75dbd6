#pragma once
#include <vector>

#include "providers/listenable.h"
#include "records/sale_event.h"
#include "storage/sales_data_service.h"

namespace crumbwise {

// The sale-event holder every screen can reach. Its list is the stored one: it keeps no copy of its
// own (the home screen holds the one list of thousands of events in memory), reads it when asked,
// and appends an event to it row by row.
class SaleEventProvider : public Listenable {
 public:
  explicit SaleEventProvider(SalesDataService service) : service_(service) {}
  // The stored list as it is now (read on each call; empty when it does not read). Throws
  // StorageError when the store cannot be read.
  std::vector<SaleEvent> saleEvents() const;
  // Makes sure the stored events can be read, then notifies. Throws StorageError when they cannot;
  // adding is then refused until a load succeeds.
  void loadSaleEvents();
  // The end of a load checked elsewhere (a worker's own connection to the folder): notifies after a
  // good one; after a failed one, refuses adding until a load succeeds.
  void takeLoadResult(bool ok);
  void noteLoadFailed() { lastLoadFailed_ = true; }
  // Appends the event to the stored list (one row; see appendRecordToList), then notifies. Throws when
  // the save fails, without notifying, and refuses (throws StorageError, changing nothing) while the
  // last load failed.
  void addSaleEvent(const SaleEvent& event);
  bool lastLoadFailed() const { return lastLoadFailed_; }

 private:
  mutable SalesDataService service_;
  bool lastLoadFailed_ = false;
};

}  // namespace crumbwise
