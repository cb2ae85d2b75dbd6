#pragma once
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"

namespace crumbwise {

// How many recipes have a line linked to the item.
int recipesUsingPantryItem(const std::string& itemId, const std::vector<Recipe>& recipes);

// The delete confirmation names what goes and what it leaves behind:
// "Delete "Butter"? It is used by 2 recipes; their lines will show as not linked." or
// "Delete "Butter"? This cannot be undone."
std::string pantryItemDeleteMessage(const CostCatalogItem& item, const std::vector<Recipe>& recipes);
// "Delete "Cookie Box"? This cannot be undone."
std::string packagingItemDeleteMessage(const PackagingItem& item);

}  // namespace crumbwise
