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
  void loadSaleEvents();
  // Appends, saves the whole list, then notifies. Throws when the save fails.
  void addSaleEvent(const SaleEvent& event);
  void saveSaleEvents();

 private:
  SalesDataService service_;
  std::vector<SaleEvent> events_;
};

}  // namespace crumbwise
