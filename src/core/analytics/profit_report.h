#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/profit_processing.h"
#include "analytics/profit_settings.h"
#include "costing/profit_rollup.h"
#include "document/document.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"

namespace crumbwise {

// The profit report: the shared plain text and the exported PDF.
struct ProfitReport {
  static constexpr std::string_view kShareSubject = "Crumbwise Profit Analytics Summary";
  static constexpr std::string_view kPdfFileName = "profit_report.pdf";
  static constexpr std::string_view kChartUnavailable = "(Chart image unavailable in this export)";
  static constexpr std::string_view kNoProductSales = "No product sales in selected period.";
  static constexpr double kMargin = 24;
  static constexpr double kChartWidth = 481.89;  // 170 mm

  // Every period of the chosen channel earliest first, then the top three products by profit and
  // by units; money as "$" with two decimals and no thousands separator. Each line ends with "\n".
  static std::string generateProfitReportText(const ProfitResults& results, const ProfitSettings& settings) {
    return _generateProfitReportText(results, settings);
  }
  static std::string _generateProfitReportText(const ProfitResults& results, const ProfitSettings& settings);

  // The anchor period of the settings' timeframe and anchor date.
  static ProfitRange rangeForView(const ProfitSettings& settings);

  // The report text without its title line.
  static std::string summaryText(const std::string& reportText);

  // The chart's legend under its picture: a colour swatch and the label of each series.
  static doc::Table chartLegend(bool net);

  // The PDF: settings, the chart picture (PNG bytes) with its legend or the "unavailable" line, the summary text
  // and the anchor period's product table in roll-up order (money in US currency style).
  static doc::Document document(const std::string& reportText, const ProfitSettings& settings,
                                const std::vector<ProductRollupRow>& anchorRows,
                                const std::optional<std::string>& chartPng);

  // The same from the lists: rows from rollupProducts over the anchor period and channel.
  static doc::Document exportDocument(const std::vector<SaleEvent>& saleEvents, const std::vector<Recipe>& recipes,
                                      const std::vector<PackagingItem>& packagingItems, const ProfitResults& results,
                                      const ProfitSettings& settings, const std::optional<std::string>& chartPng);

  // The console warning when the chart could not be captured; the export goes on without it.
  static std::string chartCaptureFailureLine(std::string_view error);
  static void logChartCaptureFailure(std::string_view error);
};

}  // namespace crumbwise
