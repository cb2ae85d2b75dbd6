/*
 * Checks the product table built from sale events: which sales count, how rows are ordered, and
 * the title, footer, CSV and drill-down made from them. The helpers make sale lines with a known
 * cost, and the fixture's build() passes them with two recipes to ProductBreakdown::build. From
 * there each test reads the finished table, so the expected figures can be worked out by hand from
 * units, price, cost and discount.
 */
#include "analytics/product_breakdown.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "record_builders.h"

namespace crumbwise {
namespace {

using namespace testing_support;

// The sold quantity goes in twice, so nothing is left over to blur the figures. The cost is for
// the whole line, not per unit: 7 sold at 0.50 with a cost of 8 gives 3.50 - 8 = -4.50.
SaleProduct costedLine(std::string name, std::string recipeId, double sold, double price, double cogs) {
  SaleProduct line = productLine(std::move(name), std::move(recipeId), sold, sold, price);
  line.cogsForPrepared = cogs;
  return line;
}

// The discount is a fraction, not a percentage figure: 0.5 halves the net revenue. The event is
// taken by value, so the caller's own stays unchanged.
SaleEvent discounted(SaleEvent event, double discount) {
  event.discountPercentage = discount;
  return event;
}

// Keeps the row order, so one comparison checks both which products are in the table and how they
// are sorted.
std::vector<std::string> namesOf(const ProductBreakdown& table) {
  std::vector<std::string> names;
  for (const BreakdownRow& row : table.rows) names.push_back(row.productName);
  return names;
}

class ProductBreakdownTest : public ::testing::Test {
 protected:
  std::vector<Recipe> recipes{recipe("r-loaf", "Country loaf"), recipe("r-scone", "Scones")};
  std::vector<PackagingItem> packaging;

