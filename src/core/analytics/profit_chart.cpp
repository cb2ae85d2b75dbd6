/*
 * Converts processed results into the values, labels and scale of the chart. The build function
 * takes the periods in chronological order and fills the labels and the three series in step, so
 * one index means the same period in all of them. Axis and width come from that same list.
 */
#include "analytics/profit_chart.h"

#include <algorithm>
#include <cmath>

#include "util/format.h"

namespace crumbwise {

std::array<ChartSeries, 3> ProfitChart::legend(bool net) {
  return {ChartSeries{"revenue", std::string(kRevenueColour), net ? "Revenue (Net)" : "Revenue (Gross)", {}},
          ChartSeries{"cost", std::string(kCostColour), net ? "Cost (COGS + Fees)" : "Cost (COGS)", {}},
          ChartSeries{"profit", std::string(kProfitColour), "Profit", {}}};
}

double ProfitChart::axisTopFor(const std::vector<PeriodEntry>& periods) {
  double largest = 0.0;
  for (const PeriodEntry& p : periods) {
    for (double v : {p.totals.revenue, p.totals.cost, p.totals.profit}) {
      // A value that is not finite (only from out-of-range stored figures) would leave no scale.
      if (std::isfinite(v)) largest = std::max(largest, v);
    }
  }
  const double top = 1.1 * (largest > 0 ? largest : 1.0);
  return std::isfinite(top) ? top : largest;  // a largest value near the top of a double
}

double ProfitChart::widthFor(std::size_t periodCount, bool lines) {
  const double perPeriod = lines ? kLinesWidthPerPeriod : kBarsWidthPerPeriod;
  // With bars, 10 periods give 1100, 2 periods are raised from 220 to 360, and 24 are cut from
  // 2640 to 2600.
  return std::clamp(static_cast<double>(periodCount) * perPeriod, kMinWidth, kMaxWidth);
}

std::string ProfitChart::valueLabelFormat(double axisTop) { return axisTop >= 10 ? "%.0f" : "%.2f"; }

std::string ProfitChart::tooltipText(double value) { return formatFixed(value, 2); }

ProfitChart ProfitChart::build(const ProfitResults& results, const ProfitSettings& settings) {
  const std::vector<PeriodEntry> periods = ProfitAnalytics::chronologicalPeriods(results, settings.view());
  ProfitChart chart;
  chart.lines = settings.showsLines();
  chart.series = legend(settings.isNet());
  // Starting from 0 keeps the bottom of the bar chart at 0 when no value is negative.
  double smallest = 0.0;
  for (const PeriodEntry& p : periods) {
    chart.periodLabels.push_back(p.key);
    // Indexes 0, 1 and 2 rely on the order in which legend returns the series.
    chart.series[0].values.push_back(p.totals.revenue);
    chart.series[1].values.push_back(p.totals.cost);
    chart.series[2].values.push_back(p.totals.profit);
    for (double v : {p.totals.revenue, p.totals.cost, p.totals.profit}) {
      if (std::isfinite(v)) smallest = std::min(smallest, v);
    }
  }
  chart.axisTop = axisTopFor(periods);
  chart.axisBottom = chart.lines ? 0.0 : smallest;
  // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge number. A
  // single period also gives 0.
  chart.xMax = periods.empty() ? 0.0 : static_cast<double>(periods.size() - 1);
  chart.width = widthFor(periods.size(), chart.lines);
  return chart;
}

}  // namespace crumbwise
