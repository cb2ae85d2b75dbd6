#pragma once
#include <vector>

#include "providers/listenable.h"
#include "records/recipe.h"

namespace crumbwise {

// An in-memory recipe list; nothing stores or reads it back.
class RecipeProvider : public Listenable {
 public:
  const std::vector<Recipe>& recipes() const { return recipes_; }
  void addRecipe(const Recipe& recipe);
  // Replaces the entry with the same id; nothing (and no notification) when there is none.
  void updateRecipe(const Recipe& recipe);
  // Notifies listeners only.
  void loadRecipes();

 private:
  std::vector<Recipe> recipes_;
};

}  // namespace crumbwise
