/*
 * Assembles the figures and texts of the recipe details page. The ingredients are costed once;
 * those per-line costs feed the section rows and subtotals, and the resulting total feeds the
 * profit estimate of each sale option. The helpers at the top each build one row or estimate, and
 * buildRecipeDetails joins them in page order.
 */
#include "recipes/recipe_details.h"

#include <algorithm>

#include "costing/recipe_cost_calculator.h"
#include "costing/unpriced_note.h"
#include "recipes/name_order.h"
#include "util/finite_figures.h"
#include "util/format.h"

namespace crumbwise {
namespace {

// Returns the first item whose id equals the link, or null. A missing link is searched as empty
// text and can match an item with an empty id, which is why detailRow also checks that the id is
// not empty.
const CostCatalogItem* linkedItem(const Ingredient& line, const std::vector<CostCatalogItem>& pantryItems) {
  const std::string link = line.costCatalogItemId.value_or("");
  for (const CostCatalogItem& item : pantryItems) {
    if (item.id == link) return &item;
  }
  return nullptr;
}

IngredientDetailRow detailRow(const Ingredient& line, const IngredientPrice& price,
                              const std::vector<CostCatalogItem>& pantryItems) {
  IngredientDetailRow row;
  const double cost = price.cost;
  row.id = line.id;
  row.name = line.name;
  row.cost = cost;
  row.priced = price.priced;
  // Linked and costed are worked out apart: a linked line whose unit cannot be converted shows
  // the pantry note and "N/A" together.
  const CostCatalogItem* item = linkedItem(line, pantryItems);
  if (item) row.pantryItemId = item->id;
  row.linked = item && !item->id.empty() && item->costPerUnit > 0 && item->quantity > 0 && !item->unit.empty();
  row.amountText = formatShortest(line.quantity) + " " + line.unit + " " + line.name;
  if (row.linked) {
    row.linkNote = " (Linked to Pantry: " + item->name + " - $" + formatFixed(item->costPerUnit, 4) + "/" +
                   item->unit + ")";
    row.linkNoteRole = LinkNoteRole::Linked;
  } else {
    row.linkNote = std::string(recipe_details_text::kNotLinkedNote);
    row.linkNoteRole = LinkNoteRole::NotLinked;
  }
  // Only the text changes for a cost of zero or less; row.cost keeps the number for the section
  // subtotal.
  row.costText = cost > 0 ? formatMoney(cost) : std::string(recipe_details_text::kNoCost);
  return row;
}

AmountRole roleOf(double amount) { return showsNegative(amount) ? AmountRole::Loss : AmountRole::Profit; }

// Charges one unit with its share of the recipe cost, then scales by the units a batch gives. With
// a total of 12, a yield of 12, 6 items per package and a price of 5, a unit earns 5 - 12 / 12 * 6
// = -1 and a batch 12 / 6 * -1 = -2.
ProfitEstimate profitEstimate(const SaleProduct& option, const Recipe& recipe, double total) {
  // Both divisors are kept above zero: fewer than 1 item counts as 1, and a yield that is zero,
  // negative or NaN counts as 1.
  const int items = std::max(option.itemsPerPackage, 1);
  const double yield = recipe.yieldQuantity > 0 ? recipe.yieldQuantity : 1.0;
  ProfitEstimate estimate;
  estimate.saleOptionId = option.id;
  estimate.productName = option.productName;
  estimate.profitPerUnit =
      finiteOrZero(option.pricePerUnit - (total / yield * items), "The profit per unit of " + option.productName);
  // Units per batch are not rounded to whole packages: a yield of 10 with 4 items counts as 2.5.
  estimate.profitPerBatch =
      finiteOrZero((yield / items) * estimate.profitPerUnit, "The profit per batch of " + option.productName);
  estimate.heading = option.productName + " ($" + formatFixed(option.pricePerUnit, 2) + " per unit)";
  estimate.usageText = "This product uses " + std::to_string(items) + " of " + recipe.yieldUnit + " per unit.";
  estimate.batchText = formatMoney(estimate.profitPerBatch);
  estimate.unitText = formatMoney(estimate.profitPerUnit);
  estimate.batchRole = roleOf(estimate.profitPerBatch);
  estimate.unitRole = roleOf(estimate.profitPerUnit);
  return estimate;
}

}  // namespace

std::string recipeYieldText(const Recipe& recipe) {
  return formatShortest(recipe.yieldQuantity) + " " + recipe.yieldUnit;
}

// The comparison after trimming is exact, letter case included, so "topping" is listed under
// "Main".
std::string detailSectionOf(const Ingredient& line) {
  const std::string section = trim(line.section);
  for (const char* known : kIngredientSections) {
    if (section == known) return section;
  }
  return "Main";
}

RecipeDetails buildRecipeDetails(const Recipe& recipe, const std::vector<CostCatalogItem>& pantryItems) {
  const RecipeCostCalculator calculator(pantryItems);
  RecipeDetails details;
  details.yieldText = recipeYieldText(recipe);

  // Each line is costed once; the total adds the same figures in the recipe's order, which is
  // what calculateRecipeCost does, without repeating every line's diagnostics.
  RecipeCostBreakdown costs = calculator.breakdown(recipe.ingredients);
  details.total = costs.total;
  details.totalText = formatMoney(details.total);
  // The note is made before the next line moves the unpriced list out of costs; costs.lines stays
  // intact for the rows below.
  details.unpricedNote = unpricedNoteText(costs.unpriced);
  details.unpriced = std::move(costs.unpriced);

  for (const char* section : kIngredientSections) {
    IngredientDetailSection group;
    group.section = section;
    // Walks by index because costs.lines is matched to the ingredients by position. Sorting waits
    // until the rows are built, when each row carries its own cost.
    for (std::size_t i = 0; i < recipe.ingredients.size(); ++i) {
      if (detailSectionOf(recipe.ingredients[i]) != section) continue;
      group.rows.push_back(detailRow(recipe.ingredients[i], costs.lines[i], pantryItems));
    }
    if (group.rows.empty()) continue;
    sortByName(group.rows);
    for (const IngredientDetailRow& row : group.rows) group.subtotal += row.cost;
    const std::size_t n = group.rows.size();
    group.subtotalText = "Total (" + std::to_string(n) + " ingredient" + (n == 1 ? "" : "s") + ") " +
                         formatMoney(group.subtotal);
    details.sections.push_back(std::move(group));
  }

  for (const SaleProduct& option : recipe.saleProducts) {
    details.profitEstimates.push_back(profitEstimate(option, recipe, details.total));
  }
  for (std::size_t i = 0; i < recipe.instructions.size(); ++i) {
    details.instructions.push_back(std::to_string(i + 1) + ". " + recipe.instructions[i]);
  }
  return details;
}

// Joins the options with ", " between them, so a recipe without sale options gives an empty pair
// of brackets.
std::string saleProductsDiagnosticLine(const Recipe& recipe) {
  std::string line = "💾 SaleProducts: [";
  for (std::size_t i = 0; i < recipe.saleProducts.size(); ++i) {
    const SaleProduct& option = recipe.saleProducts[i];
    if (i > 0) line += ", ";
    line += option.productName + ": fromBatch=" + formatShortest(option.fromRecipeBatch) +
            ", itemsPerPackage=" + std::to_string(option.itemsPerPackage);
  }
  return line + "]";
}

std::string deleteRecipeConfirmationText(const Recipe& recipe) {
  return "Are you sure you want to delete \"" + recipe.name + "\"?";
}

}  // namespace crumbwise
