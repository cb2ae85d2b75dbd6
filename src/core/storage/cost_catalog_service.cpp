#include "storage/cost_catalog_service.h"

#include "util/diagnostics.h"

namespace crumbwise {
namespace {
void decode(std::string_view text) { decodeRecordArray<CostCatalogItem>(text); }
}  // namespace

std::vector<CostCatalogItem> CostCatalogService::loadcostCatalogItems() {
  // A store that cannot be read throws: nothing was read, which is not an empty list.
  RecordListRead<CostCatalogItem> read = readStored();
  if (read.state == StoredListState::Unreadable) {
    diag::log("Error decoding cost catalog items from the preference store: " + read.error);
  }
  return std::move(read.records);
}

RecordListRead<CostCatalogItem> CostCatalogService::readStored() {
  return readRecordList<CostCatalogItem>(folder_, kCostCatalogItemsKey, /*emptyIsAbsent=*/false);
}

void CostCatalogService::savecostCatalogItems(const std::vector<CostCatalogItem>& items) {
  saveRecordList(folder_, kCostCatalogItemsKey, items, decode);
  diag::log("Cost catalog items saved.");
}

void CostCatalogService::savecostCatalogItems(const std::vector<CostCatalogItem>& items, const RecordChange& change,
                                              const AlsoWrite& also) {
  saveRecordChange(folder_, kCostCatalogItemsKey, items, change, decode, also);
  diag::log("Cost catalog items saved.");
}

}  // namespace crumbwise
