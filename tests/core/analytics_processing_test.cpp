/*
 * Checks how sale events become period totals, product rankings and summary sums, with amounts
 * that can be worked out by hand. The builder functions make events whose prepared cost is already
 * stamped, run() hands them to ProfitAnalytics with the fixture's recipes and packaging, and the
 * tests compare the returned ProfitResults. Gross and Net read the same events differently: Net
 * applies the discount and counts the fees, Gross leaves both out. The fixture's capture spans
 * each test, so a diagnostic line written while processing fails the test that caused it. One test
 * builds ProfitInputs itself, to reuse them under several settings.
 */
#include "analytics/profit_processing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_builders.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;

// The fixed anchor keeps results from depending on today's date. Three fields are replaced; the
// rest, such as the chart style, stay at their defaults.
ProfitSettings settings(std::string timeframe, std::string mode = "Gross", std::string channel = "All") {
  ProfitSettings s = ProfitSettings::defaults(DateTime::local(2025, 1, 15));
  s.timeframe = std::move(timeframe);
  s.mode = std::move(mode);
  s.channel = std::move(channel);
  return s;
}

// Prepared 10, sold 8 at 5, the prepared cost stamped at 20.
SaleProduct stampedLine(std::string name, std::string recipeId, double quantity = 10, double sold = 8,
                        double price = 5, double cogs = 20) {
  // The stamped cost covers the whole prepared quantity, not one unit: with the default numbers a
  // piece costs 20 / 10 = 2, so the 8 sold carry 16 and the 2 left over carry 4.
  SaleProduct line = productLine(std::move(name), std::move(recipeId), quantity, sold, price);
  line.cogsForPrepared = cogs;
  return line;
}

// The discount is a fraction, 0.2 for 20 percent. An empty optional leaves the event with no
// stated fees.
SaleEvent withMoney(SaleEvent event, double discount, std::optional<double> fees) {
  event.discountPercentage = discount;
  event.miscFees = fees;
  return event;
}

// Keeps the periods in the order given and does not sort, because some tests check that order and
// sorting would hide a difference.
std::vector<std::string> keysOf(const std::vector<PeriodEntry>& periods) {
  std::vector<std::string> keys;
  for (const PeriodEntry& p : periods) keys.push_back(p.key);
  return keys;
}

class ProfitProcessingTest : public ::testing::Test {
 protected:
  // Product labels take the recipe's name from this list by id; a line whose id is not here is
  // labelled Unknown.
  std::vector<Recipe> recipes{recipe("r-loaf", "Country loaf"), recipe("r-buns", "Buns")};
  std::vector<PackagingItem> packaging{packagingItem("box", "Box", 0.5)};
  diag::Capture capture;  // processing is silent

  ProfitResults run(const std::vector<SaleEvent>& events, const ProfitSettings& s) {
    return ProfitAnalytics::_processData(events, recipes, packaging, s);
  }

  // gtest builds a new fixture for every test, so the lines checked here belong to this test
  // alone.
  void TearDown() override { EXPECT_TRUE(capture.lines().empty()); }
};

