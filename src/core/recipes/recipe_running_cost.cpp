/*
 * Prices the editor's ingredient lines against the pantry as the baker types, then words the
 * results for the screen. calculateRecipeCosts produces the RunningCost, and the text functions
 * only format it, so they need the same yield text that the calculation was given. Yield text that
 * is not a number counts as 1 throughout, while a yield of zero or below leaves the serving and
 * package texts empty.
 */
#include "recipes/recipe_running_cost.h"

#include <cmath>

#include "costing/recipe_cost_calculator.h"
#include "costing/unpriced_note.h"
#include "util/diagnostics.h"
#include "util/finite_figures.h"
#include "util/format.h"

namespace crumbwise {
namespace {

// The yield as typed; text that is not a number counts as 1.
double typedYield(const std::string& yieldText) {
  double yield = 1.0;
  return parseDouble(yieldText, yield) ? yield : 1.0;
}

bool yieldAboveZero(const std::string& yieldText) { return typedYield(yieldText) > 0; }

}  // namespace

RunningCost calculateRecipeCosts(const std::vector<Ingredient>& lines, const std::string& yieldText,
                                 const std::vector<CostCatalogItem>& pantryItems) {
  const RecipeCostCalculator calculator(pantryItems);
  RunningCost cost;
  cost.lines.reserve(lines.size());
  // Each pass pushes exactly one entry to cost.lines, whichever branch it takes, so an index there
  // matches the same index in the input.
  for (const Ingredient& line : lines) {
    const std::string link = line.costCatalogItemId.value_or("");
    const CostCatalogItem* item = calculator.findItem(link);
    if (item) {
      const IngredientPrice price = calculator.priceIngredient(line);
      cost.totalIngredientCost = addFinite(cost.totalIngredientCost, price.cost, "The cost of " + line.name);
      cost.lines.push_back(price);
      // The reason is dereferenced unchecked: the calculator has to set one whenever a price is
      // not priced.
      if (!price.priced) cost.unpriced.push_back(unpricedLineOf(line, *price.reason, item));
      continue;
    }
    if (link.empty()) {
      cost.lines.push_back(IngredientPrice{0.0, false, UnpricedReason::NotLinked});
      continue;
    }
    diag::log("⚠️ CostCatalogItem not found for ingredient id " + link + " (" + line.name + ")");
    cost.lines.push_back(IngredientPrice{0.0, false, UnpricedReason::ItemMissing});
    cost.unpriced.push_back(unpricedLineOf(line, UnpricedReason::ItemMissing, nullptr));
  }
  const double yield = typedYield(yieldText);
  // A batch of $4.63 with a yield of 12 gives 0.3858, shown as $0.39. A tiny yield can overflow
  // the quotient, which finiteOrZero keeps out of the stored figure.
  cost.costPerServing = yield > 0 ? finiteOrZero(cost.totalIngredientCost / yield, "The cost per serving") : 0.0;
  return cost;
}

std::string runningLineCostText(const IngredientPrice& price) {
  if (price.priced) return formatMoney(price.cost);
  if (price.reason == UnpricedReason::NotLinked) return {};
  return kNotPricedMark;
}

std::string runningBatchCostText(const RunningCost& cost) {
  return "Batch cost: " + formatMoney(cost.totalIngredientCost);
}

std::string runningPerUnitCostText(const RunningCost& cost, const std::string& yieldText) {
  if (!yieldAboveZero(yieldText)) return {};
  return "Cost per serving: " + formatMoney(cost.costPerServing);
}

SaleOptionCost runningSaleOptionCost(const RunningCost& cost, const std::string& yieldText,
                                     const std::string& itemsPerPackageText, const std::string& priceText) {
  SaleOptionCost out;
  if (!yieldAboveZero(yieldText)) return out;
  double items = 1.0;
  // The negated comparison also catches NaN. "0.5" counts as 1 and "2.9" is floored to 2, as
  // packages hold whole items.
  if (!parseDouble(itemsPerPackageText, items) || !(items >= 1)) items = 1.0;
  items = std::floor(items);
  const double perPackage = cost.costPerServing * items;
  if (!std::isfinite(perPackage)) return out;
  out.text = "Cost per package: " + formatMoney(perPackage);
  double price = 0.0;
  if (parseDouble(priceText, price) && price > 0 && std::isfinite(price)) {
    // A package costing $5.00 sold at $4.00 gives (4 - 5) / 4, shown as -25.0%, and sets loss.
    const double margin = (price - perPackage) / price;
    out.text += " \u00b7 Margin: " + formatFixed(margin * 100, 1) + "% at " + formatMoney(price);
    out.loss = margin < 0;
  }
  return out;
}

}  // namespace crumbwise
