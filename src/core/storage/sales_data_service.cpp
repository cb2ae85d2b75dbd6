#include "storage/sales_data_service.h"

#include "storage/storage_error.h"

namespace crumbwise {
namespace {
// Strict: a value that is not an array counts as unreadable here, so a save keeps a copy of it.
void decode(std::string_view text) { decodeRecordArray<SaleEvent>(text); }
}  // namespace

std::vector<SaleEvent> SalesDataService::loadSalesEvents() {
  // Every failure to read what is stored gives an empty list without a message; a store that
  // cannot be reached at all is an error instead.
  return std::move(readStored().records);
}

RecordListRead<SaleEvent> SalesDataService::readStored() {
  return readRecordList<SaleEvent>(*folder_, kSaleEventsKey, /*emptyIsAbsent=*/true);
}

void SalesDataService::saveSalesEvents(const std::vector<SaleEvent>& events) {
  saveRecordList(*folder_, kSaleEventsKey, events, decode);
}

void SalesDataService::saveSalesEvents(const std::vector<SaleEvent>& events, const RecordChange& change,
                                       const AlsoWrite& also) {
  saveRecordChange(*folder_, kSaleEventsKey, events, change, decode, also);
}

void SalesDataService::appendSaleEvent(const SaleEvent& event) {
  appendRecordToList(*folder_, kSaleEventsKey, event, /*emptyIsAbsent=*/true, decode);
}

void SalesDataService::checkReadable() {
  try {
    PreferenceStore& store = folder_->preferences();
    store.kindOf(kSaleEventsKey);
    store.readRecords(kSaleEventsKey, [](std::string_view) {});
  } catch (const StorageError&) {
    folder_->noteLoadFailed(kSaleEventsKey);
    throw;
  }
}

}  // namespace crumbwise
