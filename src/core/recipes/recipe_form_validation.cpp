/*
 * Checks the editor's fields and produces the messages shown under them. Each small validator
 * returns a message, or nothing when the value is acceptable, and validateRecipeForm runs them
 * all, giving one error entry per row in the same order as the form's rows. saveRecipeForm stops
 * when any message is present. While the form is being corrected, stillShownErrors repeats the
 * whole check but lets through only fields that already had a message, so messages can go away or
 * change but no new field is marked.
 */
#include "recipes/recipe_form_validation.h"

#include <limits>

#include "util/format.h"
#include "util/number_entry.h"

namespace crumbwise {
namespace {
const std::string kRequired = "Required";
}  // namespace

// Parses into a wider type first so that the range can be tested before narrowing. 3000000000 fits
// a long long but not a 32-bit int, and so gives no value.
std::optional<int> parseWholeNumber(const std::string& text) {
  long long value = 0;
  if (!parseInt(text, value)) return std::nullopt;
  // itemsPerPackage is stored as an int; a larger number would wrap into a wrong package size.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<std::string> validateRecipeName(const std::string& text) {
  if (trim(text).empty()) return "Please enter a recipe name";
  return std::nullopt;
}

std::optional<std::string> validateYield(const std::string& text) {
  // Tested first so that an oversized number gets its own message rather than the general one
  // below.
  if (auto tooLarge = numberTooLargeMessage(text)) return tooLarge;
  double value = 0.0;
  if (!parseDouble(text, value)) return "Enter a number";
  return std::nullopt;
}

// The link must lead to an item in the current pantry list; a name left on the line is not enough,
// so a line whose item is gone from that list has to be chosen again.
std::optional<std::string> validateIngredientChoice(const Ingredient& line,
                                                    const std::vector<CostCatalogItem>& pantryItems) {
  if (!selectedPantryItem(line, pantryItems)) return "Choose an ingredient";
  return std::nullopt;
}

std::optional<std::string> validateIngredientQuantity(const std::string& text) {
  if (auto tooLarge = numberTooLargeMessage(text)) return tooLarge;
  double value = 0.0;
  // The negated comparison refuses 0, negative numbers and a value that is not a number in one
  // test.
  if (!parseDouble(text, value) || !(value > 0)) return "Enter qty";
  return std::nullopt;
}

std::optional<std::string> validateIngredientUnit(const Ingredient& line) {
  if (line.unit.empty()) return "Select unit";
  return std::nullopt;
}

std::optional<std::string> validateSaleLabel(const std::string& text) {
  if (trim(text).empty()) return kRequired;
  return std::nullopt;
}

std::optional<std::string> validateItemsPerPackage(const std::string& text) {
  const std::optional<int> items = parseWholeNumber(text);
  // Both "0" and text that gives no int end here, so a saved package always holds at least one
  // item.
  if (!items || *items < 1) return kRequired;
  return std::nullopt;
}

std::optional<std::string> validateSalePrice(const std::string& text) {
  if (auto tooLarge = numberTooLargeMessage(text)) return tooLarge;
  double value = 0.0;
  // 0 is accepted, so an option can be given away; a negative price is refused with the same
  // message as an empty one.
  if (!parseDouble(text, value) || value < 0) return kRequired;
  return std::nullopt;
}

// Must look at every message field of every row: a field left out here would show its message and
// still let the save go ahead.
bool RecipeFormErrors::any() const {
  if (name || yield) return true;
  for (const auto& row : ingredients) {
    if (row.ingredient || row.quantity || row.unit) return true;
  }
  for (const auto& row : saleOptions) {
    if (row.name || row.itemsPerPackage || row.price) return true;
  }
  return false;
}

RecipeFormErrors validateRecipeForm(const RecipeEditorForm& form, const std::vector<CostCatalogItem>& pantryItems) {
  RecipeFormErrors errors;
  errors.name = validateRecipeName(form.name);
  errors.yield = validateYield(form.yieldText);
  for (const IngredientRow& row : form.ingredients) {
    // The braces fill the entry by position, so the validators have to stay in the order of its
    // fields: ingredient, quantity, unit.
    errors.ingredients.push_back({validateIngredientChoice(row.line, pantryItems),
                                  validateIngredientQuantity(row.quantityText), validateIngredientUnit(row.line)});
  }
  for (const SaleOptionRow& row : form.saleOptions) {
    errors.saleOptions.push_back(
        {validateSaleLabel(row.name), validateItemsPerPackage(row.itemsPerPackage), validateSalePrice(row.price)});
  }
  return errors;
}

}  // namespace crumbwise

namespace crumbwise {
namespace {

// Returns the current message, not the one shown before, because the reason can change: a price
// first refused as "Required" may now be too large.
std::optional<std::string> keep(const std::optional<std::string>& shown, const std::optional<std::string>& now) {
  return shown && now ? now : std::nullopt;
}

}  // namespace

RecipeFormErrors stillShownErrors(const RecipeFormErrors& shown, const RecipeEditorForm& form,
                                  const std::vector<CostCatalogItem>& pantryItems) {
  const RecipeFormErrors now = validateRecipeForm(form, pantryItems);
  RecipeFormErrors out;
  out.name = keep(shown.name, now.name);
  out.yield = keep(shown.yield, now.yield);
  // Sized to the form's present rows, so the result can be indexed by row even after rows were
  // added or removed.
  out.ingredients.resize(now.ingredients.size());
  // Stops at the shorter list. With two rows in shown and three in the form, the third keeps an
  // empty entry, so a freshly added row is not marked before it has been filled in.
  for (std::size_t i = 0; i < now.ingredients.size() && i < shown.ingredients.size(); ++i) {
    out.ingredients[i] = {keep(shown.ingredients[i].ingredient, now.ingredients[i].ingredient),
                          keep(shown.ingredients[i].quantity, now.ingredients[i].quantity),
                          keep(shown.ingredients[i].unit, now.ingredients[i].unit)};
  }
  out.saleOptions.resize(now.saleOptions.size());
  for (std::size_t i = 0; i < now.saleOptions.size() && i < shown.saleOptions.size(); ++i) {
    out.saleOptions[i] = {keep(shown.saleOptions[i].name, now.saleOptions[i].name),
                          keep(shown.saleOptions[i].itemsPerPackage, now.saleOptions[i].itemsPerPackage),
                          keep(shown.saleOptions[i].price, now.saleOptions[i].price)};
  }
  return out;
}

}  // namespace crumbwise
