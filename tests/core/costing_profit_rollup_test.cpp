/*
 * Checks how a sale line's cost and revenue are worked out and how those figures add up. The tests
 * build lines with a few helpers, then add stamped costs or revenues, which take precedence over
 * figures derived from stored recipes and packaging. One group looks at a single line inside an
 * event, the next at a whole event with discount and fees, and the last at many events folded into
 * one row per product within a date range. The fixtures share a small recipe and packaging store
 * and a message capture that must be empty when a test ends.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "costing/profit_rollup.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "records/sale_product.h"
#include "util/date_time.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

// Only these five fields are set. Tests assign stamped costs or revenues afterwards, so each case
// shows which stamp it depends on.
SaleProduct productLine(std::string name, std::string recipeId, double quantity, double sold, double price) {
  SaleProduct p = SaleProduct::empty();
  p.productName = std::move(name);
  p.recipeId = std::move(recipeId);
  p.quantity = quantity;
  p.actualQuantitySold = sold;
  p.pricePerUnit = price;
  return p;
}

// The discount is a fraction, so 0.2 takes 20 percent off. It is passed on unchecked, which lets
// tests hand in 1.7 or -0.5 to see the computation limit it to the range 0 to 1.
SaleEvent saleEvent(DateTime date, std::vector<SaleProduct> lines, SaleChannel channel = SaleChannel::FarmersMarket,
                    double discount = 0.0, std::optional<double> miscFees = std::nullopt) {
  SaleEvent e = SaleEvent::create("Market", date, channel, std::move(lines));
  e.discountPercentage = discount;
  e.miscFees = miscFees;
  return e;
}

// The cost is for the whole batch. The cost rules divide it by a line's fromRecipeBatch to get the
// cost of one package.
Recipe storedRecipe(std::string id, double totalIngredientCost) {
  Recipe r;
  r.id = std::move(id);
  r.name = "R";
  r.totalIngredientCost = totalIngredientCost;
  return r;
}

class ProfitRollupTest : public ::testing::Test {
 protected:
  // With a batch of 12, one package costs 24 / 12 = 2 in ingredients, and a box adds 0.5. Many
  // expected costs below rest on these two numbers.
  std::vector<Recipe> recipes{storedRecipe("bread", 24.0)};
  std::vector<PackagingItem> packaging{PackagingItem::create(std::string("box"), "Box", 0.5)};
  diag::Capture capture;  // all of this module is silent

  // Wraps the line in an event of its own because the discount belongs to the event. Both lookups
  // are rebuilt from the fixture's vectors on every call.
  SaleProductActuals actuals(const SaleProduct& line, double discount = 0.0) {
    return computeSaleProductActuals(saleEvent(DateTime::local(2025, 3, 1), {line}, SaleChannel::FarmersMarket,
                                               discount),
                                     packagingById(packaging), recipesById(recipes), line);
  }

  // A test that provokes messages has to check them and clear the capture before it ends, or this
  // expectation fails.
  void TearDown() override { EXPECT_TRUE(capture.lines().empty()); }
};

// The cases follow the order of precedence: prepared total, cost per package, ingredient and
// packaging parts, then the stored recipe cost.
TEST_F(ProfitRollupTest, CostOfGoodsFallsBackFromStampsToStoredRecipeCost) {
  struct Case {
    const char* what;
    SaleProduct line;
    double cogs;
  };
  auto with = [](auto change) {
    // Ten prepared and none sold: the cost follows the prepared quantity, so the cases get a cost
    // although nothing was sold.
    SaleProduct p = productLine("Loaf", "bread", 10, 0, 5);
    change(p);
    return p;
  };
  const Case cases[] = {
      {"prepared total used as is", with([](SaleProduct& p) {
         // The total wins over the package figure, which would give 9 * 10 = 90.
         p.cogsForPrepared = 20.0;
         p.cogsPerPackage = 9.0;
       }),
       20.0},
      {"per package times quantity", with([](SaleProduct& p) { p.cogsPerPackage = 1.5; }), 15.0},
      {"zero prepared total falls through to per package", with([](SaleProduct& p) {
         // Zero counts as not stamped here, so the result is 1.5 * 10 = 15 rather than 0.
         p.cogsForPrepared = 0.0;
         p.cogsPerPackage = 1.5;
       }),
       15.0},
      {"parts when no per package figure", with([](SaleProduct& p) {
         // The parts are added before multiplying: (1 + 0.25) * 4 = 5.
         p.quantity = 4;
         p.ingredientCostPerPackage = 1.0;
         p.packagingCostPerPackage = 0.25;
       }),
       5.0},
      {"recipe cost per batch factor plus packaging", with([](SaleProduct& p) {
         // 24 / 12 + 0.5 = 2.5 per package, times 6 gives 15.
         p.quantity = 6;
         p.fromRecipeBatch = 12;
         p.packagingTypeId = "box";
       }),
       15.0},
      {"batch factor 0 divides by 1", with([](SaleProduct& p) {
         p.quantity = 6;
         // With a divisor of 1 the whole batch cost lands on each package: (24 + 0.5) * 6 = 147.
         p.fromRecipeBatch = 0;
         p.packagingTypeId = "box";
       }),
       147.0},
      {"zero per package stamp falls back to the recipe", with([](SaleProduct& p) {
         p.quantity = 6;
         p.fromRecipeBatch = 12;
         // A zero here skips the parts as well. The ingredient figure of 3 would give 18, but the
         // recipe gives 24 / 12 * 6 = 12.
         p.cogsPerPackage = 0.0;
         p.ingredientCostPerPackage = 3.0;
       }),
       12.0},
      {"deleted recipe counts only packaging", with([](SaleProduct& p) {
         p.quantity = 6;
         // No stored recipe has this id, so the ingredient share is 0 and only the boxes remain:
         // 0.5 * 6 = 3.
         p.recipeId = "deleted";
         p.packagingTypeId = "box";
       }),
       3.0},
      {"empty or unknown packaging counts nothing", with([](SaleProduct& p) {
         p.quantity = 6;
         p.fromRecipeBatch = 12;
         p.packagingTypeId = "";
       }),
       12.0},
      {"nothing known", with([](SaleProduct& p) { p.recipeId = ""; }), 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(actuals(c.line).cogs, c.cogs) << c.what;
}

// Derived revenue uses a sold quantity no lower than 0, while a stamped revenue is taken as it
// stands, even when negative.
TEST_F(ProfitRollupTest, RevenuePrefersStampsAndIgnoresNegativeSoldQuantities) {
  SaleProduct p = productLine("Loaf", "bread", 10, -3, 5);
  SaleProductActuals a = actuals(p, 0.2);
  EXPECT_EQ(a.unitsSold, 0.0);
  EXPECT_EQ(a.revenueGross, 0.0);
  EXPECT_EQ(a.revenueNet, 0.0);

  // The stamped gross is not raised to 0, and the discount still applies to it: -15 * (1 - 0.5) =
  // -7.5.
  p.actualRevenueGross = -15.0;
  a = actuals(p, 0.5);
  EXPECT_EQ(a.revenueGross, -15.0);
  EXPECT_EQ(a.revenueNet, -7.5);

  p = productLine("Loaf", "bread", 10, 8, 5);
  EXPECT_EQ(actuals(p, 0.2).revenueNet, 32.0);
  // A discount above 1 acts as 1. Without that limit the net would be 40 * (1 - 1.5) = -20.
  EXPECT_EQ(actuals(p, 1.5).revenueNet, 0.0);
  // A stamped net is final: the discount is not applied to it again, and the units sold still come
  // from the line.
  p.actualRevenueNet = 31.0;
  EXPECT_EQ(actuals(p, 0.2).revenueNet, 31.0);
  EXPECT_EQ(actuals(p, 0.2).unitsSold, 8.0);
}

// Sold figures use 8 loaves and potential figures the 10 prepared: 8 * 5 * 0.8 = 32 net, against
// 10 * 5 = 50 gross and 40 net.
TEST_F(ProfitRollupTest, EventFinancialsWorkedExample) {
  SaleProduct p = productLine("Loaf", "bread", 10, 8, 5);
  p.cogsForPrepared = 20.0;
  const EventFinancials f =
      computeStampedEventFinancials(saleEvent(DateTime::local(2025, 3, 1), {p}, SaleChannel::FarmersMarket, 0.2, 15.0),
                                    packaging, recipes);
  EXPECT_EQ(f.cogs, 20.0);
  EXPECT_EQ(f.revenueNet, 32.0);
  EXPECT_EQ(f.potentialRevenueGross, 50.0);
  EXPECT_EQ(f.potentialRevenueNet, 40.0);
  // Net revenue less cost and fees: 32 - 20 - 15 = -3.
  EXPECT_EQ(f.profit, -3.0);
  // Potential profit starts from the gross figure and leaves out discount and fees: 50 - 20 = 30,
  // not 40 - 20.
  EXPECT_EQ(f.potentialProfit, 30.0);
  EXPECT_EQ(f.discount, 0.2);
  EXPECT_EQ(f.miscFees, 15.0);
}

TEST_F(ProfitRollupTest, EventFinancialsSumLinesAndPreferStampedPotentialRevenue) {
  SaleProduct stamped = productLine("A", "bread", 10, 10, 2);
  // Used in place of 10 * 2 = 20, so the two lines add up to 18 + 12.
  stamped.potentialRevenueGross = 18.0;  // stamped before a price change
  stamped.cogsPerPackage = 1.0;
  SaleProduct plain = productLine("B", "bread", 3, 1, 4);
  plain.cogsForPrepared = 2.0;
  const EventFinancials f = computeStampedEventFinancials(
      saleEvent(DateTime::local(2025, 3, 1), {stamped, plain}, SaleChannel::FarmersMarket, 1.7), packaging, recipes);
  EXPECT_EQ(f.potentialRevenueGross, 18.0 + 12.0);
  EXPECT_EQ(f.cogs, 10.0 + 2.0);
  // The reported discount is the limited one, not the 1.7 passed in. At 1.0 both net figures
  // become 0, while the potential profit stays at 30 - 12 = 18.
  EXPECT_EQ(f.discount, 1.0);
  EXPECT_EQ(f.revenueNet, 0.0);
  EXPECT_EQ(f.potentialRevenueNet, 0.0);
  EXPECT_EQ(f.miscFees, 0.0);
  EXPECT_EQ(f.profit, -12.0);
  EXPECT_EQ(f.potentialProfit, 18.0);
}

// Fees are charged even when nothing was brought to sell, so profit is -15 while potential profit,
// which ignores fees, stays 0. The negative discount is raised to 0.
TEST_F(ProfitRollupTest, EventWithoutLinesLosesItsFees) {
  const EventFinancials f = computeStampedEventFinancials(
      saleEvent(DateTime::local(2025, 3, 1), {}, SaleChannel::FarmersMarket, -0.5, 15.0), packaging, recipes);
  EXPECT_EQ(f.cogs, 0.0);
  EXPECT_EQ(f.revenueNet, 0.0);
  EXPECT_EQ(f.potentialRevenueGross, 0.0);
  EXPECT_EQ(f.potentialRevenueNet, 0.0);
  EXPECT_EQ(f.potentialProfit, 0.0);
  EXPECT_EQ(f.discount, 0.0);
  EXPECT_EQ(f.profit, -15.0);
}

// For duplicate ids the last entry in each vector counts. The first ones would give (24 + 0.5) * 2
// = 49 instead of 98.
TEST_F(ProfitRollupTest, RepeatedIdentifiersUseTheLaterItem) {
  recipes.push_back(storedRecipe("bread", 48.0));
  packaging.push_back(PackagingItem::create(std::string("box"), "Box", 1.0));
  SaleProduct p = productLine("Loaf", "bread", 2, 0, 5);
  p.packagingTypeId = "box";
  const EventFinancials f =
      computeStampedEventFinancials(saleEvent(DateTime::local(2025, 3, 1), {p}), packaging, recipes);
  EXPECT_EQ(f.cogs, (48.0 + 1.0) * 2);
}

class ProductRollupTest : public ProfitRollupTest {
 protected:
  // The end is the first instant no longer counted, so neighbouring months can share a boundary
  // without counting an event twice.
  const ProfitRange march{DateTime::local(2025, 3, 1), DateTime::local(2025, 4, 1)};

  // Leaving out the channel takes in events from all channels.
  std::vector<ProductRollupRow> rollup(const std::vector<SaleEvent>& events,
                                       std::optional<SaleChannel> channel = std::nullopt) {
    return rollupProducts(channel, events, packaging, march, recipes);
  }
};

TEST_F(ProductRollupTest, RangeIncludesItsStartAndExcludesItsEnd) {
  struct Case {
    const char* what;
    DateTime date;
    bool counted;
  };
  // The UTC rows hold only when local time is New York time: daylight time is in force on 1 April,
  // four hours behind UTC, so local midnight falls at 04:00 UTC.
  const Case cases[] = {
      {"at the start", DateTime::local(2025, 3, 1), true},
      {"just before the end", DateTime::local(2025, 3, 31, 23, 59, 59, 999, 999), true},
      {"at the end", DateTime::local(2025, 4, 1), false},
      {"just before the start", DateTime::local(2025, 2, 28, 23, 59, 59, 999, 999), false},
      // Compared as instants: 03:59 UTC is still 31 March in New York.
      {"UTC date inside", DateTime::utc(2025, 4, 1, 3, 59), true},
      {"UTC date at the end", DateTime::utc(2025, 4, 1, 4, 0), false},
  };
  for (const auto& c : cases) {
    const auto rows = rollup({saleEvent(c.date, {productLine("Loaf", "bread", 1, 1, 5)})});
    EXPECT_EQ(rows.size(), c.counted ? 1u : 0u) << c.what;
  }
  // Given the wrong way round, the ends are swapped.
  const ProfitRange reversed = ProfitRange::ordered(march.end, march.start);
  EXPECT_EQ(reversed.start, march.start);
  EXPECT_EQ(reversed.end, march.end);
  EXPECT_EQ(ProfitRange::ordered(march.start, march.end).start, march.start);
}

// The prices differ so that the revenue of 7 proves which event was kept. A channel without events
// gives no rows at all, not rows of zeros.
TEST_F(ProductRollupTest, ChannelFilterKeepsOnlyThatChannel) {
  const std::vector<SaleEvent> events = {
      saleEvent(DateTime::local(2025, 3, 2), {productLine("Loaf", "bread", 1, 1, 5)}, SaleChannel::FarmersMarket),
      saleEvent(DateTime::local(2025, 3, 3), {productLine("Loaf", "bread", 1, 1, 7)}, SaleChannel::OnlineOrder),
  };
  auto rows = rollup(events, SaleChannel::OnlineOrder);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].revenueGross, 7.0);
  EXPECT_TRUE(rollup(events, SaleChannel::WholesaleAccount).empty());
}

// The recipe id and the product name form the key together. Joined with a bar, "a" with "b|c" and
// "a|b" with "c" would both read "a|b|c", so they must be compared as separate parts to reach five
// rows.
TEST_F(ProductRollupTest, RowsAreKeyedByRecipeAndProductNameAndSummed) {
  SaleProduct a1 = productLine("Loaf", "bread", 10, 8, 5);
  a1.cogsForPrepared = 20.0;
  SaleProduct a2 = productLine("Loaf", "bread", 4, 4, 5);
  a2.cogsPerPackage = 2.0;
  const std::vector<SaleEvent> events = {
      saleEvent(DateTime::local(2025, 3, 2), {a1, productLine("Half loaf", "bread", 2, 2, 3)}, SaleChannel::PopUp, 0.5),
      saleEvent(DateTime::local(2025, 3, 9), {a2, productLine("Loaf", "rye", 1, 1, 6)}),
      // A separator inside an id or name must not merge different products.
      saleEvent(DateTime::local(2025, 3, 9), {productLine("b|c", "a", 1, 1, 1), productLine("c", "a|b", 1, 1, 1)}),
  };
  const auto rows = rollup(events);
  ASSERT_EQ(rows.size(), 5u);
  // Rows come back ordered by profit, so the wanted one is found by its key rather than by
  // position.
  const ProductRollupRow* loaf = nullptr;
  for (const auto& row : rows) {
    if (row.recipeId == "bread" && row.productName == "Loaf") loaf = &row;
  }
  ASSERT_NE(loaf, nullptr);
  EXPECT_EQ(loaf->unitsSold, 12.0);
  EXPECT_EQ(loaf->revenueGross, 40.0 + 20.0);
  // Each event's discount applies before summing: 40 * 0.5 from the first event plus an
  // undiscounted 20 from the second.
  EXPECT_EQ(loaf->revenueNet, 20.0 + 20.0);
  EXPECT_EQ(loaf->cogs, 20.0 + 8.0);
}

// Recipe "x" is not in the store, so costs are 0 and profit equals revenue. "Low" reaches 1 + 4 =
// 5, between 9 and the two ties at 2, which shows that sorting happens on the final sums.
TEST_F(ProductRollupTest, SortedByProfitWithTiesInFirstMetOrder) {
  const std::vector<SaleEvent> events = {
      saleEvent(DateTime::local(2025, 3, 2),
                {productLine("Tie first", "x", 1, 1, 2), productLine("Low", "x", 1, 1, 1),
                 productLine("High", "x", 1, 1, 9), productLine("Tie second", "x", 1, 1, 2)}),
      // A later event lifts "Low" above the ties.
      saleEvent(DateTime::local(2025, 3, 3), {productLine("Low", "x", 1, 1, 4)}),
  };
  std::vector<std::string> names;
  for (const auto& row : rollup(events)) names.push_back(row.productName);
  EXPECT_EQ(names, (std::vector<std::string>{"High", "Low", "Tie first", "Tie second"}));
}

TEST_F(ProductRollupTest, OverflowingStoredFiguresAreLeftOutWithoutScramblingTheOrder) {
  // Overflowing stored figures (1e400 reads as infinity) would give a NaN profit; they are left
  // out (counted as 0, one console line each) and the other rows keep their order.
  SaleProduct broken = productLine("Broken", "x", 1, 1, 1);
  // Both figures have to be infinite, since infinity minus infinity is NaN. A NaN compares false
  // with everything and would break the ordering a sort relies on.
  broken.actualRevenueNet = std::numeric_limits<double>::infinity();
  broken.cogsForPrepared = std::numeric_limits<double>::infinity();
  const std::vector<SaleEvent> events = {saleEvent(
      DateTime::local(2025, 3, 2),
      {productLine("Five", "x", 1, 1, 5), broken, productLine("Ten", "x", 1, 1, 10), productLine("One", "x", 1, 1, 1)})};
  std::vector<std::string> names;
  for (const auto& row : rollup(events)) names.push_back(row.productName);
  EXPECT_EQ(names, (std::vector<std::string>{"Ten", "Five", "One", "Broken"}));
  // This second rollup logs its messages again, so the checks below read only the first two
  // captured lines.
  const ProductRollupRow last = rollup(events).back();
  EXPECT_EQ(last.revenueNet, 0.0);
  EXPECT_EQ(last.cogs, 0.0);
  EXPECT_EQ(capture.lines()[0], "⚠️ The net revenue of Broken is too large to work out and was left out.");
  EXPECT_EQ(capture.lines()[1], "⚠️ The cost of goods of Broken is too large to work out and was left out.");
  // Needed because the fixture's TearDown expects an empty capture.
  capture.clear();
}

}  // namespace
}  // namespace crumbwise
