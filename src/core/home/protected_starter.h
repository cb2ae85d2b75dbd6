#pragma once
#include <vector>

#include "records/cost_catalog_item.h"

namespace crumbwise {

// Makes sure the pantry holds the protected starter item: the item with the starter id, else the
// first one named "sourdough starter" (blanks and case aside), is named "Sourdough Starter" and
// protected, keeping its own id; without either, the default starter item is appended. Returns
// whether the list changed and so must be saved.
bool ensureProtectedStarterItem(std::vector<CostCatalogItem>& items);

}  // namespace crumbwise
