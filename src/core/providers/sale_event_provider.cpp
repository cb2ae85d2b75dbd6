#include "providers/sale_event_provider.h"

#include "storage/storage_error.h"

#include <utility>

namespace crumbwise {

void SaleEventProvider::loadSaleEvents() {
  std::vector<SaleEvent> loaded;
  try {
    loaded = service_.loadSalesEvents();
  } catch (const StorageError&) {
    // The list stays as it was; saving it now could replace events that were never read.
    lastLoadFailed_ = true;
    throw;
  }
  takeLoadedSaleEvents(std::move(loaded));
}

void SaleEventProvider::takeLoadedSaleEvents(std::vector<SaleEvent> events) {
  lastLoadFailed_ = false;
  events_ = std::move(events);
  notifyListeners();
}

void SaleEventProvider::addSaleEvent(const SaleEvent& event) {
  if (lastLoadFailed_) {
    throw StorageError("the stored sale events could not be read, so they are not saved over");
  }
  events_.push_back(event);
  // A failing save propagates before listeners hear of the new event.
  saveSaleEvents();
  notifyListeners();
}

void SaleEventProvider::saveSaleEvents() { service_.saveSalesEvents(events_); }

}  // namespace crumbwise
