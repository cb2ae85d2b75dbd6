#pragma once
#include <string>
#include <vector>

#include "analytics/profit_inputs.h"
#include "analytics/profit_settings.h"
#include "costing/profit_rollup.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "records/sale_product.h"

namespace crumbwise {

struct PeriodTotals {
  double revenue = 0.0;
  double cost = 0.0;
  double profit = 0.0;
};

struct PeriodEntry {
  std::string key;
  PeriodTotals totals;
};

// A product label with its profit or units sold.
struct ProductValue {
  std::string label;
  double value = 0.0;
};

// What one processing run publishes.
struct ProfitResults {
  std::vector<PeriodEntry> periodTotals;       // one per period with a counted event, in the order first met
  std::vector<ProductValue> productsByProfit;  // largest first
  std::vector<ProductValue> productsByUnits;   // largest first
};

// The summary cards' figures; the profit sum is called "outcome".
struct SummaryTotals {
  double revenue = 0.0;
  double cost = 0.0;
  double outcome = 0.0;
};

// Groups all sale events of the chosen channel into periods and totals them per period and per
// product. There is no date window: the anchor period only limits the breakdown table and the PDF
// table.
struct ProfitAnalytics {
  // Period figures charge the cost of goods of the whole prepared quantity, product profit only
  // the sold share of it. Gross mode ignores miscellaneous fees; net mode adds them to the period's
  // cost and takes them off its profit. Equal products keep the order in which they were met.
  // A screen keeps the ProfitInputs of its current lists and runs this on every settings change.
  static ProfitResults processData(const ProfitInputs& inputs, const ProfitSettings& settings);
  static ProfitResults _processData(const ProfitInputs& inputs, const ProfitSettings& settings) {
    return processData(inputs, settings);
  }
  // The same straight from the lists.
  static ProfitResults processData(const std::vector<SaleEvent>& saleEvents, const std::vector<Recipe>& recipes,
                                   const std::vector<PackagingItem>& packagingItems, const ProfitSettings& settings) {
    return processData(ProfitInputs(saleEvents, recipes, packagingItems), settings);
  }
  static ProfitResults _processData(const std::vector<SaleEvent>& saleEvents, const std::vector<Recipe>& recipes,
                                    const std::vector<PackagingItem>& packagingItems, const ProfitSettings& settings) {
    return processData(saleEvents, recipes, packagingItems, settings);
  }

  static SummaryTotals computeSummaryTotals(const ProfitResults& results);
  static SummaryTotals _computeSummaryTotals(const ProfitResults& results) { return computeSummaryTotals(results); }

  // The period entries earliest first (chart, report).
  static std::vector<PeriodEntry> chronologicalPeriods(const ProfitResults& results, ProfitView view);

  // productName + " (" + recipe name + ")", with "Unknown" when no recipe has the line's id.
  static std::string productLabel(const SaleProduct& line, const RecipesById& recipes);
};

}  // namespace crumbwise
