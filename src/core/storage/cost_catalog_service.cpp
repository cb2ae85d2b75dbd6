/*
 * Moves the pantry list between the preference store and memory, and ties price recording to
 * saving. Both saves pass the record-list helpers a callback that works on the transaction it is
 * given, so prices and list are written together. The whole-list save offers all items for price
 * recording, the single-change save at most one.
 */
#include "storage/cost_catalog_service.h"

#include <algorithm>

#include "pricing/price_history.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {
// Returns nothing, so a text that does not decode can be reported only by an exception.
void decode(std::string_view text) { decodeRecordArray<CostCatalogItem>(text); }
}  // namespace

std::vector<CostCatalogItem> CostCatalogService::loadcostCatalogItems() {
  // A store that cannot be read throws: nothing was read, which is not an empty list.
  RecordListRead<CostCatalogItem> read = readStored();
  // An unreadable list is logged and not thrown. A caller that must tell it from an empty list has
  // to ask readStored or storedState.
  if (read.state == StoredListState::Unreadable) {
    diag::log("Error decoding cost catalog items from the preference store: " + read.error);
  }
  return std::move(read.records);
}

RecordListRead<CostCatalogItem> CostCatalogService::readStored() {
  return readRecordList<CostCatalogItem>(folder_, kCostCatalogItemsKey, /*emptyIsAbsent=*/false);
}

void CostCatalogService::savecostCatalogItems(const std::vector<CostCatalogItem>& items) {
  // Taken once, so that the prices recorded by this save share one time.
  const DateTime now = DateTime::now();
  saveRecordList(folder_, kCostCatalogItemsKey, items, decode,
                 [&](PreferenceStore::Transaction& t) { recordPantryPrices(t, items, now); });
  diag::log("Cost catalog items saved.");
}

void CostCatalogService::savecostCatalogItems(const std::vector<CostCatalogItem>& items, const RecordChange& change,
                                              const AlsoWrite& also) {
  const DateTime now = DateTime::now();
  // The changed item's price, as putRecord stores it: the first record with the id.
  std::vector<CostCatalogItem> changed;
  // Stays empty for other kinds of change, and for a put whose id is not in the list; no price is
  // then recorded.
  if (change.kind == RecordChange::Kind::Put) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const CostCatalogItem& c) { return c.id == change.id; });
    if (it != items.end()) changed.push_back(*it);
  }
  saveRecordChange(folder_, kCostCatalogItemsKey, items, change, decode, [&](PreferenceStore::Transaction& t) {
    // The caller's extra writes come before the price, and may be left out altogether.
    if (also) also(t);
    if (!changed.empty()) recordPantryPrices(t, changed, now);
  });
  diag::log("Cost catalog items saved.");
}

}  // namespace crumbwise
