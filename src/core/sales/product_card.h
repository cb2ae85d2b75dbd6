#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_product.h"

// One product card of the sale-event editor: its drop-downs, what a choice does to the line, and
// the live estimates.
namespace crumbwise::product_card {

// An entry of a drop-down: what it shows and what it stands for.
struct Choice {
  std::string id;  // recipe id, sale label (product name) or packaging id; empty for "No Packaging"
  std::string label;
};

// All recipes by name ignoring case (equal names keep list order).
std::vector<Choice> recipeChoices(const std::vector<Recipe>& recipes);
// The first recipe with the line's recipe id; none when it matches no recipe (a deleted recipe).
const Recipe* selectedRecipe(const std::vector<Recipe>& recipes, const SaleProduct& line);
// The index into recipeChoices of the selected recipe.
std::optional<std::size_t> selectedRecipeIndex(const std::vector<Recipe>& recipes, const SaleProduct& line);

// The recipe's sale options by product name ignoring case; the field is shown only when there are any.
std::vector<SaleProduct> saleOptions(const Recipe& recipe);
// "6-pack ($12.00 x 6 items)".
std::string saleOptionLabel(const SaleProduct& option);
std::vector<Choice> saleLabelChoices(const Recipe& recipe);
// The index into saleLabelChoices of the first option named like the line.
std::optional<std::size_t> selectedSaleLabelIndex(const Recipe& recipe, const SaleProduct& line);

// "No Packaging", then every packaging item in list order as "Box ($0.35 each)".
std::vector<Choice> packagingChoices(const std::vector<PackagingItem>& packagingItems);
// 0 for no packaging, 1 + the item's position for a known one; none for an id that matches no item
// (the line keeps it until another entry is picked).
std::optional<std::size_t> selectedPackagingIndex(const std::vector<PackagingItem>& packagingItems,
                                                  const SaleProduct& line);

// Choosing a recipe starts the line afresh for it (no label, no quantity, no price, the recipe's
// yield unit, batch 1, one item per package); packaging and the sold quantity stay.
SaleProduct withRecipe(const SaleProduct& line, const Recipe& recipe);
// Choosing a sale label copies its name, price, unit, batch and items per package, not its packaging.
SaleProduct withSaleOption(const SaleProduct& line, const SaleProduct& option);
// No id clears the packaging.
SaleProduct withPackaging(const SaleProduct& line, const std::optional<std::string>& packagingId);

// The card's estimate at current prices, shown only for a line with a recipe id.
struct Estimate {
  double cogs = 0.0;
  double revenue = 0.0;  // price × quantity
  double profit = 0.0;
  std::string cogsLine;     // "Est. COGS (prepared quantity): $33.50" (red)
  std::string revenueLine;  // "Est. Potential Revenue: $50.00" (blue)
  std::string profitLine;   // "Est. Potential Profit: $16.50"
  bool profitIsLoss = false;  // red instead of green
  std::string unpricedNote = {};  // what the estimate leaves out; empty when nothing
};
std::optional<Estimate> estimate(const SaleProduct& line, const std::vector<PackagingItem>& packagingItems,
                                 const std::vector<CostCatalogItem>& pantryItems, const std::vector<Recipe>& recipes);

}  // namespace crumbwise::product_card
