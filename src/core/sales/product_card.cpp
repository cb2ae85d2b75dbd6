/*
 * Builds the drop-down entries of a product card, finds which entry a line has selected, and
 * returns changed copies of a line when another entry is picked. Choices and selected indexes are
 * derived from the same sorted lists, so an index from one fits the other. The estimate is worked
 * out afresh from the line and the price lists on each call. Nothing here keeps state or alters
 * its input.
 */
#include "sales/product_card.h"

#include <algorithm>

#include "costing/financial_calculator.h"
#include "costing/unpriced_note.h"
#include "util/finite_figures.h"
#include "util/format.h"
#include "util/text_fold.h"

namespace crumbwise::product_card {
namespace {

// Sorts pointers instead of copies, so the result is valid only while the given vector lives and
// is not changed.
std::vector<const Recipe*> recipesByName(const std::vector<Recipe>& recipes) {
  std::vector<const Recipe*> sorted;
  for (const Recipe& r : recipes) sorted.push_back(&r);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Recipe* a, const Recipe* b) { return nameLess(a->name, b->name); });
  return sorted;
}

}  // namespace

std::vector<Choice> recipeChoices(const std::vector<Recipe>& recipes) {
  std::vector<Choice> choices;
  for (const Recipe* r : recipesByName(recipes)) choices.push_back({r->id, r->name});
  return choices;
}

const Recipe* selectedRecipe(const std::vector<Recipe>& recipes, const SaleProduct& line) {
  for (const Recipe& r : recipes) {
    if (r.id == line.recipeId) return &r;
  }
  return nullptr;
}

std::optional<std::size_t> selectedRecipeIndex(const std::vector<Recipe>& recipes, const SaleProduct& line) {
  const Recipe* selected = selectedRecipe(recipes, line);
  if (!selected) return std::nullopt;
  const std::vector<const Recipe*> sorted = recipesByName(recipes);
  // Searches by address, not by id, so with recipes sharing an id it finds the exact one
  // selectedRecipe() picked. The search cannot miss, as both point into the same vector.
  return static_cast<std::size_t>(std::find(sorted.begin(), sorted.end(), selected) - sorted.begin());
}

std::vector<SaleProduct> saleOptions(const Recipe& recipe) {
  // Sorts a copy; the recipe keeps its own order. An index into this list therefore must not be
  // used on recipe.saleProducts.
  std::vector<SaleProduct> options = recipe.saleProducts;
  std::stable_sort(options.begin(), options.end(), [](const SaleProduct& a, const SaleProduct& b) {
    return nameLess(a.productName, b.productName);
  });
  return options;
}

std::string saleOptionLabel(const SaleProduct& option) {
  return option.productName + " (" + formatMoney(option.pricePerUnit) + " x " +
         std::to_string(option.itemsPerPackage) + " items)";
}

std::vector<Choice> saleLabelChoices(const Recipe& recipe) {
  std::vector<Choice> choices;
  for (const SaleProduct& option : saleOptions(recipe)) choices.push_back({option.productName, saleOptionLabel(option)});
  return choices;
}

std::optional<std::size_t> selectedSaleLabelIndex(const Recipe& recipe, const SaleProduct& line) {
  const std::vector<SaleProduct> options = saleOptions(recipe);
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].productName == line.productName) return i;
  }
  return std::nullopt;
}

std::vector<Choice> packagingChoices(const std::vector<PackagingItem>& packagingItems) {
  std::vector<Choice> choices{{"", "No Packaging"}};
  for (const PackagingItem& item : packagingItems) {
    choices.push_back({item.id, item.name + " (" + formatMoney(item.costPerUnit) + " each)"});
  }
  return choices;
}

std::optional<std::size_t> selectedPackagingIndex(const std::vector<PackagingItem>& packagingItems,
                                                  const SaleProduct& line) {
  if (!line.packagingTypeId) return 0;
  for (std::size_t i = 0; i < packagingItems.size(); ++i) {
    // "No Packaging" takes index 0, so the item at position 2 is entry 3.
    if (packagingItems[i].id == *line.packagingTypeId) return i + 1;
  }
  return std::nullopt;
}

SaleProduct withRecipe(const SaleProduct& line, const Recipe& recipe) {
  SaleProduct out = line;
  out.recipeId = recipe.id;
  // With the name cleared, a label of the previous recipe cannot linger on the line and has to be
  // chosen again.
  out.productName.clear();
  out.quantity = 0;
  out.unit = recipe.yieldUnit;
  out.pricePerUnit = 0;
  out.fromRecipeBatch = 1;
  out.itemsPerPackage = 1;
  return out;
}

SaleProduct withSaleOption(const SaleProduct& line, const SaleProduct& option) {
  SaleProduct out = line;
  out.productName = option.productName;
  out.pricePerUnit = option.pricePerUnit;
  out.unit = option.unit;
  out.fromRecipeBatch = option.fromRecipeBatch;
  out.itemsPerPackage = option.itemsPerPackage;
  return out;
}

SaleProduct withPackaging(const SaleProduct& line, const std::optional<std::string>& packagingId) {
  SaleProduct out = line;
  out.packagingTypeId = packagingId;
  return out;
}

// Revenue counts the prepared quantity, not the sold one: at a price of 12, a quantity of 4 and
// costs of 30, revenue is 48 and profit 18. Lines left out for want of a price are collected by
// the cost calculation and become the note.
std::optional<Estimate> estimate(const SaleProduct& line, const std::vector<PackagingItem>& packagingItems,
                                 const std::vector<CostCatalogItem>& pantryItems, const std::vector<Recipe>& recipes) {
  if (line.recipeId.empty()) return std::nullopt;
  Estimate e;
  std::vector<UnpricedLine> unpriced;
  e.cogs = calculateSingleProductCogs(packagingItems, pantryItems, recipes, line, &unpriced);
  e.unpricedNote = unpricedNoteText(unpriced);
  e.revenue = finiteOrZero(line.pricePerUnit * line.quantity, "The estimated revenue of " + line.productName);
  e.profit = finiteOrZero(e.revenue - e.cogs, "The estimated profit of " + line.productName);
  e.cogsLine = "Est. COGS (prepared quantity): " + formatMoney(e.cogs);
  e.revenueLine = "Est. Potential Revenue: " + formatMoney(e.revenue);
  e.profitLine = "Est. Potential Profit: " + formatMoney(e.profit);
  e.profitIsLoss = showsNegative(e.profit);
  return e;
}

}  // namespace crumbwise::product_card
