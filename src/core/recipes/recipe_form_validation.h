#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/ingredient.h"
#include "recipes/recipe_editor_form.h"

namespace crumbwise {

// The editor's field messages, shown under their fields when the save button is pressed. Each
// check returns the message, or none when the field is fine.
std::optional<std::string> validateRecipeName(const std::string& text);        // "Please enter a recipe name"
std::optional<std::string> validateYield(const std::string& text);             // "Enter a number"
std::optional<std::string> validateIngredientChoice(const Ingredient& line,    // "Choose an ingredient"
                                                    const std::vector<CostCatalogItem>& pantryItems);
std::optional<std::string> validateIngredientQuantity(const std::string& text);  // "Enter qty"
std::optional<std::string> validateIngredientUnit(const Ingredient& line);       // "Select unit"
std::optional<std::string> validateSaleLabel(const std::string& text);           // "Required"
std::optional<std::string> validateItemsPerPackage(const std::string& text);     // "Required"
std::optional<std::string> validateSalePrice(const std::string& text);           // "Required"

// A whole number typed by the user that fits a record's integer field, or none.
std::optional<int> parseWholeNumber(const std::string& text);

struct IngredientRowErrors {
  std::optional<std::string> ingredient;
  std::optional<std::string> quantity;
  std::optional<std::string> unit;

  bool operator==(const IngredientRowErrors&) const = default;
};

struct SaleOptionRowErrors {
  std::optional<std::string> name;
  std::optional<std::string> itemsPerPackage;
  std::optional<std::string> price;

  bool operator==(const SaleOptionRowErrors&) const = default;
};

// Every field message of the form; the row vectors run parallel to the form's rows.
struct RecipeFormErrors {
  std::optional<std::string> name;
  std::optional<std::string> yield;
  std::vector<IngredientRowErrors> ingredients;
  std::vector<SaleOptionRowErrors> saleOptions;

  bool any() const;
};

RecipeFormErrors validateRecipeForm(const RecipeEditorForm& form, const std::vector<CostCatalogItem>& pantryItems);

// The messages shown after a save attempt, as the baker goes on typing: a field that has become
// valid loses its message at once, one still wrong keeps it (in its current words), and a field
// without a message gets none until the next save attempt.
RecipeFormErrors stillShownErrors(const RecipeFormErrors& shown, const RecipeEditorForm& form,
                                  const std::vector<CostCatalogItem>& pantryItems);

}  // namespace crumbwise
