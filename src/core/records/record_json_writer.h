#pragma once
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"

namespace crumbwise {

// The stored text of a list: byte for byte dumpJson of the array of the records' toJson objects,
// written straight into one string, so saving a long list builds no Json tree.
std::string writeRecordArray(const std::vector<Recipe>& recipes);
std::string writeRecordArray(const std::vector<CostCatalogItem>& items);
std::string writeRecordArray(const std::vector<SaleEvent>& events);
std::string writeRecordArray(const std::vector<PackagingItem>& items);

// One record's text, as it appears in its list's text, written into `text` (replacing what it held;
// its room is reused from record to record).
void writeRecordJson(const Recipe& recipe, std::string& text);
void writeRecordJson(const CostCatalogItem& item, std::string& text);
void writeRecordJson(const SaleEvent& event, std::string& text);

}  // namespace crumbwise
