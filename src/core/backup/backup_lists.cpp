/*
 * Reads stored list texts and packaging texts into records, in a strict and a lenient way. The
 * strict functions let one bad record fail the whole text, while the lenient one drops it and
 * keeps the rest.
 */
#include "backup/backup_lists.h"

#include "backup/backup_format.h"
#include "records/cost_catalog_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"

namespace crumbwise {

void readListRecord(std::string_view listKey, const Json& element) {
  if (!element.is_object()) throw RecordError("not a JSON object");
  // The key is compared as text, so it need not be the same pointer as the constant. The record
  // built is discarded: what matters is whether fromJson throws.
  if (listKey == BackupKeys::recipes) {
    Recipe::fromJson(element);
  } else if (listKey == BackupKeys::costCatalogItems) {
    CostCatalogItem::fromJson(element);
  } else if (listKey == BackupKeys::saleEvents) {
    SaleEvent::fromJson(element);
  } else {
    throw RecordError("no list is stored under \"" + std::string(listKey) + "\"");
  }
}

bool storedListTextReads(std::string_view listKey, std::string_view text) {
  // Empty text is not valid JSON, so without this line an empty sale list would count as
  // unreadable. The other two lists get no such exception.
  if (text.empty() && listKey == BackupKeys::saleEvents) return true;
  try {
    const Json parsed = parseJson(text);
    if (!parsed.is_array()) return false;
    for (const Json& element : parsed) readListRecord(listKey, element);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<PackagingItem> readPackagingFileText(std::string_view text) {
  const Json parsed = parseJson(text);
  if (parsed.is_null()) return {};
  if (!parsed.is_array()) throw RecordError(std::string("expected a JSON array, found ") + parsed.type_name());
  std::vector<PackagingItem> items;
  for (const Json& element : parsed) {
    // An exception here also drops the items already gathered. For a number, a good item and a bad
    // item this function throws, while readablePackagingItems returns the good one.
    if (element.is_object()) items.push_back(PackagingItem::fromJson(element));
  }
  return items;
}

std::vector<PackagingItem> readablePackagingItems(std::string_view text) {
  Json parsed;
  try {
    parsed = parseJson(text);
  } catch (const std::exception&) {
    return {};
  }
  if (!parsed.is_array()) return {};
  std::vector<PackagingItem> items;
  for (const Json& element : parsed) {
    if (!element.is_object()) continue;
    try {
      items.push_back(PackagingItem::fromJson(element));
    } catch (const std::exception&) {
      // One damaged item must not cost the others their place in the backup.
    }
  }
  return items;
}

}  // namespace crumbwise
