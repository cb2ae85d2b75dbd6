#include "storage/cost_catalog_service.h"

#include "records/record_json_writer.h"
#include "storage/storage_error.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {
void decode(std::string_view text) { decodeRecordArray<CostCatalogItem>(text); }
}  // namespace

std::vector<CostCatalogItem> CostCatalogService::loadcostCatalogItems() {
  try {
    const auto [text, stamp] = readStampedListText(folder_, kCostCatalogItemsKey);
    if (!text) {
      folder_.noteReadable(kCostCatalogItemsKey, "", stamp);
      return {};
    }
    auto items = decodeRecordArray<CostCatalogItem>(*text);
    folder_.noteReadable(kCostCatalogItemsKey, *text, stamp);
    return items;
  } catch (const StorageError&) {
    throw;  // nothing was read: not an empty list
  } catch (const std::exception& e) {
    diag::log(std::string("Error decoding cost catalog items from the preference store: ") + e.what());
    folder_.noteUnreadable(kCostCatalogItemsKey);
    return {};
  }
}

void CostCatalogService::savecostCatalogItems(const std::vector<CostCatalogItem>& items) {
  const std::string text = writeRecordArray(items);
  preserveUnreadablePreference(folder_, kCostCatalogItemsKey, decode);
  writeStoredListText(folder_, kCostCatalogItemsKey, text);
  diag::log("Cost catalog items saved.");
}

StoredListState CostCatalogService::storedState() {
  return preferenceListState(folder_, kCostCatalogItemsKey, /*emptyIsAbsent=*/false, decode);
}

}  // namespace crumbwise
