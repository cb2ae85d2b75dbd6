#pragma once
#include <optional>
#include <string>
#include <vector>

#include "costing/recipe_cost_calculator.h"
#include "pricing/price_history.h"
#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "util/date_time.h"
#include "util/json.h"

// What got dearer since a date, and why: the pantry and packaging prices that changed, each recipe's
// batch cost at the prices of then and of now, and each product's cost, margin and the price that
// keeps its margin. "Then" prices come from the price history (price on a date, price_history.h);
// "now" prices are the items as stored. Costs use the same rules as every other screen: recipe cost
// line by line (RecipeCostCalculator), cost per package as the product cost rules work it out.
namespace crumbwise {

// `(now - then) / then`: 0.25 for a 25 % rise; none when `then` is 0 (or the result is not finite).
std::optional<double> changeFraction(double then, double now);

// An item whose cost per unit changed.
struct ItemCostChange {
  std::string id;
  std::string name;
  PricedItemKind kind = PricedItemKind::Pantry;
  double costPerUnitThen = 0.0;
  double costPerUnitNow = 0.0;
  std::optional<double> changePercent;  // a fraction
  // No price was known on the date; the item's first known price stands for "then".
  bool firstKnownPriceUsed = false;
};

// What one pantry item's lines added to a recipe's change.
struct CostDriver {
  std::string name;         // the pantry item's name, or its line's name when the item is gone
  std::string pantryItemId;
  double change = 0.0;
  std::optional<double> share;  // change ÷ the recipe's change, as a fraction; none when that is 0
};

struct RecipeCostChange {
  std::string id;
  std::string name;
  double batchCostThen = 0.0;
  double batchCostNow = 0.0;
  double change = 0.0;
  std::optional<double> changePercent;
  // The items whose lines changed the cost, largest change first; their changes add up to `change`.
  std::vector<CostDriver> drivers;
  // Lines the costs leave out, then and now, as every cost marks them (unpriced_note.h).
  std::vector<UnpricedLine> unpricedThen;
  std::vector<UnpricedLine> unpricedNow;
};

// One sale option of a recipe.
struct ProductCostChange {
  std::string recipeId;
  std::string recipeName;
  std::string saleOptionId;
  std::string label;  // the sale option's name
  double costPerPackageThen = 0.0;
  double costPerPackageNow = 0.0;
  double price = 0.0;
  std::optional<double> marginThen;  // (price - cost) ÷ price, when the price is above 0
  std::optional<double> marginNow;
  // cost now ÷ (1 - margin then), rounded up to the cent; only when the margin fell.
  std::optional<double> priceToKeepMargin;
  bool unpriced = false;  // its recipe leaves a line out now
};

struct CostChanges {
  DateTime since;
  std::vector<ItemCostChange> items;        // largest rise first
  std::vector<RecipeCostChange> recipes;    // largest rise first
  std::vector<ProductCostChange> products;  // largest margin fall first; those without a margin last
};

// The three sections for `since`. Items deleted since keep pricing the recipe lines that still name
// them "then" from their history; "now" such a line is left out, as every cost leaves it out.
CostChanges computeCostChanges(const DateTime& since, const PriceHistory& history,
                               const std::vector<CostCatalogItem>& pantry, const std::vector<PackagingItem>& packaging,
                               const std::vector<Recipe>& recipes);

// A sale option's cost of one package: the batch cost ÷ the recipe's yield × items per package, plus
// one piece of its packaging; 0 when the yield is not above 0. The same figure as
// calculateSingleProductCogs gives for one package.
double costPerPackage(double batchCost, const Recipe& recipe, const SaleProduct& option,
                      const std::vector<PackagingItem>& packaging);

// The price that gives `margin` at `cost`: cost ÷ (1 - margin), rounded up to the cent (a figure within a millionth of a cent
// of a whole cent counts as that cent); none when it is not a finite positive price.
std::optional<double> priceForMargin(double cost, double margin);

// The "since" choices of the page: 30 days, 90 days or a year before `today`, from the start of
// that day (a year back from Feb 29 is Feb 28).
enum class SincePreset { Days30, Days90, OneYear };
DateTime sinceOfPreset(SincePreset preset, const DateTime& today);

// How the page, its CSV and its text show figures: "$0.0125" a cost per unit, "+12.5%" a change
// (`sign`) or "62.0%" a margin or share, "+$0.30" / "-$0.30" a change of money, "—" for a figure
// that cannot be worked out.
std::string costPerUnitText(double costPerUnit);
std::string percentText(const std::optional<double>& fraction, bool sign);
std::string signedMoneyText(double amount);
std::string moneyOrNoFigure(const std::optional<double>& amount);

// The JSON of `crumbwise-cli cost-changes --json`: {"since", "items": [{"id", "name", "kind",
// "costPerUnitThen", "costPerUnitNow", "changePercent"}], "recipes": [{"id", "name", "batchCostThen",
// "batchCostNow", "change", "changePercent", "drivers": [{"name", "change"}]}], "products":
// [{"recipeId", "saleOptionId", "label", "costPerPackageThen", "costPerPackageNow", "price",
// "marginThen", "marginNow", "priceToKeepMargin"}]}; figures unrounded, fractions for percents, null
// where undefined.
Json costChangesJson(const CostChanges& changes);

// The page as readable text (the command line, Share): a heading, then the three sections.
std::string costChangesText(const CostChanges& changes);

// "Copy as CSV": the three sections one after the other, each with its header row, a blank line
// between them; figures as the page shows them. Lines joined with "\n", none after the last.
std::string costChangesCsv(const CostChanges& changes);

}  // namespace crumbwise
