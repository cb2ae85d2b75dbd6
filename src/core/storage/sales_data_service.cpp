#include "storage/sales_data_service.h"

namespace crumbwise {
namespace {
// Strict: a value that is not an array counts as unreadable here, so a save keeps a copy of it.
void decode(std::string_view text) { decodeRecordArray<SaleEvent>(text); }
}  // namespace

std::vector<SaleEvent> SalesDataService::loadSalesEvents() {
  // Every failure on this path gives an empty list without a message.
  try {
    const auto text = folder_.preferences().getString(kSaleEventsKey);
    if (!text || text->empty()) return {};
    const Json parsed = parseJson(*text);
    if (!parsed.is_array()) return {};
    std::vector<SaleEvent> events;
    events.reserve(parsed.size());
    for (const auto& element : parsed) {
      if (!element.is_object()) return {};
      events.push_back(SaleEvent::fromJson(element));
    }
    folder_.noteReadable(kSaleEventsKey, *text);
    return events;
  } catch (const std::exception&) {
    return {};
  }
}

void SalesDataService::saveSalesEvents(const std::vector<SaleEvent>& events) {
  Json array = Json::array();
  for (const auto& event : events) array.push_back(event.toJson());
  const std::string text = dumpJson(array);
  preserveUnreadablePreference(folder_, kSaleEventsKey, decode);
  folder_.preferences().setString(kSaleEventsKey, text);
}

StoredListState SalesDataService::storedState() {
  return preferenceListState(folder_, kSaleEventsKey, /*emptyIsAbsent=*/true, decode);
}

}  // namespace crumbwise
