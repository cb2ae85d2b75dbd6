/*
 * Builds a duplicate by filling a default Recipe field by field instead of copying the source
 * whole. A field that is not assigned here therefore keeps its default, and a field added to
 * Recipe reaches duplicates only once it is assigned here too.
 */
#include "recipes/recipe_clone.h"

#include "util/uuid.h"

namespace crumbwise {

Recipe deepCloneRecipe(const Recipe& recipe, const std::string& newName) {
  Recipe clone;
  clone.id = newUuid();
  clone.name = newName;
  clone.description = recipe.description;
  clone.yieldQuantity = recipe.yieldQuantity;
  clone.yieldUnit = recipe.yieldUnit;
  for (const Ingredient& line : recipe.ingredients) {
    clone.ingredients.push_back(
        Ingredient::create(line.name, line.quantity, line.unit, line.costCatalogItemId, std::nullopt, line.section));
  }
  for (const SaleProduct& source : recipe.saleProducts) {
    SaleProduct option;
    // A fresh id keeps the copy's option distinct from the source's, while recipeId takes the
    // clone's id, which must therefore be set before this loop.
    option.id = newUuid();
    option.productName = source.productName;
    option.recipeId = clone.id;
    option.quantity = 0.0;
    option.actualQuantitySold = 0.0;
    option.pricePerUnit = source.pricePerUnit;
    option.unit = source.unit;
    option.fromRecipeBatch = source.fromRecipeBatch;
    option.itemsPerPackage = source.itemsPerPackage;
    option.packagingTypeId = source.packagingTypeId;
    clone.saleProducts.push_back(std::move(option));
  }
  return clone;
}

std::string duplicateRecipeName(const Recipe& recipe) { return recipe.name + " – Copy"; }

}  // namespace crumbwise
