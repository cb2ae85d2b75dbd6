#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/recipe.h"
#include "recipes/recipe_editor_form.h"
#include "recipes/recipe_form_validation.h"
#include "recipes/recipe_running_cost.h"

namespace crumbwise {

// What pressing the save button gives. The first failing check stops the save:
// - field messages (`errors.any()`): shown under the fields, nothing else is shown;
// - a row-level `message`, shown at the foot of the screen for 4 seconds;
// - otherwise the finished `recipe`, to hand to the recipe holder and return to the opener.
struct RecipeSaveResult {
  RecipeFormErrors errors;
  std::optional<std::string> message;
  std::optional<Recipe> recipe;
  RunningCost cost;  // the running figures, recomputed when the checks reached that step
};

RecipeSaveResult saveRecipeForm(const RecipeEditorForm& form, const std::vector<CostCatalogItem>& pantryItems);

// Shown when the recipe holder failed and the opener's callback took the recipe instead:
// "Recipe updated" when editing, else "Recipe added".
std::string recipeHolderFallbackMessage(const RecipeEditorForm& form);

namespace recipe_editor_text {
inline constexpr std::string_view kNoIngredients = "Please add at least one ingredient.";
inline constexpr std::string_view kIncompleteIngredients = "Please fill all ingredient fields correctly.";
inline constexpr std::string_view kNoSaleOptions = "Please add at least one sale product.";
inline constexpr std::string_view kIncompleteSaleOptions =
    "Please fill all sale product fields correctly (Name, Price, Items per Package).";
}  // namespace recipe_editor_text

}  // namespace crumbwise
