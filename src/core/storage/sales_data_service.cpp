#include "storage/sales_data_service.h"

#include "records/record_json_writer.h"
#include "storage/storage_error.h"

namespace crumbwise {
namespace {
// Strict: a value that is not an array counts as unreadable here, so a save keeps a copy of it.
void decode(std::string_view text) { decodeRecordArray<SaleEvent>(text); }
}  // namespace

std::vector<SaleEvent> SalesDataService::loadSalesEvents() {
  // Every failure to read what is stored gives an empty list without a message; a store that
  // cannot be reached at all is an error instead.
  try {
    const auto [text, stamp] = readStampedListText(folder_, kSaleEventsKey);
    if (!text || text->empty()) {
      folder_.noteReadable(kSaleEventsKey, text ? *text : std::string(), stamp);
      return {};
    }
    // Not an array, an element that is not an object or an unreadable event: all throw here.
    auto events = decodeRecordArray<SaleEvent>(*text);
    folder_.noteReadable(kSaleEventsKey, *text, stamp);
    return events;
  } catch (const StorageError&) {
    throw;
  } catch (const std::exception&) {
    folder_.noteUnreadable(kSaleEventsKey);
    return {};
  }
}

void SalesDataService::saveSalesEvents(const std::vector<SaleEvent>& events) {
  const std::string text = writeRecordArray(events);
  preserveUnreadablePreference(folder_, kSaleEventsKey, decode);
  writeStoredListText(folder_, kSaleEventsKey, text);
}

StoredListState SalesDataService::storedState() {
  return preferenceListState(folder_, kSaleEventsKey, /*emptyIsAbsent=*/true, decode);
}

}  // namespace crumbwise
