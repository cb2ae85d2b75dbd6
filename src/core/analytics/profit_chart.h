#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/profit_processing.h"
#include "analytics/profit_settings.h"

namespace crumbwise {

// One series of the chart with its colour and the legend label of the current mode.
struct ChartSeries {
  std::string name;    // "revenue", "cost" or "profit"
  std::string colour;  // "#RRGGBB"
  std::string legendLabel;
  std::vector<double> values;  // one per period, earliest first
};

// Everything the revenue/cost/profit chart draws, for one processing run and mode.
struct ProfitChart {
  // Shade 700 of material green, red and blue; line tooltips sit on blue-grey.
  static constexpr std::string_view kRevenueColour = "#388E3C";
  static constexpr std::string_view kCostColour = "#D32F2F";
  static constexpr std::string_view kProfitColour = "#1976D2";
  static constexpr std::string_view kLineTooltipColour = "#607D8B";
  static constexpr std::string_view kTooltipTextColour = "#FFFFFF";
  static constexpr double kTooltipFontSize = 14;
  static constexpr double kPeriodLabelFontSize = 10;
  static constexpr double kValueLabelReserve = 40;  // room for the value labels at the left

  static constexpr double kHeight = 300;
  static constexpr double kMinWidth = 360;
  static constexpr double kMaxWidth = 2600;
  static constexpr double kBarsWidthPerPeriod = 110;
  static constexpr double kLinesWidthPerPeriod = 90;
  static constexpr double kMarginLeft = 12, kMarginTop = 8, kMarginRight = 20, kMarginBottom = 8;
  static constexpr double kBarWidth = 10, kBarCornerRadius = 3, kBarSpacing = 6;
  static constexpr double kLineWidth = 3;
  static constexpr int kAnimationMs = 150;

  static constexpr std::string_view kCaption = "COGS shown is based on prepared quantities (not reduced for unsold).";

  bool lines = false;                     // three lines instead of grouped bars
  std::vector<std::string> periodLabels;  // the period keys, earliest first, under x = 0 … n − 1
  std::array<ChartSeries, 3> series;      // revenue, cost, profit
  double axisTop = 1.1;
  double axisBottom = 0.0;  // bars reach below 0 for losses; the line chart's axis starts at 0
  double xMax = 0.0;        // the line chart's x axis runs 0 … xMax
  double width = kMinWidth;

  static ProfitChart build(const ProfitResults& results, const ProfitSettings& settings);

  // 1.1 × the largest value; 1.1 when no value is above 0.
  static double axisTopFor(const std::vector<PeriodEntry>& periods);
  // periods × 110 (bars) or × 90 (lines), kept within 360 … 2600.
  static double widthFor(std::size_t periodCount, bool lines);
  // The printf pattern of the value axis labels: whole numbers once the axis reaches 10, else
  // two decimals (so the empty chart's 0 … 1.1 does not read 0, 0, 1, 1).
  static std::string valueLabelFormat(double axisTop);
  // A touched bar or point: the value with two decimals.
  static std::string tooltipText(double value);
  // "Revenue (Gross)" / "Revenue (Net)", "Cost (COGS)" / "Cost (COGS + Fees)", "Profit".
  static std::array<ChartSeries, 3> legend(bool net);
};

}  // namespace crumbwise
