/*
 * Turns the product rollup of one anchor period into a finished table. The build function fixes
 * the period, fills rows and totals in the chosen net or gross mode, sorts the rows and writes the
 * footer. The csv and drillDown functions read what build stored, so a copy carries the cell texts
 * of the table and a drill-down covers its period.
 */
#include "analytics/product_breakdown.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analytics/profit_periods.h"
#include "util/finite_figures.h"
#include "util/format.h"

namespace crumbwise {
namespace {

// Columns other than units, COGS and revenue fall back to profit. A NaN counts as the smallest
// value, so it comes first in ascending order and last in descending order.
double sortValue(const BreakdownRow& row, int column) {
  double v = 0.0;
  switch (column) {
    case ProductBreakdown::kUnitsColumn: v = row.unitsSold; break;
    case ProductBreakdown::kCogsColumn: v = row.cogs; break;
    case ProductBreakdown::kRevenueColumn: v = row.revenue; break;
    default: v = row.profit; break;
  }
  // A NaN (only from out-of-range stored figures) must not break the ordering.
  return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
}

// Fields are escaped before the separators go in, so a comma inside a product name does not start
// a new column.
std::string joinedCsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line.push_back(',');
    line += ProductBreakdown::esc(fields[i]);
  }
  return line;
}

}  // namespace

// Returns the new sort and leaves this one as it is. From the initial {4, false}, a tap on 4 gives
// {4, true}, a tap on 1 gives {1, true} and a tap on 0 gives {4, false} again.
BreakdownSort BreakdownSort::afterHeaderTap(int tappedColumn) const {
  if (!isSortable(tappedColumn)) return *this;
  if (tappedColumn == column) return {column, !ascending};
  return {tappedColumn, true};
}

std::array<std::string, 5> ProductBreakdown::headersFor(bool net) {
  return {"Product", "Units Sold", "COGS", net ? "Revenue (Net)" : "Revenue (Gross)",
          net ? "Profit (Net)" : "Profit (Gross)"};
}

ProfitRange ProductBreakdown::_computeRange(ProfitView view, const DateTime& anchorDate) {
  return ProfitPeriods::anchorRange(view, anchorDate);
}

std::string ProductBreakdown::_titleForView(ProfitView view, const DateTime& anchorDate) {
  const std::string prefix = "Product Breakdown • ";
  switch (view) {
    case ProfitView::yearly: return prefix + anchorDate.format("yyyy");
    case ProfitView::monthly: return prefix + anchorDate.format("yMMMM");
    case ProfitView::weekly: break;
  }
  // The range ends at the following Monday, so one calendar day comes off to name the Sunday: Jan
  // 13 to Jan 20 reads "Jan 13 — Jan 19".
  const ProfitRange week = _computeRange(view, anchorDate);
  return prefix + "Week of " + week.start.format("MMMd") + " — " + week.end.addCalendarDays(-1).format("MMMd");
}

std::string ProductBreakdown::esc(std::string_view field) {
  if (field.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(field);
  std::string quoted = "\"";
  for (char c : field) {
    // The extra quote goes in before the quote itself, so 5" cake comes out as "5"" cake".
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

ProductBreakdown ProductBreakdown::build(const std::vector<SaleEvent>& saleEvents, const std::vector<Recipe>& recipes,
                                         const std::vector<PackagingItem>& packagingItems, ProfitView view,
                                         const DateTime& anchorDate, bool isNet,
                                         const std::optional<SaleChannel>& channel, BreakdownSort sort) {
  ProductBreakdown table;
  table.net = isNet;
  // A column outside 1 to 4 drops the requested direction too and gives profit, largest first.
  table.sort = BreakdownSort::isSortable(sort.column) ? sort : BreakdownSort{};
  table.period = _computeRange(view, anchorDate);
  table.title = _titleForView(view, anchorDate);
  table.headers = headersFor(isNet);

  for (const ProductRollupRow& r : rollupProducts(channel, saleEvents, packagingItems, table.period, recipes)) {
    BreakdownRow row;
    row.productName = r.productName;
    row.recipeId = r.recipeId;
    row.unitsSold = r.unitsSold;
    row.cogs = r.cogs;
    row.revenue = isNet ? r.revenueNet : r.revenueGross;
    // Revenue is already net or gross here, so profit follows the same mode; the cost is the same
    // in both.
    row.profit = finiteOrZero(row.revenue - row.cogs, "The profit of " + row.productName);
    row.unitsText = formatFixed(row.unitsSold, 0);
    row.cogsText = formatCurrency(row.cogs);
    row.revenueText = formatCurrency(row.revenue);
    row.profitText = formatCurrency(row.profit);
    table.totals.unitsSold = addFinite(table.totals.unitsSold, row.unitsSold, "The total units sold");
    table.totals.cogs = addFinite(table.totals.cogs, row.cogs, "The total cost of goods");
    table.totals.revenue = addFinite(table.totals.revenue, row.revenue, "The total revenue");
    table.rows.push_back(std::move(row));
  }
  // Taken from the two sums rather than by adding up row profits, so it is the difference of the
  // two figures shown beside it, before rounding.
  table.totals.profit = finiteOrZero(table.totals.revenue - table.totals.cogs, "The total profit");

  const int column = table.sort.column;
  const bool ascending = table.sort.ascending;
  // Rows with equal values keep the rollup's order in both directions. Descending has its own
  // comparison because reversing an ascending result would also reverse the ties.
  std::stable_sort(table.rows.begin(), table.rows.end(), [&](const BreakdownRow& a, const BreakdownRow& b) {
    return ascending ? sortValue(a, column) < sortValue(b, column) : sortValue(a, column) > sortValue(b, column);
  });

  table.footer = "Totals:  COGS " + formatCurrency(table.totals.cogs) + " • Revenue " +
                 formatCurrency(table.totals.revenue) + " • Profit " + formatCurrency(table.totals.profit);
  return table;
}

std::string ProductBreakdown::csv() const {
  std::vector<std::string> lines;
  lines.push_back(joinedCsvLine({headers.begin(), headers.end()}));
  for (const BreakdownRow& row : rows) {
    lines.push_back(joinedCsvLine({row.productName, row.unitsText, row.cogsText, row.revenueText, row.profitText}));
  }
  lines.emplace_back();
  // The totals hold numbers without texts, so they are formatted here with the same functions and
  // decimals as the cells.
  lines.push_back(joinedCsvLine({"Totals", formatFixed(totals.unitsSold, 0), formatCurrency(totals.cogs),
                                 formatCurrency(totals.revenue), formatCurrency(totals.profit)}));
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text.push_back('\n');
    text += lines[i];
  }
  return text;
}

// The product name doubles as the search text. A January period ends at Feb 1 00:00, which becomes
// a last included instant of Jan 31 23:59:59.999999.
ProfitDrillDown ProductBreakdown::drillDown(const BreakdownRow& row) const {
  return {row.productName, row.recipeId, period, row.productName, period.start, period.end.addMicros(-1)};
}

}  // namespace crumbwise
