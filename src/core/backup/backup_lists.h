#pragma once
#include <string_view>
#include <vector>

#include "records/packaging_item.h"
#include "util/json.h"

namespace crumbwise {

// Reads one element of the stored list `listKey` ("recipes", "costCatalogItems" or "saleEvents") by
// the record rules of that list. Throws RecordError when it is not an object or does not read.
void readListRecord(std::string_view listKey, const Json& element);

// Whether `text`, stored under `listKey`, loads as that list's records: a JSON array of records
// that read. An empty text counts as no sale events.
bool storedListTextReads(std::string_view listKey, std::string_view text);

// The items of a packaging file's text as the packaging load reads them: null gives none, elements
// that are not objects are skipped. Throws when the load would give up (bad JSON, not an array, an
// item that does not read).
std::vector<PackagingItem> readPackagingFileText(std::string_view text);

// Every item of a packaging file's text that reads: elements that are not objects, or that do not
// read, are skipped; text that is not a JSON array gives none.
std::vector<PackagingItem> readablePackagingItems(std::string_view text);

}  // namespace crumbwise
