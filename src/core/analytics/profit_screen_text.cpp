/*
 * Words the changing texts of the Profit tab: captions, the three summary cards and the top
 * product lines. Figures arrive already totalled and sorted, so the work here is choosing labels,
 * formatting and cutting lists to length.
 */
#include "analytics/profit_screen_text.h"

#include <algorithm>

#include "util/format.h"

namespace crumbwise {

std::string ProfitScreenText::chartStyleItem(std::string_view chartStyle) {
  // The view is copied first because a string literal and a string_view cannot be joined with +.
  return "Chart: " + std::string(chartStyle);
}

std::string ProfitScreenText::anchorButtonText(const DateTime& anchor) { return anchor.format("yMMMd"); }

// `net` changes the labels and not the figures, so it must match the mode the totals were computed
// in.
std::array<ProfitScreenText::SummaryCard, 3> ProfitScreenText::summaryCards(const SummaryTotals& totals, bool net) {
  return {SummaryCard{net ? "Revenue (Net)" : "Revenue (Gross)", formatCurrency(totals.revenue)},
          SummaryCard{net ? "Total Cost (COGS + Fees)" : "Total Cost (COGS)", formatCurrency(totals.cost)},
          SummaryCard{"Profit", formatCurrency(totals.outcome)}};
}

std::string ProfitScreenText::profitLine(const ProductValue& product) {
  return product.label + ": " + formatMoney(product.value);
}

std::string ProfitScreenText::unitsLine(const ProductValue& product) {
  return product.label + ": " + formatFixed(product.value, 0) + " sold";
}

namespace {

// Takes the leading entries in the order given. Two products give two lines, and none gives an
// empty list, which the report prints as "None".
template <class Format>
std::vector<std::string> firstLines(const std::vector<ProductValue>& products, Format format) {
  std::vector<std::string> lines;
  const std::size_t count = std::min(products.size(), ProfitScreenText::kTopCount);
  for (std::size_t i = 0; i < count; ++i) lines.push_back(format(products[i]));
  return lines;
}

}  // namespace

std::vector<std::string> ProfitScreenText::topProfitLines(const ProfitResults& results) {
  return firstLines(results.productsByProfit, &ProfitScreenText::profitLine);
}

std::vector<std::string> ProfitScreenText::topUnitsLines(const ProfitResults& results) {
  return firstLines(results.productsByUnits, &ProfitScreenText::unitsLine);
}

}  // namespace crumbwise
