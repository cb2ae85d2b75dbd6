#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/profit_processing.h"
#include "records/sale_event.h"
#include "util/date_time.h"

namespace crumbwise {

// The Profit tab's own words and the figures it writes into them.
struct ProfitScreenText {
  static constexpr std::string_view kTitle = "Profit Analytics";
  static constexpr std::string_view kEmptyTitle = "No sale events yet.";
  static constexpr std::string_view kEmptyBody = "Record a sale event in Sales to see profit trends here.";
  static constexpr std::string_view kAggregatedNote = "Aggregated from recorded sale events.";
  static constexpr std::string_view kRetrospectiveNote =
      "This is a retrospective summary only—no goals, projections, or recommendations.";
  static constexpr std::string_view kDetailsTitle = "Details";
  static constexpr std::string_view kDetailsNote = "Same profit figures, itemized.";
  static constexpr std::string_view kShareButton = "Share Report";
  static constexpr std::string_view kExportButton = "Export as PDF";
  static constexpr std::string_view kFooter =
      "This profit summary reflects completed sale events. No further action is required.";
  static constexpr std::string_view kTopProfitHeading = "Products by Profit (3 shown)";
  static constexpr std::string_view kTopUnitsHeading = "Units Sold Summary (3 shown)";
  static constexpr std::size_t kTopCount = 3;

  // Only an empty list of sale events shows the empty state; a channel without events shows zeros.
  static bool showsEmptyState(const std::vector<SaleEvent>& saleEvents) { return saleEvents.empty(); }

  // The chart style drop-down's items: "Chart: Bars", "Chart: Lines".
  static std::string chartStyleItem(std::string_view chartStyle);
  // The anchor button: "Jan 5, 2025".
  static std::string anchorButtonText(const DateTime& anchor);
  // The anchor date picker offers 1 January 2000 to 1 January 2100.
  static DateTime firstPickableDate() { return DateTime::local(2000, 1, 1); }
  static DateTime lastPickableDate() { return DateTime::local(2100, 1, 1); }

  struct SummaryCard {
    std::string label;
    std::string value;  // US currency style
  };
  // Revenue, cost and profit cards with the mode's labels.
  static std::array<SummaryCard, 3> summaryCards(const SummaryTotals& totals, bool net);

  // label + ": $" + profit with two decimals (a loss reads "$-4.50"); the first three entries.
  static std::vector<std::string> topProfitLines(const ProfitResults& results);
  // label + ": " + units with no decimals + " sold"; the first three entries.
  static std::vector<std::string> topUnitsLines(const ProfitResults& results);

  static std::string profitLine(const ProductValue& product);
  static std::string unitsLine(const ProductValue& product);
};

}  // namespace crumbwise
