/*
 * Writes a generated data set into a data folder, refusing with an exception before any write if
 * records are found there. Pantry, recipes, events and prices go through the preference store;
 * packaging goes to its own file as JSON text.
 */
#include "generate/synthetic_folder.h"

#include "pricing/price_history.h"
#include "storage/cost_catalog_service.h"
#include "storage/record_list.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "util/json.h"

namespace crumbwise {

void fillEmptyDataFolder(DataFolder& folder, const SyntheticData& data) {
  PreferenceStore& store = folder.preferences();
  // Packaging lives outside the store, so its file is read separately; any one of the four is
  // enough to refuse.
  const bool holdsData = readStoredListValue(store, kRecipesKey) || readStoredListValue(store, kCostCatalogItemsKey) ||
                         readStoredListValue(store, kSaleEventsKey) || folder.files().read(folder.packagingFilePath());
  if (holdsData) {
    throw FolderNotEmptyError("the data folder " + folder.root().string() +
                              " already holds data; generate only fills an empty one");
  }
  // Serialized up front because the call below takes the file's whole text as an argument.
  Json packaging = Json::array();
  for (const PackagingItem& item : data.packaging) packaging.push_back(item.toJson());
  folder.transactWithPackagingFile(
      [&](PreferenceStore::Transaction& t) {
        writeRecordRows(t, kCostCatalogItemsKey, data.pantry);
        writeRecordRows(t, kRecipesKey, data.recipes);
        writeRecordRows(t, kSaleEventsKey, data.events);
        replacePriceHistory(t, data.priceHistory);
      },
      dumpJson(packaging));
}

}  // namespace crumbwise