TEST_F(ProfitProcessingTest, PeriodsChargeAllPreparedCostWhileProductsChargeTheSoldShare) {
  // Discount 0.2 and fees 15; 10 prepared, 8 sold at 5, cost 20 stamped.
  const std::vector<SaleEvent> events{
      withMoney(saleEvent("a", DateTime::local(2025, 3, 8, 9), {stampedLine("Sourdough loaf", "r-loaf")}), 0.2, 15.0)};
  // The two profits are not meant to agree. In Gross the product shows 24 and the period 20, apart
  // by the 4 spent on two unsold loaves. In Net the gap is 16 - (-3) = 19: those 4 plus the 15 in
  // fees.
  struct Case {
    const char* mode;
    PeriodTotals period;
    double productProfit;
  };
  const Case cases[] = {
      // Gross: revenue 40, cost 20 (all prepared), fees ignored; product charged 20 × 8/10 = 16.
      {"Gross", {40, 20, 20}, 40 - 16},
      // Net: revenue 32; fees join the cost and leave the profit; product charged 16 again.
      {"Net", {32, 35, -3}, 32 - 16},
  };
  for (const Case& c : cases) {
    const ProfitResults r = run(events, settings("Monthly", c.mode));
    // ASSERT stops the test before the indexing below, which would read past the end of an empty
    // vector.
    ASSERT_EQ(r.periodTotals.size(), 1u) << c.mode;
    EXPECT_EQ(r.periodTotals[0].key, "2025-03");
    EXPECT_DOUBLE_EQ(r.periodTotals[0].totals.revenue, c.period.revenue) << c.mode;
    EXPECT_DOUBLE_EQ(r.periodTotals[0].totals.cost, c.period.cost) << c.mode;
    EXPECT_DOUBLE_EQ(r.periodTotals[0].totals.profit, c.period.profit) << c.mode;
    ASSERT_EQ(r.productsByProfit.size(), 1u);
    EXPECT_EQ(r.productsByProfit[0].label, "Sourdough loaf (Country loaf)");
    EXPECT_DOUBLE_EQ(r.productsByProfit[0].value, c.productProfit) << c.mode;
    // Units count what was sold, so neither the mode, the discount nor the fees move them.
    EXPECT_DOUBLE_EQ(r.productsByUnits[0].value, 8);
  }
}

TEST_F(ProfitProcessingTest, LinesAndEventsThatSellNothing) {
  // Nothing prepared but a stamped cost: the period pays it, the product is charged nothing.
  const SaleEvent zeroQuantity =
      saleEvent("zero", DateTime::local(2025, 1, 4), {stampedLine("Rolls", "r-buns", 0, 0, 3, 12)});
  // Fees and no lines: an entry of zeros in gross mode, a loss of the fees in net mode.
  const SaleEvent feesOnly = withMoney(saleEvent("fees", DateTime::local(2025, 2, 1)), 0, 15.0);
  // A future event with prepared products and no sales lowers profit by its prepared cost.
  const SaleEvent future = saleEvent("future", DateTime::local(2030, 6, 1), {stampedLine("Rolls", "r-buns", 12, 0)});

  // The January line has a prepared quantity of 0, so its sold share would be 0/0. The 0 expected
  // for its product means that case has to be kept out of the division.
  const ProfitResults gross = run({zeroQuantity, feesOnly, future}, settings("Monthly"));
  // The anchor is January 2025, yet June 2030 is listed: the monthly totals cover the months the
  // events fall in, not a range around the anchor.
  ASSERT_EQ(keysOf(gross.periodTotals), (std::vector<std::string>{"2025-01", "2025-02", "2030-06"}));
  EXPECT_DOUBLE_EQ(gross.periodTotals[0].totals.cost, 12);
  EXPECT_DOUBLE_EQ(gross.periodTotals[0].totals.profit, -12);
  EXPECT_DOUBLE_EQ(gross.periodTotals[1].totals.revenue, 0);
  EXPECT_DOUBLE_EQ(gross.periodTotals[1].totals.cost, 0);
  EXPECT_DOUBLE_EQ(gross.periodTotals[1].totals.profit, 0);
  EXPECT_DOUBLE_EQ(gross.periodTotals[2].totals.cost, 20);
  EXPECT_DOUBLE_EQ(gross.periodTotals[2].totals.profit, -20);
  // Both lines name Rolls and the same recipe, so they share one product entry. The 20 spent on
  // twelve unsold rolls shows up in June's -20 and not here.
  ASSERT_EQ(gross.productsByProfit.size(), 1u);
  EXPECT_DOUBLE_EQ(gross.productsByProfit[0].value, 0);  // neither line sold anything

  const ProfitResults net = run({feesOnly}, settings("Monthly", "Net"));
  EXPECT_DOUBLE_EQ(net.periodTotals[0].totals.cost, 15);
  EXPECT_DOUBLE_EQ(net.periodTotals[0].totals.profit, -15);
}

