/*
 * Finds one pantry item to act as the starter, by id and then by name, and touches the list only
 * if that item is absent or differs.
 */
#include "home/protected_starter.h"

#include <algorithm>

#include "util/format.h"
#include "util/text_fold.h"

namespace crumbwise {

bool ensureProtectedStarterItem(std::vector<CostCatalogItem>& items) {
  auto found = std::find_if(items.begin(), items.end(), [](const CostCatalogItem& item) { return item.id == kStarterItemId; });
  if (found == items.end()) {
    found = std::find_if(items.begin(), items.end(),
                         [](const CostCatalogItem& item) { return foldCase(trim(item.name)) == "sourdough starter"; });
  }
  if (found == items.end()) {
    items.push_back(defaultStarterItem());
    return true;
  }
  // An item already in the wanted state reports no change, which spares the caller a save on an
  // ordinary load.
  if (found->name == kStarterItemName && found->isProtected) return false;
  CostCatalogItem::Changes changes;
  changes.name = std::string(kStarterItemName);
  changes.isProtected = true;
  *found = found->copyWith(changes);
  return true;
}

}  // namespace crumbwise
