/*
 * Builds the profit report as plain text and as a document for the PDF. The text comes first; the
 * document then reuses it, minus its title line, below a heading of its own. The two parts cover
 * different spans: the text lists every period in the results, while the product table holds the
 * anchor period alone. exportDocument joins the steps by rolling up that period's rows, generating
 * the text and passing both to the document builder.
 */
#include "analytics/profit_report.h"

#include <algorithm>

#include "analytics/profit_chart.h"
#include "analytics/profit_periods.h"
#include "analytics/profit_screen_text.h"
#include "util/diagnostics.h"
#include "util/format.h"

namespace crumbwise {

doc::Table ProfitReport::chartLegend(bool net) {
  // The legend is a single row in which each series takes two columns and two cells, so three
  // series would make six of each.
  doc::Table legend;
  legend.fontSize = 10;
  legend.cellPadding = doc::Margins{3, 6, 3, 6};
  doc::TableRow row;
  for (const ChartSeries& series : ProfitChart::legend(net)) {
    // A narrow cell filled with the series colour stands for the chart's swatch.
    legend.columns.push_back({0.12, doc::Align::Left});
    legend.columns.push_back({1.0, doc::Align::Left});
    row.cell("").cell(series.legendLabel);
    // The label cell was added last, so the swatch is the one before it: after the second series
    // the row has four cells and index 2 is coloured.
    row.cells[row.cells.size() - 2].background = doc::Rgb::fromHex(series.colour);
  }
  legend.rows.push_back(std::move(row));
  return legend;
}

std::string ProfitReport::_generateProfitReportText(const ProfitResults& results, const ProfitSettings& settings) {
  // The title has to stay one line and come first, because summaryText cuts the text at the first
  // line break.
  std::string text = "Crumbwise – Profit Analytics\n";
  text += "Timeframe: " + settings.timeframe + "\n";
  if (!settings.allChannels()) text += "Sales Channel: " + settings.channel + "\n";
  text += "\n--- Revenue, Cost, and Profit ---\n";
  // The view must be the one the results were processed with, since it decides how their keys are
  // read as dates.
  for (const PeriodEntry& p : ProfitAnalytics::chronologicalPeriods(results, settings.view())) {
    text += p.key + ":\n";
    text += "  Revenue:  " + formatMoney(p.totals.revenue) + "\n";
    text += "  Cost:     " + formatMoney(p.totals.cost) + "\n";
    text += "  Profit:   " + formatMoney(p.totals.profit) + "\n";
    text += "\n";
  }

  const auto appendTop = [&](const std::vector<std::string>& lines) {
    // Without counted products both lists say "None"; the period section above simply stays empty.
    if (lines.empty()) text += "None\n";
    for (const std::string& line : lines) text += line + "\n";
  };
  text += "\n--- Products by Profit (3 shown) ---\n";
  appendTop(ProfitScreenText::topProfitLines(results));
  text += "\n--- Units Sold Summary (3 shown) ---\n";
  appendTop(ProfitScreenText::topUnitsLines(results));
  return text;
}

ProfitRange ProfitReport::rangeForView(const ProfitSettings& settings) {
  return ProfitPeriods::anchorRange(settings.view(), settings.anchorDate);
}

std::string ProfitReport::summaryText(const std::string& reportText) {
  const std::size_t lineEnd = reportText.find('\n');
  // For "Title\nBody" the break is at 5 and the rest starts at 6. A text without a break is all
  // title and gives an empty string; without the check, npos + 1 would wrap to 0 and return the
  // whole text.
  return lineEnd == std::string::npos ? std::string() : reportText.substr(lineEnd + 1);
}

// The settings should be those the text and rows were made with: they supply the headings and
// choose the revenue column, and nothing here compares them with the text.
doc::Document ProfitReport::document(const std::string& reportText, const ProfitSettings& settings,
                                     const std::vector<ProductRollupRow>& anchorRows,
                                     const std::optional<std::string>& chartPng) {
  const bool net = settings.isNet();
  doc::Document pdf;
  pdf.title = std::string(kShareSubject);
  pdf.margins = doc::Margins::all(kMargin);

  pdf.heading(std::string(kShareSubject), 0, 20.0);
  if (!settings.allChannels()) pdf.paragraph("Sales Channel: " + settings.channel);
  pdf.paragraph("Timeframe: " + settings.timeframe);
  pdf.gap(12);
  if (chartPng) {
    pdf.subheading("Chart", 14.0);
    pdf.gap(6);
    pdf.image(*chartPng, kChartWidth);
    pdf.gap(6);
    pdf.table(chartLegend(net));
    pdf.gap(16);
  } else {
    pdf.paragraph(std::string(kChartUnavailable));
  }
  pdf.paragraph(summaryText(reportText));
  pdf.gap(12);

  std::string tableHeading = std::string("Product Breakdown") + (net ? " (Net)" : " (Gross)");
  if (!settings.allChannels()) tableHeading += " • " + settings.channel;
  pdf.subheading(tableHeading, 14.0);
  pdf.gap(6);

  // Returning here leaves out the table, which would otherwise show a header and a row of zero
  // totals.
  if (anchorRows.empty()) {
    pdf.paragraph(std::string(kNoProductSales));
    return pdf;
  }

  doc::Table table;
  // The widths follow the order of the header cells, and every row added below fills the same five
  // columns.
  table.columns = {{2.5, doc::Align::Left},
                   {0.9, doc::Align::Right},
                   {1.2, doc::Align::Right},
                   {1.4, doc::Align::Right},
                   {1.2, doc::Align::Right}};
  table.fontSize = 10;
  table.borderWidth = 0.5;
  doc::TableRow header;
  header.boldCell("Product").boldCell("Units").boldCell("Cost").boldCell(net ? "Revenue (Net)" : "Revenue (Gross)")
      .boldCell("Profit");
  table.header = header;

  // Totals add the unrounded figures, so they can differ from the sum of what is printed: two rows
  // of 1.4 units each show 1, and the total shows 3.
  double units = 0.0, cogs = 0.0, revenue = 0.0;
  for (const ProductRollupRow& r : anchorRows) {
    const double rowRevenue = net ? r.revenueNet : r.revenueGross;
    doc::TableRow row;
    // Profit is derived here from the chosen mode's revenue less the cost of goods, so revenue 50
    // and cost 20 show 30.
    row.cell(r.productName)
        .cell(formatFixed(r.unitsSold, 0))
        .cell(formatCurrency(r.cogs))
        .cell(formatCurrency(rowRevenue))
        .cell(formatCurrency(rowRevenue - r.cogs));
    table.rows.push_back(std::move(row));
    units += r.unitsSold;
    cogs += r.cogs;
    revenue += rowRevenue;
  }
  // An empty row sets the totals apart; it needs all five cells like any other row.
  doc::TableRow spacer;
  spacer.cell("").cell("").cell("").cell("").cell("");
  table.rows.push_back(std::move(spacer));
  doc::TableRow totals;
  totals.cell("Totals")
      .cell(formatFixed(units, 0))
      .cell(formatCurrency(cogs))
      .cell(formatCurrency(revenue))
      .cell(formatCurrency(revenue - cogs));
  table.rows.push_back(std::move(totals));
  pdf.table(std::move(table));
  return pdf;
}

doc::Document ProfitReport::exportDocument(const std::vector<SaleEvent>& saleEvents, const std::vector<Recipe>& recipes,
                                           const std::vector<PackagingItem>& packagingItems,
                                           const ProfitResults& results, const ProfitSettings& settings,
                                           const std::optional<std::string>& chartPng) {
  // The rows are rolled up from the lists because the results hold product figures for all periods
  // together, not for one period.
  const std::vector<ProductRollupRow> rows =
      rollupProducts(settings.channelFilter(), saleEvents, packagingItems, rangeForView(settings), recipes);
  return document(_generateProfitReportText(results, settings), settings, rows, chartPng);
}

// Only builds the words, so they can be had without writing to the log.
std::string ProfitReport::chartCaptureFailureLine(std::string_view error) {
  return "⚠️ Failed to capture chart image: " + std::string(error);
}

void ProfitReport::logChartCaptureFailure(std::string_view error) { diag::log(chartCaptureFailureLine(error)); }

}  // namespace crumbwise
