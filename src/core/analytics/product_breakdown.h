#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/profit_settings.h"
#include "costing/profit_rollup.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_channel.h"
#include "records/sale_event.h"
#include "util/date_time.h"
#include "util/format.h"

namespace crumbwise {

// The sort of the breakdown table: a column index (1 units, 2 COGS, 3 revenue, 4 profit) and a
// direction. It starts on profit, largest first.
struct BreakdownSort {
  int column = 4;
  bool ascending = false;

  static bool isSortable(int column) { return column >= 1 && column <= 4; }
  // A tap on a new sortable column sorts it ascending; on the current column flips the direction;
  // on the product column changes nothing.
  BreakdownSort afterHeaderTap(int tappedColumn) const;
  bool operator==(const BreakdownSort&) const = default;
};

// One product of the anchor period in the current mode, with the texts its cells show.
struct BreakdownRow {
  std::string productName;
  std::string recipeId;
  double unitsSold = 0.0;
  double cogs = 0.0;
  double revenue = 0.0;  // net or gross, as the mode says
  double profit = 0.0;   // revenue - cogs

  std::string unitsText;  // no decimals
  std::string cogsText;   // US currency style, as the next two
  std::string revenueText;
  std::string profitText;
  bool isLoss() const { return showsNegative(profit); }
  bool operator==(const BreakdownRow&) const = default;
};

struct BreakdownTotals {
  double unitsSold = 0.0;
  double cogs = 0.0;
  double revenue = 0.0;
  double profit = 0.0;  // Σ revenue - Σ cogs
};

// What the screen hands over when a product name is tapped: the sales list opens with the name as
// its search text and the period as its date range, the range's end one microsecond before the
// period's end (the list includes both ends).
struct ProfitDrillDown {
  std::string productName;
  std::string recipeId;
  ProfitRange period;
  std::string searchText;
  DateTime rangeStart;
  DateTime rangeEnd;
};

// The product breakdown table of the anchor period: rows from rollupProducts in the chosen sort,
// title, headers, totals footer and the CSV of the copy button.
struct ProductBreakdown {
  static constexpr int kProductColumn = 0;
  static constexpr int kUnitsColumn = 1;
  static constexpr int kCogsColumn = 2;
  static constexpr int kRevenueColumn = 3;
  static constexpr int kProfitColumn = 4;

  static constexpr std::string_view kCopyTooltip = "Copy CSV";
  static constexpr std::string_view kCopiedNotice = "Product breakdown copied as CSV";
  static constexpr std::string_view kGainColour = "#388E3C";  // profit of 0 or more
  static constexpr std::string_view kLossColour = "#D32F2F";

  bool net = false;
  BreakdownSort sort;
  ProfitRange period;
  std::string title;
  std::array<std::string, 5> headers;
  std::vector<BreakdownRow> rows;
  BreakdownTotals totals;
  std::string footer;  // "Totals:  COGS $… • Revenue $… • Profit $…"

  static ProductBreakdown build(const std::vector<SaleEvent>& saleEvents, const std::vector<Recipe>& recipes,
                                const std::vector<PackagingItem>& packagingItems, ProfitView view,
                                const DateTime& anchorDate, bool isNet, const std::optional<SaleChannel>& channel,
                                BreakdownSort sort = {});

  // The CSV of the copy button: the rows in the table's order, an empty line and the totals line;
  // lines joined with "\n" and no line break after the last.
  std::string csv() const;

  ProfitDrillDown drillDown(const BreakdownRow& row) const;
  static std::string_view profitColour(double profit) { return showsNegative(profit) ? kLossColour : kGainColour; }

  static std::array<std::string, 5> headersFor(bool net);
  // The anchor period of the view and date.
  static ProfitRange _computeRange(ProfitView view, const DateTime& anchorDate);
  // "Product Breakdown • 2025", "Product Breakdown • January 2025",
  // "Product Breakdown • Week of Jan 13 — Jan 19".
  static std::string _titleForView(ProfitView view, const DateTime& anchorDate);
  // A field with a comma, double quote or line break is quoted, its double quotes doubled.
  static std::string esc(std::string_view field);
};

}  // namespace crumbwise
