#include "providers/sale_event_provider.h"

#include "storage/storage_error.h"

namespace crumbwise {

std::vector<SaleEvent> SaleEventProvider::saleEvents() const { return service_.loadSalesEvents(); }

void SaleEventProvider::loadSaleEvents() {
  try {
    service_.checkReadable();
  } catch (const StorageError&) {
    // Adding now could replace events that were never read.
    lastLoadFailed_ = true;
    throw;
  }
  takeLoadResult(true);
}

void SaleEventProvider::takeLoadResult(bool ok) {
  if (!ok) {
    lastLoadFailed_ = true;
    return;
  }
  lastLoadFailed_ = false;
  notifyListeners();
}

void SaleEventProvider::addSaleEvent(const SaleEvent& event) {
  if (lastLoadFailed_) {
    throw StorageError("the stored sale events could not be read, so they are not saved over");
  }
  // A failing save propagates before listeners hear of the new event.
  service_.appendSaleEvent(event);
  notifyListeners();
}

}  // namespace crumbwise
