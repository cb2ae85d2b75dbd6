/*
 * Builds and changes the values behind the recipe editing screen. startRecipeEditor makes the
 * starting form, either blank or filled from a recipe, and the with... functions each take one row
 * and return a changed copy, so the caller has to put that copy back into the form. Numbers live
 * as text in the form, and an ingredient row also carries the parsed quantity next to its text.
 * The remaining functions derive what the screen shows, such as picker entries, drop-down choices
 * and titles, and recipeFormChanged compares the current form with the one first opened.
 */
#include "recipes/recipe_editor_form.h"

#include <algorithm>

#include "recipes/name_order.h"
#include "recipes/recipe_units.h"
#include "util/format.h"
#include "util/number_entry.h"
#include "util/uuid.h"

namespace crumbwise {

// Copies the lines in row order without their quantity texts; saveRecipeForm both costs this list
// and stores it in the recipe.
std::vector<Ingredient> RecipeEditorForm::ingredientLines() const {
  std::vector<Ingredient> lines;
  lines.reserve(ingredients.size());
  for (const IngredientRow& row : ingredients) lines.push_back(row.line);
  return lines;
}

IngredientRow blankIngredientRow() {
  return ingredientRowFor(Ingredient::create("", 0.0, "g", std::string(), std::nullopt, "Main"));
}

SaleOptionRow blankSaleOptionRow() { return SaleOptionRow{}; }

IngredientRow ingredientRowFor(const Ingredient& line) {
  return IngredientRow{line, line.quantity == 0 ? std::string() : formatShortest(line.quantity)};
}

// Turns the numbers into text that saveRecipeForm parses back. The values the screen does not show
// must be filled here too, or saving an edited recipe would reset them to 0 or blank.
SaleOptionRow saleOptionRowFor(const SaleProduct& option) {
  return SaleOptionRow{option.productName,
                       formatShortest(option.quantity),
                       formatFixed(option.pricePerUnit, 2),
                       option.unit,
                       formatShortest(option.fromRecipeBatch),
                       std::to_string(option.itemsPerPackage)};
}

RecipeEditorForm startRecipeEditor(const std::optional<Recipe>& recipe, bool cloneFlag) {
  RecipeEditorForm form;
  form.original = recipe;
  form.cloneFlag = cloneFlag;
  form.editingExisting = recipe.has_value() && !cloneFlag;
  // editingExisting is only true when a recipe was given, so reading its id here cannot touch an
  // empty optional. A clone takes the other branch and gets a new id, which keeps it from
  // replacing the recipe it was copied from.
  form.recipeId = form.editingExisting ? recipe->id : newUuid();
  if (!recipe) {
    form.ingredients.push_back(blankIngredientRow());
    form.saleOptions.push_back(blankSaleOptionRow());
    return form;
  }
  form.name = cloneFlag ? recipe->name + " (Copy)" : recipe->name;
  form.description = recipe->description;
  form.yieldText = formatShortest(recipe->yieldQuantity);
  form.yieldUnit = canonicalYieldUnitForPersistence(recipe->yieldUnit);
  // Lines keep their ids, also here when cloning; the list's duplicate gives new ones beforehand.
  for (const Ingredient& line : recipe->ingredients) form.ingredients.push_back(ingredientRowFor(line));
  // No blank row is added here: a recipe without sale options opens with none, and saveRecipeForm
  // then asks for at least one.
  for (const SaleProduct& option : recipe->saleProducts) form.saleOptions.push_back(saleOptionRowFor(option));
  return form;
}

// Name and link change together, because the save needs both and the picker finds its entry by the
// link alone. The quantity, its text, the section and the line's id stay as they were.
IngredientRow withPantryItem(const IngredientRow& row, const CostCatalogItem& item) {
  IngredientRow changed = row;
  changed.line.name = item.name;
  changed.line.costCatalogItemId = item.id;
  changed.line.unit = "g";
  return changed;
}

// Keeps the text apart from the number, so typing is never reformatted and
// validateIngredientQuantity can judge exactly what was entered.
IngredientRow withQuantityText(const IngredientRow& row, const std::string& text) {
  IngredientRow changed = row;
  changed.quantityText = text;
  // Too large to compute with counts as 0 in the running cost; the field refuses it on save.
  changed.line.quantity = parseEnteredNumber(text).value_or(0.0);
  return changed;
}

IngredientRow withSection(const IngredientRow& row, const std::string& section) {
  IngredientRow changed = row;
  changed.line.section = section;
  return changed;
}

IngredientRow withUnit(const IngredientRow& row, const std::string& unit) {
  IngredientRow changed = row;
  changed.line.unit = unit;
  return changed;
}

std::vector<CostCatalogItem> ingredientPickerItems(const std::vector<CostCatalogItem>& pantryItems) {
  std::vector<CostCatalogItem> items = pantryItems;
  sortByName(items);
  return items;
}

// The yield unit is left out because the screen cannot edit it. The row counts are compared first,
// which lets the loop below index both lists with the same i.
bool recipeFormChanged(const RecipeEditorForm& now, const RecipeEditorForm& opened) {
  if (now.name != opened.name || now.description != opened.description || now.yieldText != opened.yieldText ||
      now.saleOptions != opened.saleOptions || now.ingredients.size() != opened.ingredients.size()) {
    return true;
  }
  for (std::size_t i = 0; i < now.ingredients.size(); ++i) {
    const IngredientRow& a = now.ingredients[i];
    const IngredientRow& b = opened.ingredients[i];
    // The text is compared as well as the line, since different texts can give the same number:
    // "5" changed to "5.0" leaves the quantity alone, and an unreadable entry gives 0 just like an
    // empty field.
    if (a.quantityText != b.quantityText || a.line.toJson() != b.line.toJson()) return true;
  }
  return false;
}

std::string pickerItemDetail(const CostCatalogItem& item) {
  // Trimming makes a brand of only spaces count as no brand, so the detail does not start with a
  // stray separator.
  const std::string brand = trim(item.brandName.value_or(""));
  if (brand.empty()) return item.purchaseUnit;
  return item.purchaseUnit.empty() ? brand : brand + " \u00b7 " + item.purchaseUnit;
}

std::optional<CostCatalogItem> selectedPantryItem(const Ingredient& line,
                                                  const std::vector<CostCatalogItem>& pantryItems) {
  const std::string link = line.costCatalogItemId.value_or("");
  for (const CostCatalogItem& item : pantryItems) {
    if (item.id == link) return item;
  }
  return std::nullopt;
}

std::string shownSection(const Ingredient& line) {
  for (const char* section : kIngredientSections) {
    if (line.section == section) return section;
  }
  return "Main";
}

// A line with the unit "pinch" gets eleven entries with "pinch" last, so the drop-down can still
// show its value. An empty unit adds nothing and is left for validateIngredientUnit to report.
std::vector<std::string> ingredientUnitChoices(const Ingredient& line) {
  std::vector<std::string> units(std::begin(kIngredientUnits), std::end(kIngredientUnits));
  if (!line.unit.empty() && std::find(units.begin(), units.end(), line.unit) == units.end()) {
    units.push_back(line.unit);
  }
  return units;
}

std::string editorTitle(const RecipeEditorForm& form) {
  if (form.editingExisting) return "Edit Recipe";
  return form.cloneFlag ? "Clone Recipe" : "Add New Recipe";
}

std::string saveButtonLabel(const RecipeEditorForm& form) {
  return form.editingExisting ? "Update Recipe" : "Save Recipe";
}

// Any servings-like spelling is displayed as "Servings", while another unit is displayed as it
// stands and has no help text. Only the display changes here, not the form's unit.
YieldFieldTexts yieldFieldTexts(const std::string& yieldUnit) {
  if (isServingsLikeUnit(yieldUnit)) {
    return {"Number of servings (full recipe)", "e.g. 12", "How many portions one full batch makes.", "Measured as",
            "Servings"};
  }
  return {"Yield quantity", "e.g. 500", std::nullopt, "Yield unit", yieldUnit};
}

}  // namespace crumbwise
