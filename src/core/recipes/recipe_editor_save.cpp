/*
 * Turns the editor's form into a finished recipe, or into the reason it cannot be saved.
 * saveRecipeForm runs the field checks first, then the checks on whole rows, then computes the
 * costs, and builds the sale options from them before it assembles the recipe. It returns at the
 * first stage that fails, so the recipe is set only when everything passed. When an existing
 * recipe is edited, sale options are matched to the old ones by label to carry over their ids and
 * sold counts.
 */
#include "recipes/recipe_editor_save.h"

#include <algorithm>

#include "recipes/recipe_units.h"
#include "util/format.h"
#include "util/number_entry.h"
#include "util/uuid.h"

namespace crumbwise {
namespace {

double numberOrZero(const std::string& text) { return parseEnteredNumber(text).value_or(0.0); }

// The edited recipe's first option with exactly this label, unless an earlier row took it already:
// two rows with one label must not share an id (or its sold count).
const SaleProduct* previousOption(const RecipeEditorForm& form, const std::string& label,
                                  std::vector<const SaleProduct*>& taken) {
  // A new or cloned recipe matches nothing, so its options all get new ids and a sold count of 0.
  if (!form.editingExisting || !form.original) return nullptr;
  for (const SaleProduct& option : form.original->saleProducts) {
    if (option.productName != label) continue;
    if (std::find(taken.begin(), taken.end(), &option) != taken.end()) return nullptr;
    // The pointers refer to options inside form.original, which stays unchanged during the save,
    // so comparing addresses tells apart two options even when their labels are equal.
    taken.push_back(&option);
    return &option;
  }
  return nullptr;
}

}  // namespace

RecipeSaveResult saveRecipeForm(const RecipeEditorForm& form, const std::vector<CostCatalogItem>& pantryItems) {
  using namespace recipe_editor_text;
  RecipeSaveResult result;
  result.errors = validateRecipeForm(form, pantryItems);
  if (result.errors.any()) return result;

  if (form.ingredients.empty()) {
    result.message = std::string(kNoIngredients);
    return result;
  }
  for (const IngredientRow& row : form.ingredients) {
    const Ingredient& line = row.line;
    // Written as !(quantity > 0) so that a quantity that is not a number is refused along with 0
    // and negative ones.
    if (line.name.empty() || !(line.quantity > 0) || line.unit.empty() || line.costCatalogItemId.value_or("").empty()) {
      result.message = std::string(kIncompleteIngredients);
      return result;
    }
  }
  if (form.saleOptions.empty()) {
    result.message = std::string(kNoSaleOptions);
    return result;
  }

  const std::vector<Ingredient> lines = form.ingredientLines();
  // Costs are worked out before the sale options are checked because each option needs the cost
  // per serving. A save stopped by an incomplete option therefore still returns the fresh figures.
  result.cost = calculateRecipeCosts(lines, form.yieldText, pantryItems);
  const double costPerServing = result.cost.costPerServing;

  double yieldQuantity = 1.0;
  if (!parseDouble(form.yieldText, yieldQuantity)) yieldQuantity = 1.0;

  std::vector<SaleProduct> options;
  std::vector<const SaleProduct*> taken;
  for (const SaleOptionRow& row : form.saleOptions) {
    const std::string label = trim(row.name);
    const double quantity = numberOrZero(row.quantity);
    const double price = numberOrZero(row.price);
    const int items = parseWholeNumber(row.itemsPerPackage).value_or(0);
    // A price of 0 is allowed, but a package must hold at least one item, since the count
    // multiplies the cost below.
    if (label.empty() || price < 0 || items < 1) {
      result.message = std::string(kIncompleteSaleOptions);
      return result;
    }
    // An option keeps its id and sold count only while its label stays exactly the same.
    const SaleProduct* previous = previousOption(form, label, taken);

    SaleProduct option;
    option.id = previous ? previous->id : newUuid();
    option.productName = label;
    option.recipeId = form.recipeId;
    option.quantity = quantity;
    option.actualQuantitySold = previous ? previous->actualQuantitySold : 0.0;
    option.pricePerUnit = price;
    option.unit = trim(row.unit);
    option.fromRecipeBatch = numberOrZero(row.fromRecipeBatch);
    option.itemsPerPackage = items;
    // With a cost per serving of 0.50, 6 items per package and a quantity of 10, a package costs
    // 3.00 and the prepared quantity 30.00. Without a positive cost the three fields keep their
    // defaults instead of being set to 0.
    if (costPerServing > 0) {
      option.ingredientCostPerPackage = costPerServing * items;
      // No packaging is priced here.
      option.cogsPerPackage = *option.ingredientCostPerPackage + 0.0;
      option.cogsForPrepared = *option.cogsPerPackage * quantity;
    }
    // At a price of 5.00, a quantity of 10 gives a potential 50.00, and 4 already sold give an
    // actual 20.00. The sold count is carried over but the revenue is recomputed, so a changed
    // price also applies to earlier sales.
    option.potentialRevenueGross = quantity * price;
    option.actualRevenueGross = option.actualQuantitySold * price;
    options.push_back(std::move(option));
  }

  // The fields the form does not show come from the given recipe, else take the defaults.
  Recipe recipe = form.original.value_or(Recipe{});
  // Must come after the copy above: for a clone that copy still holds the source recipe's id, and
  // this replaces it with the same id the options received as recipeId.
  recipe.id = form.recipeId;
  recipe.name = trim(form.name);
  recipe.description = trim(form.description);
  recipe.yieldQuantity = yieldQuantity;
  recipe.yieldUnit = canonicalYieldUnitForPersistence(form.yieldUnit);
  recipe.ingredients = lines;
  recipe.saleProducts = std::move(options);
  recipe.totalIngredientCost = result.cost.totalIngredientCost;
  recipe.costPerServing = costPerServing;
  result.recipe = std::move(recipe);
  return result;
}

std::string recipeHolderFallbackMessage(const RecipeEditorForm& form) {
  return form.editingExisting ? "Recipe updated" : "Recipe added";
}

}  // namespace crumbwise
