#include "providers/sale_event_provider.h"

namespace crumbwise {

void SaleEventProvider::loadSaleEvents() {
  auto loaded = service_.loadSalesEvents();
  events_.clear();
  events_.insert(events_.end(), loaded.begin(), loaded.end());
  notifyListeners();
}

void SaleEventProvider::addSaleEvent(const SaleEvent& event) {
  events_.push_back(event);
  // A failing save propagates before listeners hear of the new event.
  saveSaleEvents();
  notifyListeners();
}

void SaleEventProvider::saveSaleEvents() { service_.saveSalesEvents(events_); }

}  // namespace crumbwise