TEST_F(ProfitProcessingTest, ChannelFilterCountsOnlyThatChannel) {
  const std::vector<SaleEvent> events{
      saleEvent("m", DateTime::local(2025, 3, 1), {stampedLine("Loaf", "r-loaf")}, SaleChannel::FarmersMarket),
      saleEvent("p", DateTime::local(2025, 4, 1), {stampedLine("Loaf", "r-loaf", 4, 4, 10, 8)}, SaleChannel::PopUp),
  };
  // Both events bring in 40 (8 × 5 and 4 × 10), so the revenue alone could not tell which one was
  // kept; the key 2025-04 does.
  const ProfitResults popUp = run(events, settings("Monthly", "Gross", "Pop Up"));
  ASSERT_EQ(keysOf(popUp.periodTotals), std::vector<std::string>{"2025-04"});
  EXPECT_DOUBLE_EQ(popUp.periodTotals[0].totals.revenue, 40);
  EXPECT_EQ(keysOf(run(events, settings("Monthly")).periodTotals), (std::vector<std::string>{"2025-03", "2025-04"}));
  // A channel with no events gives empty results, not the empty state.
  const ProfitResults none = run(events, settings("Monthly", "Gross", "Wholesale Account"));
  EXPECT_TRUE(none.periodTotals.empty());
  EXPECT_TRUE(none.productsByProfit.empty());
}

TEST_F(ProfitProcessingTest, ProductsByLabelLargestFirstWithUnknownRecipes) {
  const std::vector<SaleEvent> events{
      saleEvent("a", DateTime::local(2025, 3, 1),
                {stampedLine("Rolls", "deleted-recipe", 10, 10, 1, 2),  // profit 8, 10 units
                 stampedLine("Loaf", "r-loaf", 10, 2, 5, 10),           // profit 10 - 2 = 8, 2 units
                 stampedLine("Loaf", "r-buns", 10, 5, 2, 10)}),         // same name, other recipe: 10 - 5
      saleEvent("b", DateTime::local(2025, 3, 2), {stampedLine("Loaf", "r-loaf", 10, 4, 5, 10)}),  // +16
  };
  // Products are grouped by name and recipe together and ranked by their sums over all events.
  // After the first event Rolls and the country loaf stand level at 8; the second adds 4 × 5 - 10
  // × 4/10 = 16 and puts the loaf first.
  const ProfitResults r = run(events, settings("Yearly"));
  ASSERT_EQ(r.productsByProfit.size(), 3u);
  EXPECT_EQ(r.productsByProfit[0].label, "Loaf (Country loaf)");
  EXPECT_DOUBLE_EQ(r.productsByProfit[0].value, 8 + 16);
  EXPECT_EQ(r.productsByProfit[1].label, "Rolls (Unknown)");
  EXPECT_EQ(r.productsByProfit[2].label, "Loaf (Buns)");
  EXPECT_DOUBLE_EQ(r.productsByProfit[2].value, 5);
  // The units list is ranked on its own: Rolls 10, country loaf 2 + 4 = 6, buns loaf 5. A line
  // whose recipe is gone still counts, with its stamped cost.
  EXPECT_EQ(r.productsByUnits[0].label, "Rolls (Unknown)");
  EXPECT_EQ(r.productsByUnits[1].label, "Loaf (Country loaf)");
  EXPECT_DOUBLE_EQ(r.productsByUnits[1].value, 6);
}

TEST_F(ProfitProcessingTest, PeriodsKeepFirstMetOrderUntilSortedForDisplay) {
  const std::vector<SaleEvent> events{
      saleEvent("jan", DateTime::local(2025, 1, 10)),
      saleEvent("dec", DateTime::local(2024, 12, 20)),
      saleEvent("jan2", DateTime::local(2025, 1, 20)),
  };
  // The third event joins the January entry instead of opening another, and events without lines
  // still open a period. Code that needs time order has to call chronologicalPeriods.
  const ProfitResults r = run(events, settings("Monthly"));
  EXPECT_EQ(keysOf(r.periodTotals), (std::vector<std::string>{"2025-01", "2024-12"}));
  EXPECT_EQ(keysOf(ProfitAnalytics::chronologicalPeriods(r, ProfitView::monthly)),
            (std::vector<std::string>{"2024-12", "2025-01"}));
}

