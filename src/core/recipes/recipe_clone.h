#pragma once
#include <string>

#include "records/recipe.h"

namespace crumbwise {

// A copy of the recipe under a new id and the given name, with new ids for every line and sale
// option. Sale options point at the copy and carry no quantities, costs or revenues; the fields the
// editor does not show and the stored cost figures start from their defaults.
Recipe deepCloneRecipe(const Recipe& recipe, const std::string& newName);

// The name a duplicate starts with: the source name, " – Copy" (with an en dash).
std::string duplicateRecipeName(const Recipe& recipe);

}  // namespace crumbwise
