#pragma once
#include <vector>

#include "providers/listenable.h"
#include "records/sale_event.h"
#include "storage/sales_data_service.h"

namespace crumbwise {

// A sale-event list that mirrors the stored one.
class SaleEventProvider : public Listenable {
 public:
  explicit SaleEventProvider(SalesDataService service) : service_(service) {}
  const std::vector<SaleEvent>& saleEvents() const { return events_; }
  // Throws StorageError when the store cannot be read; the list is then left as it was.
  void loadSaleEvents();
  // The end of a load whose list was read elsewhere (a worker's own connection to the folder):
  // takes the list and notifies, or, after a failed read, keeps the list and refuses saves.
  void takeLoadedSaleEvents(std::vector<SaleEvent> events);
  void noteLoadFailed() { lastLoadFailed_ = true; }
  // Appends, saves the whole list, then notifies. Throws when the save fails, and refuses (throws
  // StorageError, changing nothing) while the last load failed.
  void addSaleEvent(const SaleEvent& event);
  void saveSaleEvents();
  bool lastLoadFailed() const { return lastLoadFailed_; }

 private:
  SalesDataService service_;
  std::vector<SaleEvent> events_;
  bool lastLoadFailed_ = false;
};

}  // namespace crumbwise