  // The defaults give gross figures, all channels and the initial sort, which is profit with the
  // largest first. This helper takes the sort before the channel, while ProductBreakdown::build
  // takes them the other way round.
  ProductBreakdown build(const std::vector<SaleEvent>& events, ProfitView view, DateTime anchor, bool net = false,
                         BreakdownSort sort = {}, std::optional<SaleChannel> channel = std::nullopt) {
    return ProductBreakdown::build(events, recipes, packaging, view, anchor, net, channel, sort);
  }
};

TEST_F(ProductBreakdownTest, TitleNamesThePeriod) {
  struct Case {
    ProfitView view;
    DateTime anchor;
    const char* title;
  };
  // January 15 and December 31, 2025 are both Wednesdays, so each title must step back to Monday,
  // and the second week runs into the new year. The month case sits late on the last day, where a
  // slip in the end of the month would show.
  const Case cases[] = {
      {ProfitView::weekly, DateTime::local(2025, 1, 15), "Product Breakdown • Week of Jan 13 — Jan 19"},
      {ProfitView::weekly, DateTime::local(2025, 12, 31), "Product Breakdown • Week of Dec 29 — Jan 4"},
      {ProfitView::monthly, DateTime::local(2025, 3, 31, 23), "Product Breakdown • March 2025"},
      {ProfitView::yearly, DateTime::local(2025, 3, 31), "Product Breakdown • 2025"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProductBreakdown::_titleForView(c.view, c.anchor), c.title);
}

TEST_F(ProductBreakdownTest, CountsOnlyTheAnchorPeriodAndChannel) {
  // The week runs from Monday the 13th up to, but not including, Monday the 20th. The sales at its
  // first midnight and its last minute add up to 2 + 1 = 3 loaves; the 100 sold on the 20th would
  // be hard to miss.
  const std::vector<SaleEvent> events{
      saleEvent("mon", DateTime::local(2025, 1, 13), {costedLine("Loaf", "r-loaf", 2, 5, 4)}),
      saleEvent("sun", DateTime::local(2025, 1, 19, 23, 59), {costedLine("Loaf", "r-loaf", 1, 5, 2)}),
      saleEvent("next", DateTime::local(2025, 1, 20), {costedLine("Loaf", "r-loaf", 100, 5, 1)}),
      saleEvent("shop", DateTime::local(2025, 1, 14), {costedLine("Scone", "r-scone", 3, 2, 1)}, SaleChannel::LocalShop),
  };
  const ProductBreakdown week = build(events, ProfitView::weekly, DateTime::local(2025, 1, 15));
  // Loaf leads on profit: 15 - 6 = 9 against 6 - 1 = 5 for Scone.
  EXPECT_EQ(namesOf(week), (std::vector<std::string>{"Loaf", "Scone"}));
  EXPECT_EQ(week.rows[0].unitsSold, 3);
  EXPECT_EQ(week.period.end.toIso(), "2025-01-20T00:00:00.000");

  // The other events leave the channel at its default, so only the scone sale passes this filter.
  const ProductBreakdown shop = build(events, ProfitView::weekly, DateTime::local(2025, 1, 15), false, {},
                                      SaleChannel::LocalShop);
  EXPECT_EQ(namesOf(shop), std::vector<std::string>{"Scone"});
}

TEST_F(ProductBreakdownTest, HeaderTapsPickTheColumnThenFlipIt) {
  // A tap returns a new sort and leaves the old one as it was. A new column starts ascending, the
  // current one flips, and column 0 is ignored: from {4, false}, tapping 1 gives {1, true}, and
  // tapping 1 again gives {1, false}.
  const BreakdownSort initial;
  EXPECT_EQ(initial, (BreakdownSort{4, false}));
  const BreakdownSort units = initial.afterHeaderTap(1);
  EXPECT_EQ(units, (BreakdownSort{1, true}));
  EXPECT_EQ(units.afterHeaderTap(1), (BreakdownSort{1, false}));
  EXPECT_EQ(units.afterHeaderTap(1).afterHeaderTap(2), (BreakdownSort{2, true}));
  EXPECT_EQ(units.afterHeaderTap(0), units) << "the product column does not sort";
  EXPECT_EQ(initial.afterHeaderTap(4), (BreakdownSort{4, true}));
}

TEST_F(ProductBreakdownTest, SortsByTheFiguresOfTheCurrentMode) {
  // Half off at one event: gross figures rank Loaf first, net figures rank Scone first.
  const std::vector<SaleEvent> events{
      discounted(saleEvent("half", DateTime::local(2025, 3, 1), {costedLine("Loaf", "r-loaf", 10, 11, 30)}), 0.5),
      saleEvent("full", DateTime::local(2025, 3, 2), {costedLine("Scone", "r-scone", 40, 2, 10)}),
  };
  const DateTime march = DateTime::local(2025, 3, 15);
  struct Case {
    bool net;
    // Columns count from 0 in header order: 1 units, 2 COGS, 3 revenue, 4 profit. The flag is true
    // for ascending.
    BreakdownSort sort;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {false, {3, false}, {"Loaf", "Scone"}},  // gross revenue 110 vs 80
      {true, {3, false}, {"Scone", "Loaf"}},   // net revenue 55 vs 80
      {false, {4, false}, {"Loaf", "Scone"}},  // gross profit 80 vs 70
      {true, {4, false}, {"Scone", "Loaf"}},   // net profit 25 vs 70
      {true, {4, true}, {"Loaf", "Scone"}},
      {false, {2, false}, {"Loaf", "Scone"}},  // cogs 30 vs 10
      {false, {1, true}, {"Loaf", "Scone"}},   // units 10 vs 40
  };
  // The discount lowers revenue but not cost, so Loaf's net profit is 55 - 30 = 25 and not half of
  // its gross 80. That gap is what swaps the two rows.
  for (const Case& c : cases) {
    const ProductBreakdown table = build(events, ProfitView::monthly, march, c.net, c.sort);
    EXPECT_EQ(namesOf(table), c.order) << "column " << c.sort.column << (c.net ? " net" : " gross");
  }
}

TEST_F(ProductBreakdownTest, CellsFooterAndCsvOfALossAndBigFigures) {
  const std::vector<SaleEvent> events{
      saleEvent("a", DateTime::local(2025, 3, 1),
                {costedLine("Scones, plain", "r-scone", 7, 0.5, 8), costedLine("Loaf", "r-loaf", 2469, 0.5, 200)}),
  };
  const ProductBreakdown table = build(events, ProfitView::monthly, DateTime::local(2025, 3, 31));
  // Fatal, because the lines below index both rows.
  ASSERT_EQ(table.rows.size(), 2u);
  // Profit sorts downwards by default, so the loss comes last although its event line was given
  // first.
  const BreakdownRow& loss = table.rows[1];
  EXPECT_EQ(loss.productName, "Scones, plain");
  EXPECT_EQ(loss.unitsText, "7");
  EXPECT_EQ(loss.profitText, "-$4.50");
  EXPECT_TRUE(loss.isLoss());
  EXPECT_EQ(ProductBreakdown::profitColour(loss.profit), "#D32F2F");
  // Breaking even takes the same colour as a gain; only a figure below 0 takes the loss colour.
  EXPECT_EQ(ProductBreakdown::profitColour(0), "#388E3C");
  EXPECT_EQ(table.rows[0].revenueText, "$1,234.50");
  EXPECT_EQ(table.footer, "Totals:  COGS $208.00 • Revenue $1,238.00 • Profit $1,030.00");
  // Amounts of a thousand or more contain a comma, so they are quoted just like the product name
  // with one. The rows keep the table's order, a blank line sets off the totals, and no line break
  // follows them. Units add up to 2469 + 7 = 2476.
  EXPECT_EQ(table.csv(),
            "Product,Units Sold,COGS,Revenue (Gross),Profit (Gross)\n"
            "Loaf,2469,$200.00,\"$1,234.50\",\"$1,034.50\"\n"
            "\"Scones, plain\",7,$8.00,$3.50,-$4.50\n"
            "\n"
            "Totals,2476,$208.00,\"$1,238.00\",\"$1,030.00\"");
}

TEST_F(ProductBreakdownTest, EmptyPeriodHasHeadersZeroTotalsAndAShortCsv) {
  // Built in net mode, so the last two headers change their suffix even with no rows to show.
  const ProductBreakdown table = build({}, ProfitView::weekly, DateTime::local(2025, 1, 15), true);
  EXPECT_TRUE(table.rows.empty());
  EXPECT_EQ(table.headers,
            (std::array<std::string, 5>{"Product", "Units Sold", "COGS", "Revenue (Net)", "Profit (Net)"}));
  EXPECT_EQ(table.footer, "Totals:  COGS $0.00 • Revenue $0.00 • Profit $0.00");
  // The blank line before the totals stays although there are no product lines above it.
  EXPECT_EQ(table.csv(), "Product,Units Sold,COGS,Revenue (Net),Profit (Net)\n\nTotals,0,$0.00,$0.00,$0.00");
}

TEST_F(ProductBreakdownTest, EscQuotesOnlyWhatNeedsIt) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A comma, a quote, a line feed or a carriage return each calls for quotes, and a quote inside
  // is doubled. A leading minus sign does not, so losses stay plain in the CSV.
  for (const Case& c : std::vector<Case>{{"Scones", "Scones"},
                                         {"", ""},
                                         {"Scones, plain", "\"Scones, plain\""},
                                         {"The \"big\" loaf", "\"The \"\"big\"\" loaf\""},
                                         {"two\nlines", "\"two\nlines\""},
                                         {"cr\rlf", "\"cr\rlf\""},
                                         {"-$12.00", "-$12.00"}}) {
    EXPECT_EQ(ProductBreakdown::esc(c.in), c.out);
  }
}

TEST_F(ProductBreakdownTest, DrillDownOpensTheSalesListOnTheProductAndPeriod) {
  const std::vector<SaleEvent> events{saleEvent("a", DateTime::local(2025, 3, 3), {costedLine("Loaf", "r-loaf", 1, 5, 1)})};
  const ProductBreakdown table = build(events, ProfitView::monthly, DateTime::local(2025, 3, 10));
  const ProfitDrillDown drill = table.drillDown(table.rows.at(0));
  // The search uses the product name from the sale, not the recipe's own name, which is "Country
  // loaf" here.
  EXPECT_EQ(drill.searchText, "Loaf");
  EXPECT_EQ(drill.recipeId, "r-loaf");
  EXPECT_EQ(drill.rangeStart.toIso(), "2025-03-01T00:00:00.000");
  // The list's range includes its last moment, one microsecond before midnight, while the period's
  // end is the first moment outside it. Mixing the two up would lose or add sales at the month's
  // edge.
  EXPECT_EQ(drill.rangeEnd.toIso(), "2025-03-31T23:59:59.999999");
  EXPECT_EQ(drill.period.end.toIso(), "2025-04-01T00:00:00.000");
}

}  // namespace
}  // namespace crumbwise
