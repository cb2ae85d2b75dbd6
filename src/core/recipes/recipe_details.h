#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "costing/recipe_cost_calculator.h"
#include "records/cost_catalog_item.h"
#include "records/recipe.h"

namespace crumbwise {

// Everything the recipe details page shows, costed against the current pantry by
// RecipeCostCalculator. Figures are unrounded; the texts carry the rounding the page shows.

// How an amount is coloured: dark green when zero or more, dark red below zero.
enum class AmountRole { Profit, Loss };
// How a line's pantry note is coloured: grey when linked, light red otherwise.
enum class LinkNoteRole { Linked, NotLinked };

struct IngredientDetailRow {
  std::string id;
  std::string name;
  double cost = 0.0;
  bool linked = false;        // a pantry item with an id, a price per unit, a quantity and a unit
  std::string amountText;     // "500.0 g Flour"
  std::string linkNote;       // " (Linked to Pantry: Flour - $0.0020/g)" or the not-linked note
  LinkNoteRole linkNoteRole = LinkNoteRole::NotLinked;
  std::string costText;       // "$0.45", or "N/A" when the cost is not above zero
  bool priced = true;         // false: the cost leaves this line out (marked "not priced")
  std::optional<std::string> pantryItemId = std::nullopt;  // the linked item, when it exists
};

struct IngredientDetailSection {
  std::string section;
  std::vector<IngredientDetailRow> rows;  // in name order (sortByName)
  double subtotal = 0.0;
  std::string subtotalText;  // "Total (1 ingredient) $0.45"
};

struct ProfitEstimate {
  std::string saleOptionId;
  std::string productName;
  double profitPerBatch = 0.0;
  double profitPerUnit = 0.0;
  std::string heading;       // "Six-pack ($5.00 per unit)"
  std::string usageText;     // "This product uses 6 of Servings per unit."
  std::string batchText;     // "$-2.00"
  std::string unitText;
  AmountRole batchRole = AmountRole::Profit;
  AmountRole unitRole = AmountRole::Profit;
};

struct RecipeDetails {
  std::string yieldText;  // "12.0 Servings", shown after "Yield: "
  std::vector<IngredientDetailSection> sections;  // fixed order, empty sections left out
  double total = 0.0;
  std::string totalText;  // "$12.00"
  std::vector<UnpricedLine> unpriced;  // lines the total leaves out, in recipe order
  std::string unpricedNote;            // empty when nothing is left out
  std::vector<ProfitEstimate> profitEstimates;  // one per sale option, in the recipe's order
  std::vector<std::string> instructions;        // "1. Mix the dough"
};

RecipeDetails buildRecipeDetails(const Recipe& recipe, const std::vector<CostCatalogItem>& pantryItems);

// "12.0 Servings": the yield in shortest decimal form with a fraction, a blank and the unit.
std::string recipeYieldText(const Recipe& recipe);
// The section a line is listed under: its section trimmed when one of the four, else "Main".
std::string detailSectionOf(const Ingredient& line);
// The console line written each time the page is built.
std::string saleProductsDiagnosticLine(const Recipe& recipe);
// "Are you sure you want to delete "Name"?"
std::string deleteRecipeConfirmationText(const Recipe& recipe);

namespace recipe_details_text {
inline constexpr std::string_view kYieldPrefix = "Yield: ";
inline constexpr std::string_view kIngredientsHeading = "Ingredients:";
inline constexpr std::string_view kTotalLabel = "Total Ingredient Cost:";
inline constexpr std::string_view kProfitHeading = "Profit Estimates:";
inline constexpr std::string_view kBatchProfitLabel = "Est. Profit per Recipe Batch:";
inline constexpr std::string_view kUnitProfitLabel = "Est. Profit per Unit Sold:";
inline constexpr std::string_view kInstructionsHeading = "Instructions:";
inline constexpr std::string_view kNotLinkedNote = " (Not linked or missing cost/quantity data)";
inline constexpr std::string_view kNoCost = "N/A";
inline constexpr std::string_view kDeleteTitle = "Delete Recipe";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kDelete = "Delete";
}  // namespace recipe_details_text

}  // namespace crumbwise
