/*
 * Turns stored sale lines into money figures per line, per event and per product.
 * computeSaleProductActuals is the common step: it takes the figures stamped on a line where they
 * exist and derives the rest. computeStampedEventFinancials adds them up for one event and takes
 * off the misc fees; rollupProducts adds them up by product over the events of a range and sorts
 * by profit. Recipes and packaging are looked up in tables of pointers, so the lists behind them
 * must stay unchanged while the tables are in use.
 */
#include "costing/profit_rollup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "costing/discount.h"
#include "util/finite_figures.h"

namespace crumbwise {
namespace {

double storedIngredientCostOf(const RecipesById& recipes, const std::string& recipeId) {
  auto it = recipes.find(recipeId);
  return it == recipes.end() ? 0.0 : it->second->totalIngredientCost;
}

double packagingCostOf(const PackagingById& packaging, const std::optional<std::string>& packagingTypeId) {
  if (!packagingTypeId || packagingTypeId->empty()) return 0.0;
  auto it = packaging.find(*packagingTypeId);
  return it == packaging.end() ? 0.0 : it->second->costPerUnit;
}

// Tries three sources in turn: the stored cost of the whole prepared quantity, a stored cost per
// package, and last the recipe's saved cost plus the packaging price. Only a positive figure ends
// the search, so a stored 0 falls through to the next source.
double cogsOf(const SaleProduct& line, const PackagingById& packaging, const RecipesById& recipes) {
  const double quantity = line.quantity;
  if (line.cogsForPrepared && *line.cogsForPrepared > 0) return *line.cogsForPrepared;

  // A stored cogsPerPackage is used even when it is 0; the two parts are added only when it is
  // unset.
  const double perPackage = line.cogsPerPackage
                                ? *line.cogsPerPackage
                                : line.ingredientCostPerPackage.value_or(0.0) + line.packagingCostPerPackage.value_or(0.0);
  if (perPackage > 0) return perPackage * quantity;

  const double storedBatchCost = storedIngredientCostOf(recipes, line.recipeId);
  // Falls back to 1 so that a figure of 0 or less neither divides by zero nor flips the sign. A
  // saved cost of 24, fromRecipeBatch 12, packaging at 0.5 and a quantity of 10 give (24 / 12 +
  // 0.5) * 10 = 25.
  const double batches = line.fromRecipeBatch > 0 ? line.fromRecipeBatch : 1.0;
  const double ingredientPart = storedBatchCost > 0 ? storedBatchCost / batches : 0.0;
  const double packagingPart = packagingCostOf(packaging, line.packagingTypeId);
  return (ingredientPart + packagingPart) * quantity;
}

// A line's figure, or 0 with one console line when stored figures too large for a double made it
// overflow; the name is only put together then, as every list and chart comes through here.
double lineFigure(double value, const char* figure, const SaleProduct& line) {
  return std::isfinite(value) ? value : finiteOrZero(value, std::string(figure) + " of " + line.productName);
}

double sum(double total, double value, const char* figure, const SaleProduct& line) {
  const double added = total + value;
  return std::isfinite(added) ? added : addFinite(total, value, std::string(figure) + " of " + line.productName);
}

// A NaN profit (only from out-of-range stored figures) sorts last instead of breaking the order.
double sortProfit(const ProductRollupRow& row) {
  const double profit = row.revenueNet - row.cogs;
  return std::isnan(profit) ? -std::numeric_limits<double>::infinity() : profit;
}

}  // namespace

PackagingById packagingById(const std::vector<PackagingItem>& items) {
  PackagingById byId;
  for (const PackagingItem& item : items) byId[item.id] = &item;
  return byId;
}

RecipesById recipesById(const std::vector<Recipe>& recipes) {
  RecipesById byId;
  for (const Recipe& recipe : recipes) byId[recipe.id] = &recipe;
  return byId;
}

SaleProductActuals computeSaleProductActuals(const SaleEvent& event, const PackagingById& packaging,
                                             const RecipesById& recipes, const SaleProduct& line) {
  const double discount = clampedDiscount(event.discountPercentage);
  SaleProductActuals actuals;
  // Set first because the revenue below falls back to it; a negative or NaN quantity counts as 0.
  actuals.unitsSold = lineFigure(line.actualQuantitySold > 0 ? line.actualQuantitySold : 0.0, "The units sold", line);
  // A stamp of 0 is still a stamp and is kept; only an unset one is replaced by price times units
  // sold.
  actuals.revenueGross = lineFigure(
      line.actualRevenueGross ? *line.actualRevenueGross : line.pricePerUnit * actuals.unitsSold, "The revenue", line);
  // Without a stamp the discount is taken off the gross figure just settled, stamped or not: 50
  // gross at a discount of 0.2 gives 40.
  actuals.revenueNet = lineFigure(line.actualRevenueNet ? *line.actualRevenueNet : (1 - discount) * actuals.revenueGross,
                                  "The net revenue", line);
  actuals.cogs = lineFigure(cogsOf(line, packaging, recipes), "The cost of goods", line);
  return actuals;
}

EventFinancials computeStampedEventFinancials(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                                              const std::vector<Recipe>& recipes) {
  // The temporary tables live until the call returns, and the pointers in them lead to the
  // caller's lists.
  return computeStampedEventFinancials(event, packagingById(packagingItems), recipesById(recipes));
}

EventFinancials computeStampedEventFinancials(const SaleEvent& event, const PackagingById& packaging,
                                              const RecipesById& recipeTable) {
  EventFinancials totals;
  for (const SaleProduct& line : event.productsPrepared) {
    const SaleProductActuals actuals = computeSaleProductActuals(event, packaging, recipeTable, line);
    totals.cogs = sum(totals.cogs, actuals.cogs, "The cost of goods", line);
    totals.revenueNet = sum(totals.revenueNet, actuals.revenueNet, "The net revenue", line);
    const double potential = lineFigure(
        line.potentialRevenueGross ? *line.potentialRevenueGross : line.quantity * line.pricePerUnit,
        "The estimated revenue", line);
    totals.potentialRevenueGross = sum(totals.potentialRevenueGross, potential, "The estimated revenue", line);
  }
  const double discount = clampedDiscount(event.discountPercentage);
  const auto eventFigure = [&event](double value, const char* figure) {
    return std::isfinite(value) ? value : finiteOrZero(value, std::string(figure) + " of " + event.name);
  };
  // Checked before use so that the profit and the reported fees rest on the same figure.
  const double miscFees = eventFigure(event.miscFees.value_or(0.0), "The misc fees");
  totals.potentialRevenueNet = (1 - discount) * totals.potentialRevenueGross;
  totals.profit = eventFigure(totals.revenueNet - totals.cogs - miscFees, "The profit");
  // Taken from gross revenue, before discount and fees: with a gross estimate of 120, net sales of
  // 80, costs of 30 and fees of 10, the profit is 40 and the estimated profit 90.
  totals.potentialProfit = eventFigure(totals.potentialRevenueGross - totals.cogs, "The estimated profit");
  totals.discount = discount;
  totals.miscFees = miscFees;
  return totals;
}

std::vector<ProductRollupRow> rollupProducts(const std::optional<SaleChannel>& channel,
                                             const std::vector<SaleEvent>& events,
                                             const std::vector<PackagingItem>& packagingItems,
                                             const ProfitRange& range, const std::vector<Recipe>& recipes) {
  const PackagingById packaging = packagingById(packagingItems);
  const RecipesById recipeTable = recipesById(recipes);

  std::vector<ProductRollupRow> rows;
  // Keyed by the (recipe id, product name) pair rather than a joined text, so names or ids
  // containing the separator cannot merge two products into one row.
  std::map<std::pair<std::string, std::string>, std::size_t> rowIndex;

  for (const SaleEvent& event : events) {
    if (!range.contains(event.eventDate)) continue;
    if (channel && event.channel != *channel) continue;
    for (const SaleProduct& line : event.productsPrepared) {
      // rows.size() is the index the new row will get, so the push_back below must follow before
      // anything else is added. An index stays right when the vector grows, where a pointer would
      // not.
      auto [it, isNew] = rowIndex.try_emplace({line.recipeId, line.productName}, rows.size());
      if (isNew) {
        ProductRollupRow row;
        row.productName = line.productName;
        row.recipeId = line.recipeId;
        rows.push_back(std::move(row));
      }
      // Bound after the push_back, which may move the rows and leave an earlier reference
      // dangling.
      ProductRollupRow& row = rows[it->second];
      const SaleProductActuals actuals = computeSaleProductActuals(event, packaging, recipeTable, line);
      row.unitsSold = sum(row.unitsSold, actuals.unitsSold, "The units sold", line);
      row.revenueGross = sum(row.revenueGross, actuals.revenueGross, "The revenue", line);
      row.revenueNet = sum(row.revenueNet, actuals.revenueNet, "The net revenue", line);
      row.cogs = sum(row.cogs, actuals.cogs, "The cost of goods", line);
    }
  }

  std::stable_sort(rows.begin(), rows.end(), [](const ProductRollupRow& a, const ProductRollupRow& b) {
    return sortProfit(a) > sortProfit(b);
  });
  return rows;
}

}  // namespace crumbwise