// The screen keeps one ProfitInputs per set of lists and processes it again on every settings
// change; it must not depend on the lists it was built from staying around.
TEST_F(ProfitProcessingTest, InputsOutliveTheirListsAndServeEverySetting) {
  ProfitInputs inputs;
  {
    const std::vector<Recipe> shortLived{recipe("r-loaf", "Country loaf")};
    const std::vector<SaleEvent> events{
        withMoney(saleEvent("a", DateTime::local(2025, 1, 12), {stampedLine("Loaf", "r-loaf")}), 0.2, 15.0),
        saleEvent("b", DateTime::local(2025, 1, 13), {stampedLine("Loaf", "r-loaf", 4, 4, 10, 8)}, SaleChannel::PopUp),
    };
    // Assigned inside the block, so events and shortLived are destroyed before the first use
    // below. Pointers or references into them would dangle from then on.
    inputs = ProfitInputs(events, shortLived, {});
  }
  // 12 January 2025 is a Sunday and the 13th a Monday, so two neighbouring days land in different
  // weeks. A week's key is the date of its Monday.
  const ProfitResults weeklyNet = ProfitAnalytics::_processData(inputs, settings("Weekly", "Net"));
  ASSERT_EQ(keysOf(weeklyNet.periodTotals), (std::vector<std::string>{"2025-01-06", "2025-01-13"}));
  EXPECT_DOUBLE_EQ(weeklyNet.periodTotals[0].totals.profit, 32 - 20 - 15);
  EXPECT_EQ(weeklyNet.productsByProfit.at(0).label, "Loaf (Country loaf)");
  EXPECT_DOUBLE_EQ(weeklyNet.productsByProfit.at(0).value, (32 - 16) + (40 - 8));

  // A second run on the same inputs with another mode and channel: the first run must leave them
  // unchanged, and they must hold the events of both channels, since the filter is applied per
  // run.
  const ProfitResults popUpYear = ProfitAnalytics::_processData(inputs, settings("Yearly", "Gross", "Pop Up"));
  ASSERT_EQ(keysOf(popUpYear.periodTotals), std::vector<std::string>{"2025"});
  EXPECT_DOUBLE_EQ(popUpYear.periodTotals[0].totals.revenue, 40);
  EXPECT_DOUBLE_EQ(popUpYear.productsByUnits.at(0).value, 4);
}

TEST_F(ProfitProcessingTest, SummaryTotalsSumEveryPeriod) {
  const SummaryTotals none = ProfitAnalytics::_computeSummaryTotals({});
  EXPECT_EQ(none.revenue, 0);
  EXPECT_EQ(none.cost, 0);
  EXPECT_EQ(none.outcome, 0);

  const std::vector<SaleEvent> events{
      saleEvent("a", DateTime::local(2024, 5, 1), {stampedLine("Loaf", "r-loaf")}),
      withMoney(saleEvent("b", DateTime::local(2025, 5, 1), {stampedLine("Loaf", "r-loaf", 4, 4, 10, 8)}), 0.5, 3.0),
  };
  // Two years give two periods: 40 - 20 = 20 for 2024 and, with half off and fees of 3, 20 - 11 =
  // 9 for 2025. The outcome 29 is also 60 - 31.
  const SummaryTotals net = ProfitAnalytics::_computeSummaryTotals(run(events, settings("Yearly", "Net")));
  EXPECT_DOUBLE_EQ(net.revenue, 40 + 20);
  EXPECT_DOUBLE_EQ(net.cost, 20 + 8 + 3);
  EXPECT_DOUBLE_EQ(net.outcome, 20 + 9);
}

}  // namespace
}  // namespace crumbwise
