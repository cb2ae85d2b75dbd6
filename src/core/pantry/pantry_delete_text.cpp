/*
 * Words the delete confirmations, first counting the linked recipes for a pantry item so that the
 * message can say what loses its link.
 */
#include "pantry/pantry_delete_text.h"

namespace crumbwise {

int recipesUsingPantryItem(const std::string& itemId, const std::vector<Recipe>& recipes) {
  int count = 0;
  for (const Recipe& recipe : recipes) {
    for (const Ingredient& line : recipe.ingredients) {
      if (line.costCatalogItemId && *line.costCatalogItemId == itemId) {
        ++count;
        // One linked line is enough. Without the break, a recipe naming the item on two lines
        // would count twice.
        break;
      }
    }
  }
  return count;
}

std::string pantryItemDeleteMessage(const CostCatalogItem& item, const std::vector<Recipe>& recipes) {
  const int users = recipesUsingPantryItem(item.id, recipes);
  std::string text = "Delete \"" + item.name + "\"? ";
  if (users == 0) return text + "This cannot be undone.";
  if (users == 1) return text + "It is used by 1 recipe; its lines will show as not linked.";
  return text + "It is used by " + std::to_string(users) + " recipes; their lines will show as not linked.";
}

std::string packagingItemDeleteMessage(const PackagingItem& item) {
  return "Delete \"" + item.name + "\"? This cannot be undone.";
}

}  // namespace crumbwise
