/*
 * Changes the recipe vector first and calls the listeners afterwards, so a listener that reads
 * recipes() already sees the new list.
 */
#include "providers/recipe_provider.h"

#include <algorithm>

namespace crumbwise {

void RecipeProvider::addRecipe(const Recipe& recipe) {
  recipes_.push_back(recipe);
  notifyListeners();
}

void RecipeProvider::updateRecipe(const Recipe& recipe) {
  auto it = std::find_if(recipes_.begin(), recipes_.end(), [&](const Recipe& r) { return r.id == recipe.id; });
  if (it == recipes_.end()) return;
  *it = recipe;
  notifyListeners();
}

void RecipeProvider::loadRecipes() { notifyListeners(); }

}  // namespace crumbwise
