#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/ingredient.h"
#include "records/recipe.h"

namespace crumbwise {

// The recipe editor's state as plain values: the screen holds one RecipeEditorForm and replaces
// it through the functions below; validation, the running cost and saving read it.

// The units offered for an ingredient line, in order (a lower-case "l" for litres).
inline constexpr const char* kIngredientUnits[] = {"g", "kg", "oz", "lb", "ml", "l", "tsp", "tbsp", "cup", "each"};

// One sale option as six texts. Only name, itemsPerPackage and price are shown; quantity, unit
// and fromRecipeBatch carry an edited recipe's values through to the saved option.
struct SaleOptionRow {
  std::string name;
  std::string quantity;
  std::string price;
  std::string unit;
  std::string fromRecipeBatch;
  std::string itemsPerPackage;

  bool operator==(const SaleOptionRow&) const = default;
};

// An ingredient line with the text of its "Qty" field. They travel together, so removing a line
// in the middle cannot leave a row showing its neighbour's text.
struct IngredientRow {
  Ingredient line;
  std::string quantityText;
};

struct RecipeEditorForm {
  std::optional<Recipe> original;  // the recipe given to edit or to clone
  bool cloneFlag = false;
  bool editingExisting = false;    // a recipe was given and is not being cloned
  std::string recipeId;            // the given recipe's id when editing, else a new one
  std::string name;
  std::string description;
  std::string yieldText;
  std::string yieldUnit = "Servings";  // not editable on this screen
  std::vector<IngredientRow> ingredients;
  std::vector<SaleOptionRow> saleOptions;

  std::vector<Ingredient> ingredientLines() const;
};

// Whether the baker changed any field of `now` from the form as it opened (`opened`).
bool recipeFormChanged(const RecipeEditorForm& now, const RecipeEditorForm& opened);

// The form as the screen opens: blank (one blank line and one blank sale row) without a recipe,
// else filled from it; a clone gets a new id and " (Copy)" after its name.
RecipeEditorForm startRecipeEditor(const std::optional<Recipe>& recipe, bool cloneFlag);

// A new line: new id, no name, an empty pantry link, quantity 0, "g", "Main".
IngredientRow blankIngredientRow();
SaleOptionRow blankSaleOptionRow();
// The row for a line; its "Qty" text is the quantity as decimal text, empty for 0.
IngredientRow ingredientRowFor(const Ingredient& line);
// The sale option as the editor's six texts.
SaleOptionRow saleOptionRowFor(const SaleProduct& option);

// Choosing a pantry item: the line takes the item's name and id, and its unit goes back to "g".
IngredientRow withPantryItem(const IngredientRow& row, const CostCatalogItem& item);
// Typing in "Qty": the text as typed; the quantity is the text as a number, 0 when it is not one.
IngredientRow withQuantityText(const IngredientRow& row, const std::string& text);
IngredientRow withSection(const IngredientRow& row, const std::string& section);
IngredientRow withUnit(const IngredientRow& row, const std::string& unit);

// The picker's entries: every pantry item, in name order (sortByName).
std::vector<CostCatalogItem> ingredientPickerItems(const std::vector<CostCatalogItem>& pantryItems);
// What the picker shows beside an item's name: its brand and purchase unit ("King Arthur · kg", "g").
std::string pickerItemDetail(const CostCatalogItem& item);
// The pantry item the picker shows for a line (the first with the linked id), or none.
std::optional<CostCatalogItem> selectedPantryItem(const Ingredient& line,
                                                  const std::vector<CostCatalogItem>& pantryItems);
// The section drop-down's value: the line's section when it is one of the four, else "Main".
std::string shownSection(const Ingredient& line);
// The unit drop-down's entries: the ten units, plus the line's own unit at the end when it is
// another one (the line keeps it, and it counts as chosen).
std::vector<std::string> ingredientUnitChoices(const Ingredient& line);

// "Edit Recipe", "Clone Recipe" or "Add New Recipe".
std::string editorTitle(const RecipeEditorForm& form);
// "Update Recipe" when editing, else "Save Recipe".
std::string saveButtonLabel(const RecipeEditorForm& form);

// The yield row's texts, which follow whether the yield unit is servings-like.
struct YieldFieldTexts {
  std::string label;
  std::string hint;
  std::optional<std::string> helpText;
  std::string unitLabel;  // the read-only unit display
  std::string unitText;

  bool operator==(const YieldFieldTexts&) const = default;
};
YieldFieldTexts yieldFieldTexts(const std::string& yieldUnit);

// The editor's fixed texts.
namespace recipe_editor_text {
inline constexpr std::string_view kNameLabel = "Recipe Name";
inline constexpr std::string_view kDescriptionLabel = "Description";
inline constexpr std::string_view kIngredientsHeading = "Ingredients";
inline constexpr std::string_view kAddIngredient = "Add Ingredient";
inline constexpr std::string_view kIngredientLabel = "Ingredient";
inline constexpr std::string_view kSectionLabel = "Section";
inline constexpr std::string_view kQuantityLabel = "Qty";
inline constexpr std::string_view kQuantityHint = "e.g. 500";
inline constexpr std::string_view kUnitLabel = "Unit";
inline constexpr std::string_view kRemoveIngredientTooltip = "Remove";
inline constexpr std::string_view kSaleHeading = "How You Sell This Recipe";
inline constexpr std::string_view kSaleNote = "Add each way you package and sell this recipe (single, 6-pack, etc.)";
inline constexpr std::string_view kAddSaleOption = "Add Another Sale Option";
inline constexpr std::string_view kSaleLabelLabel = "Sale Label";
inline constexpr std::string_view kItemsPerPackageLabel = "Items per Package";
inline constexpr std::string_view kItemsPerPackageHint = "e.g. 6";
inline constexpr std::string_view kPriceLabel = "Price";
inline constexpr std::string_view kPriceHint = "e.g. 5.00";
inline constexpr std::string_view kPricePrefix = "$";
inline constexpr std::string_view kRemoveSaleOptionTooltip = "Remove Sale Product";
}  // namespace recipe_editor_text

}  // namespace crumbwise
