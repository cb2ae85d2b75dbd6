/*
 * Checks what the profit page draws and writes: the chart's series, scale, width and labels, then
 * the summary cards, top lists and settings texts. The chart tests hand period totals and settings
 * to ProfitChart::build or call its static helpers directly. The text tests call ProfitScreenText
 * with ready totals. No sales are involved, so the inputs here need not add up the way real
 * results would.
 */
#include "analytics/profit_chart.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "analytics/profit_screen_text.h"

namespace crumbwise {
namespace {

// Fills only the period totals; the other results keep their defaults. Each entry is a period key
// with its revenue, cost and profit, in that order.
ProfitResults resultsOf(std::vector<PeriodEntry> periods) {
  ProfitResults r;
  r.periodTotals = std::move(periods);
  return r;
}

// The defaults are made for a fixed date, so nothing here depends on the day the test runs.
ProfitSettings settingsFor(std::string timeframe, std::string chartStyle, std::string mode = "Gross") {
  ProfitSettings s = ProfitSettings::defaults(DateTime::local(2025, 1, 1));
  s.timeframe = std::move(timeframe);
  s.chartStyle = std::move(chartStyle);
  s.mode = std::move(mode);
  return s;
}

TEST(ProfitChartTest, AxisTopIsATenthAboveTheLargestValue) {
  struct Case {
    std::vector<PeriodEntry> periods;
    double top;
  };
  // Any comparison with NaN is false, and any sum or product with it is NaN again, so one bad
  // figure could spoil the whole scale if it were not passed over.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {{}, 1.1},
      {{{"2025", {0, 0, 0}}}, 1.1},
      {{{"2024", {-5, 0, -10}}, {"2025", {0, -1, -2}}}, 1.1},  // nothing above 0
      {{{"2024", {100, 40, 60}}, {"2025", {80, 120, -40}}}, 132},
      {{{"2025", {nan, 50, 10}}}, 55},  // a figure that is not a number does not take the scale
  };
  // The largest of revenue, cost and profit over all periods sets the top: the cost of 120 gives
  // 120 * 1.1 = 132. With nothing above 0 the top falls back to 1.1, so the axis never has zero
  // height.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ProfitChart::axisTopFor(c.periods), c.top);
}

TEST(ProfitChartTest, WidthPerPeriodKeptWithinLimits) {
  struct Case {
    std::size_t periods;
    bool lines;
    double width;
  };
  // A period takes 110 as bars and 90 as lines, held between 360 and 2600. Four periods give 440
  // as bars but exactly the minimum of 360 as lines; 29 as lines would be 2610 and are cut to
  // 2600.
  for (const Case& c : std::vector<Case>{{0, false, 360},
                                         {1, true, 360},
                                         {3, false, 360},
                                         {4, false, 440},
                                         {4, true, 360},
                                         {5, true, 450},
                                         {30, false, 2600},  // 3300 capped
                                         {28, true, 2520},
                                         {29, true, 2600}}) {
    EXPECT_EQ(ProfitChart::widthFor(c.periods, c.lines), c.width) << c.periods << (c.lines ? " lines" : " bars");
  }
}

TEST(ProfitChartTest, SeriesFollowChronologicalPeriods) {
  // Given out of order on purpose: the labels and all three series must be moved together, or a
  // value would stand over the wrong month.
  const ProfitResults r =
      resultsOf({{"2025-01", {10, 4, 6}}, {"2024-12", {20, 25, -5}}, {"2025-02", {0, 0, 0}}});
  const ProfitChart bars = ProfitChart::build(r, settingsFor("Monthly", "Bars"));
  EXPECT_FALSE(bars.lines);
  EXPECT_EQ(bars.periodLabels, (std::vector<std::string>{"2024-12", "2025-01", "2025-02"}));
  EXPECT_EQ(bars.series[0].values, (std::vector<double>{20, 10, 0}));
  EXPECT_EQ(bars.series[1].values, (std::vector<double>{25, 4, 0}));
  EXPECT_EQ(bars.series[2].values, (std::vector<double>{-5, 6, 0}));
  // The largest figure is a cost, 25 in 2024-12, so the top is 25 * 1.1 = 27.5.
  EXPECT_DOUBLE_EQ(bars.axisTop, 27.5);
  EXPECT_EQ(bars.axisBottom, -5);  // losses reach below 0
  EXPECT_EQ(bars.width, 360);

  // Switching the chart style changes the drawing, never the figures.
  const ProfitChart lines = ProfitChart::build(r, settingsFor("Monthly", "Lines"));
  EXPECT_TRUE(lines.lines);
  // Line points sit at 0, 1 and 2, so the axis ends at the last index and not at the number of
  // periods.
  EXPECT_EQ(lines.xMax, 2);
  EXPECT_EQ(lines.axisBottom, 0);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(lines.series[i].values, bars.series[i].values);
  EXPECT_EQ(lines.axisTop, bars.axisTop);
}

TEST(ProfitChartTest, OnePeriodLineChartSpansZeroToZero) {
  // One period has only the point at index 0, so the range has no length; the width still keeps
  // its minimum.
  const ProfitChart chart = ProfitChart::build(resultsOf({{"2025", {5, 1, 4}}}), settingsFor("Yearly", "Lines"));
  EXPECT_EQ(chart.xMax, 0);
  EXPECT_EQ(chart.width, 360);
}

TEST(ProfitChartTest, LegendAndColoursPerMode) {
  // The entries follow the order of the chart's series: revenue, cost, profit. The mode changes
  // the first two labels, since fees count as a cost only in net mode.
  const auto gross = ProfitChart::legend(false);
  const auto net = ProfitChart::legend(true);
  EXPECT_EQ(gross[0].legendLabel, "Revenue (Gross)");
  EXPECT_EQ(gross[1].legendLabel, "Cost (COGS)");
  EXPECT_EQ(net[0].legendLabel, "Revenue (Net)");
  EXPECT_EQ(net[1].legendLabel, "Cost (COGS + Fees)");
  EXPECT_EQ(net[2].legendLabel, "Profit");
  EXPECT_EQ(gross[0].colour, "#388E3C");
  EXPECT_EQ(gross[1].colour, "#D32F2F");
  EXPECT_EQ(gross[2].colour, "#1976D2");
}

TEST(ProfitChartTest, TooltipShowsTwoDecimals) {
  EXPECT_EQ(ProfitChart::tooltipText(1234.5), "1234.50");
  // -4.125 is exact in binary, so this is a true tie, and it must round away from zero. Plain
  // printf rounding to the nearest even digit would give -4.12.
  EXPECT_EQ(ProfitChart::tooltipText(-4.125), "-4.13");
  EXPECT_EQ(ProfitChart::tooltipText(0), "0.00");
}

TEST(ProfitChartTest, ValueLabelsKeepDecimalsOnlyOnASmallAxis) {
  // The argument is the axis top, not the value being labelled. On a small axis whole numbers
  // would make neighbouring labels look alike; the switch comes at exactly 10.
  EXPECT_EQ(ProfitChart::valueLabelFormat(1.1), "%.2f");  // the empty chart
  EXPECT_EQ(ProfitChart::valueLabelFormat(9.99), "%.2f");
  EXPECT_EQ(ProfitChart::valueLabelFormat(10), "%.0f");
  EXPECT_EQ(ProfitChart::valueLabelFormat(2640), "%.0f");
}

TEST(ProfitScreenTextTest, SummaryCardsInCurrencyStyleWithModeLabels) {
  // The profit does not equal revenue less cost here, which shows that the cards print the totals
  // they are given and work nothing out. The mode changes labels only, so the totals must already
  // be in that mode.
  const SummaryTotals totals{1234.5, 12, -12};
  const auto gross = ProfitScreenText::summaryCards(totals, false);
  EXPECT_EQ(gross[0].label, "Revenue (Gross)");
  EXPECT_EQ(gross[0].value, "$1,234.50");
  EXPECT_EQ(gross[1].label, "Total Cost (COGS)");
  EXPECT_EQ(gross[1].value, "$12.00");
  EXPECT_EQ(gross[2].label, "Profit");
  EXPECT_EQ(gross[2].value, "-$12.00");
  const auto net = ProfitScreenText::summaryCards(totals, true);
  EXPECT_EQ(net[0].label, "Revenue (Net)");
  EXPECT_EQ(net[1].label, "Total Cost (COGS + Fees)");
  EXPECT_EQ(net[2].value, gross[2].value);
}

TEST(ProfitScreenTextTest, TopProductsShowAtMostThree) {
  ProfitResults r;
  // Already in descending order, with a fourth entry that has to be dropped.
  r.productsByProfit = {{"Loaf (Country loaf)", 1234.5}, {"Buns (Buns)", 12}, {"Rolls (Country loaf)", -4.5},
                        {"Scones (Scones)", -9}};
  r.productsByUnits = {{"Rolls (Country loaf)", 7}};
  // These lines use a plainer money format than the cards: no thousands separator, and the minus
  // sign after the dollar sign.
  EXPECT_EQ(ProfitScreenText::topProfitLines(r),
            (std::vector<std::string>{"Loaf (Country loaf): $1234.50", "Buns (Buns): $12.00",
                                      "Rolls (Country loaf): $-4.50"}));
  EXPECT_EQ(ProfitScreenText::topUnitsLines(r), std::vector<std::string>{"Rolls (Country loaf): 7 sold"});
  EXPECT_TRUE(ProfitScreenText::topUnitsLines({}).empty());
}

TEST(ProfitScreenTextTest, SettingsBarTexts) {
  // The time of day, 18:00, must not show up in the text.
  EXPECT_EQ(ProfitScreenText::anchorButtonText(DateTime::local(2025, 1, 5, 18)), "Jan 5, 2025");
  EXPECT_EQ(ProfitScreenText::chartStyleItem("Lines"), "Chart: Lines");
  EXPECT_TRUE(ProfitScreenText::showsEmptyState({}));
}

}  // namespace
}  // namespace crumbwise
