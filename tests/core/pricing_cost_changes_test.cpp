/*
 * Checks how price changes carry through to recipes, products and margins between a past date and
 * now. Bakery holds today's records beside a matching price history, and its changes method passes
 * both to computeCostChanges, which takes the "then" side from the history and the "now" side from
 * the records. Prices are set at kFound and kRise, and kSince lies between them, so it sees the
 * old prices. The later tests cover the date presets, the number texts and the JSON, text and CSV
 * forms of a result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "costing/financial_calculator.h"
#include "pricing/cost_changes.h"
#include "record_builders.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;

const DateTime kFound = DateTime::local(2025, 1, 1, 9, 0);
const DateTime kRise = DateTime::local(2025, 3, 1, 9, 0);
const DateTime kSince = DateTime::local(2025, 2, 1);

// A pantry, packaging and recipes with their history: each item found at kFound at its price then,
// and changed at kRise to its price now when that differs.
struct Bakery {
  // Today's records, with today's prices. They must agree with the last entries in history, which
  // item and product see to.
  std::vector<CostCatalogItem> pantry;
  std::vector<PackagingItem> packaging;
  std::vector<Recipe> recipes;
  PriceHistory history;

  void item(const std::string& id, const std::string& name, double then, double now) {
    pantry.push_back(pantryItem(id, name, now));
    PriceEntry found = priceEntryOf(pantryItem(id, name, then), kFound);
    // Marks the first entry as the price the item was found with, not as a change made that day.
    found.asFound = true;
    history.pantry[id] = {found};
    // An item whose price never moved keeps a single entry. The second entry is made from the
    // pantry record itself, so the history ends at exactly the current price.
    if (then != now) history.pantry[id].push_back(priceEntryOf(pantry.back(), kRise));
  }
  // A recipe of one kilogram of a new item, yielding one piece sold at `price`.
  void product(const std::string& name, double then, double now, double price) {
    item("item-" + name, "Item " + name, then, now);
    // One kilogram at a price per kilogram, with one piece a batch, makes the batch cost and the
    // package cost equal to the item's price. A case can then state its costs directly as then and
    // now.
    Recipe r = recipe("r-" + name, "Recipe " + name, {ingredientLine(name, 1.0, "kg", "item-" + name)}, 1.0, "piece");
    r.saleProducts = {saleOption(name, r.id, 1, price)};
    // A fixed id in place of the one saleOption gives, so the tests can check which option a
    // result belongs to.
    r.saleProducts[0].id = "s-" + name;
    recipes.push_back(r);
  }
  CostChanges changes(const DateTime& since) const {
    diag::Capture quiet;
    return computeCostChanges(since, history, pantry, packaging, recipes);
  }
};

// Returns a reference into changes, so the caller must keep that object alive while using it. A
// missing recipe throws, since there is nothing to refer to.
const RecipeCostChange& recipeNamed(const CostChanges& changes, const std::string& id) {
  for (const RecipeCostChange& r : changes.recipes) {
    if (r.id == id) return r;
  }
  throw std::runtime_error("no recipe " + id);
}

// A loaf whose flour (two lines) and butter rose while its salt did not.
Bakery loafBakery() {
  Bakery b;
  b.item("flour", "Flour", 4.0, 5.0);
  b.item("butter", "Butter", 8.0, 10.0);
  b.item("salt", "Salt", 1.0, 1.0);
  // Then: 0.5 × 4 + 0.25 × 8 + 0.01 × 1 + 0.1 × 4 = 4.41. Now: 0.5 × 5 + 0.25 × 10 + 0.01 × 1 +
  // 0.1 × 5 = 5.51. The butter and salt are in grams but priced per kilogram, so the units have to
  // be converted. The two flour lines must be reported as one driver.
  b.recipes.push_back(recipe("loaf", "Loaf",
                             {ingredientLine("Flour", 0.5, "kg", "flour"), ingredientLine("Butter", 250, "g", "butter"),
                              ingredientLine("Salt", 10, "g", "salt"),
                              ingredientLine("Flour for dusting", 100, "g", "flour", "Topping")},
                             1.0, "loaf"));
  return b;
}

TEST(CostChanges, ARecipeCostsThenAndNowWithDriversAddingUpToTheChange) {
  const Bakery bakery = loafBakery();
  struct Case {
    const char* what;
    DateTime since;
    double batchThen;
    std::vector<std::pair<std::string, double>> drivers;
    bool firstKnown;
  };
  // Flour drives 0.6 kg × 1.0 = 0.6 and butter 0.25 kg × 2.0 = 0.5. Before any entry exists, the
  // first known price is used and marked as such. A price dated exactly on the since date already
  // counts as the price then, so the rise itself drops out of the third case.
  const std::vector<Case> cases = {
      {"before any price was known", DateTime::local(2024, 6, 1), 4.41, {{"Flour", 0.6}, {"Butter", 0.5}}, true},
      {"between the found prices and the rise", kSince, 4.41, {{"Flour", 0.6}, {"Butter", 0.5}}, false},
      {"on the rise's date", kRise, 5.51, {}, false},
      {"after the rise", DateTime::local(2025, 6, 1), 5.51, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CostChanges changes = bakery.changes(c.since);
    const RecipeCostChange& loaf = recipeNamed(changes, "loaf");
    EXPECT_NEAR(loaf.batchCostThen, c.batchThen, 1e-12);
    EXPECT_NEAR(loaf.batchCostNow, 5.51, 1e-12);
    EXPECT_EQ(loaf.change, loaf.batchCostNow - loaf.batchCostThen);
    // Stops on a wrong count, because the loop indexes both lists together.
    ASSERT_EQ(loaf.drivers.size(), c.drivers.size());
    double sum = 0;
    for (std::size_t i = 0; i < c.drivers.size(); ++i) {
      EXPECT_EQ(loaf.drivers[i].name, c.drivers[i].first);
      EXPECT_NEAR(loaf.drivers[i].change, c.drivers[i].second, 1e-12);
      // A share is the driver's part of the whole change of 1.1, so flour has 0.6 ÷ 1.1, about 55
      // percent.
      EXPECT_NEAR(*loaf.drivers[i].share, c.drivers[i].second / 1.1, 1e-12);
      sum += loaf.drivers[i].change;
    }
    EXPECT_NEAR(sum, loaf.change, 1e-12) << "the drivers explain the whole change";
    if (c.drivers.empty()) {
      // No change gives 0.0 and not a missing percentage, because the cost then was above zero.
      EXPECT_EQ(loaf.changePercent, 0.0);
      EXPECT_TRUE(changes.items.empty());
    } else {
      EXPECT_NEAR(*loaf.changePercent, 1.1 / 4.41, 1e-12);
      ASSERT_EQ(changes.items.size(), 2u) << "flour and butter, not the salt";
      // Flour went from 4 to 5 and butter from 8 to 10, both a rise of 25 percent, so the name
      // decides.
      EXPECT_EQ(changes.items[0].name, "Butter") << "equal rises by name";
      EXPECT_EQ(changes.items[0].costPerUnitThen, 8.0);
      EXPECT_EQ(changes.items[0].costPerUnitNow, 10.0);
      EXPECT_EQ(changes.items[0].changePercent, 0.25);
      EXPECT_EQ(changes.items[0].firstKnownPriceUsed, c.firstKnown);
    }
  }
}

TEST(CostChanges, ProductMarginsAndThePriceThatKeepsTheMargin) {
  Bakery b;
  struct Case {
    std::string name;
    double then, now, price;
    std::optional<double> marginThen, marginNow, keep;
  };
  // A margin is (price − cost) ÷ price, and the price that keeps it is the cost now ÷ (1 − margin
  // then), rounded up to a cent: 1.234 ÷ 0.25 = 4.936 becomes 4.94. There is none when the cost
  // did not rise, when there is no price, or when the margin then was 1.0, since that would divide
  // by zero.
  const std::vector<Case> cases = {
      // 1.1 ÷ 0.5 is 2.2, in cents 220.00000000000003: not a cent more.
      {"noise", 1.0, 1.1, 2.0, 0.5, 0.45, 2.2},
      {"rounded up", 1.0, 1.234, 4.0, 0.75, 0.6915, 4.94},
      {"cost fell", 2.0, 1.5, 5.0, 0.6, 0.7, std::nullopt},
      {"unchanged", 1.0, 1.0, 3.0, 2.0 / 3.0, 2.0 / 3.0, std::nullopt},
      {"no price", 1.0, 2.0, 0.0, std::nullopt, std::nullopt, std::nullopt},
      {"from nothing", 0.0, 0.5, 2.0, 1.0, 0.75, std::nullopt},
  };
  // The products go into one bakery, so the same result also shows how they are ordered against
  // each other.
  for (const Case& c : cases) b.product(c.name, c.then, c.now, c.price);
  const CostChanges changes = b.changes(kSince);
  ASSERT_EQ(changes.products.size(), cases.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Found by label, because the result is sorted and does not keep the order of the cases.
    const auto p = std::find_if(changes.products.begin(), changes.products.end(),
                                [&](const ProductCostChange& x) { return x.label == c.name; });
    ASSERT_NE(p, changes.products.end());
    EXPECT_EQ(p->saleOptionId, "s-" + c.name);
    EXPECT_EQ(p->costPerPackageThen, c.then);
    EXPECT_EQ(p->costPerPackageNow, c.now);
    EXPECT_EQ(p->price, c.price);
    // Presence is compared first and stops the test on a mismatch, so the values below are only
    // read where they exist.
    ASSERT_EQ(p->marginThen.has_value(), c.marginThen.has_value());
    ASSERT_EQ(p->marginNow.has_value(), c.marginNow.has_value());
    if (c.marginThen) EXPECT_NEAR(*p->marginThen, *c.marginThen, 1e-12);
    if (c.marginNow) EXPECT_NEAR(*p->marginNow, *c.marginNow, 1e-12);
    EXPECT_EQ(p->priceToKeepMargin, c.keep);
  }
  // Largest margin fall first, those without a margin last.
  std::vector<std::string> order;
  for (const ProductCostChange& p : changes.products) order.push_back(p.label);
  // The margins fall by 0.25, 0.0585, 0.05 and 0; the one whose cost fell gained 0.1 and so comes
  // after the unchanged one.
  EXPECT_EQ(order, (std::vector<std::string>{"from nothing", "rounded up", "noise", "unchanged", "cost fell", "no price"}));
  std::vector<std::string> recipes;
  for (const RecipeCostChange& r : changes.recipes) recipes.push_back(r.id);
  // Sorted by the change in money, not in percent: 1.0, 0.5, 0.234, 0.1, 0 and -0.5. That puts "no
  // price" first here although it is last among the products.
  EXPECT_EQ(recipes, (std::vector<std::string>{"r-no price", "r-from nothing", "r-rounded up", "r-noise", "r-unchanged",
                                                "r-cost fell"}))
      << "largest rise first";
  std::vector<std::string> items;
  for (const ItemCostChange& i : changes.items) items.push_back(i.name);
  // Sorted by percentage: a doubling, then 23.4, 10 and -25 percent. The unchanged item is left
  // out.
  EXPECT_EQ(items, (std::vector<std::string>{"Item from nothing", "Item no price", "Item rounded up", "Item noise",
                                              "Item cost fell"}))
      << "a rise from nothing first, then the largest rise";
  // A rise from a cost of zero has no percentage, so the field is empty although the item is
  // listed.
  EXPECT_EQ(changes.items[0].changePercent, std::nullopt);
}

// A package costs what the product cost rules say it costs: ingredients per package plus one
// piece of packaging, the packaging priced then and now too.
TEST(CostChanges, APackageCostsWhatTheProductCostRulesSay) {
  Bakery b = loafBakery();
  b.packaging = {packagingItem("box", "Box", 0.3)};
  b.history.packaging["box"] = {priceEntryOf(packagingItem("box", "Box", 0.25), kFound)};
  // The last entry is made from the current box, so the history and today's price agree at 0.30.
  b.history.packaging["box"].push_back(priceEntryOf(b.packaging[0], kRise));
  Recipe buns = recipe("buns", "Buns", {ingredientLine("Flour", 1.2, "kg", "flour"), ingredientLine("Butter", 300, "g", "butter")},
                       12.0, "bun");
  // Three kinds of packaging: a box that exists, none at all, and an id that matches nothing.
  buns.saleProducts = {saleOption("Half dozen", "buns", 6, 9.0, "box"), saleOption("Single", "buns", 1, 2.0),
                       saleOption("Gone box", "buns", 1, 2.0, "no-such-box")};
  b.recipes.push_back(buns);
  const CostChanges changes = b.changes(kSince);
  for (const ProductCostChange& p : changes.products) {
    SCOPED_TRACE(p.label);
    // Safe to dereference because the loaf has no sale options, so each product in the result
    // comes from buns.
    SaleProduct one = *std::find_if(buns.saleProducts.begin(), buns.saleProducts.end(),
                                    [&](const SaleProduct& o) { return o.id == p.saleOptionId; });
    // Set to 1 on a copy, so the figure is for one package, as costPerPackageNow is. The
    // comparison is exact: both paths must apply the same rules and not merely come close.
    one.quantity = 1;
    diag::Capture quiet;
    EXPECT_EQ(p.costPerPackageNow, calculateSingleProductCogs(b.packaging, b.pantry, b.recipes, one));
  }
  const auto halfDozen = std::find_if(changes.products.begin(), changes.products.end(),
                                      [](const ProductCostChange& p) { return p.label == "Half dozen"; });
  // Then: (1.2 × 4 + 0.3 × 8) ÷ 12 × 6 + 0.25; now: (1.2 × 5 + 0.3 × 10) ÷ 12 × 6 + 0.30.
  EXPECT_NEAR(halfDozen->costPerPackageThen, 3.85, 1e-12);
  EXPECT_NEAR(halfDozen->costPerPackageNow, 4.8, 1e-12);
  // The box went from 0.25 to 0.30, so it joins flour and butter; the salt did not change.
  EXPECT_EQ(changes.items.size(), 3u) << "the box too";
}

// A line whose pantry item was deleted is priced "then" from the item's history and left out now,
// marked as every cost marks it.
TEST(CostChanges, HistoryAcrossADeletedItem) {
  Bakery b;
  b.item("flour", "Flour", 4.0, 5.0);
  // Rye has a history but no pantry record, which is how a deleted item looks. At kSince its price
  // is still the earlier one, 2.0.
  b.history.pantry["rye"] = {priceEntryOf(pantryItem("rye", "Rye", 2.0), kFound),
                             priceEntryOf(pantryItem("rye", "Rye", 3.0), kRise)};
  Recipe bread = recipe("rye-bread", "Rye Bread",
                        {ingredientLine("Rye", 1.0, "kg", "rye"), ingredientLine("Flour", 1.0, "kg", "flour")}, 1.0, "loaf");
  bread.saleProducts = {saleOption("Loaf", "rye-bread", 1, 10.0)};
  b.recipes.push_back(bread);
  const CostChanges changes = b.changes(kSince);
  const RecipeCostChange& r = recipeNamed(changes, "rye-bread");
  EXPECT_EQ(r.batchCostThen, 6.0) << "rye at its price of then, 2.0, and flour at 4.0";
  // Only the flour is left to price, so the batch seems to get cheaper although both prices rose.
  EXPECT_EQ(r.batchCostNow, 5.0);
  ASSERT_EQ(r.drivers.size(), 2u);
  EXPECT_EQ(r.drivers[0].name, "Rye");
  // The line loses its whole cost of 2.0, not the 1.0 its price rose by. With flour's +1.0 the
  // drivers add up to the change from 6.0 to 5.0.
  EXPECT_EQ(r.drivers[0].change, -2.0);
  EXPECT_EQ(r.drivers[1].name, "Flour");
  EXPECT_EQ(r.drivers[1].change, 1.0);
  // Lines without a price are listed separately for each side: the history still prices rye then,
  // and nothing prices it now.
  EXPECT_TRUE(r.unpricedThen.empty());
  ASSERT_EQ(r.unpricedNow.size(), 1u);
  EXPECT_EQ(r.unpricedNow[0].reason, UnpricedReason::ItemMissing);
  ASSERT_EQ(changes.products.size(), 1u);
  // Flagged because its cost now leaves out the rye, so its margin now looks better than it is.
  EXPECT_TRUE(changes.products[0].unpriced);
  ASSERT_EQ(changes.items.size(), 1u) << "a deleted item has no price now to compare";
  EXPECT_EQ(changes.items[0].id, "flour");
}

// From the start of the day 30 or 90 days back, or of the same date a year back.
TEST(CostChanges, SincePresets) {
  // The time of day is dropped. A year back from February 29, 2024 is February 28, 2023, as that
  // year has no 29th. Days are counted on the calendar: where clocks went forward on March 9,
  // 2025, going back 30 × 24 hours from midnight on March 10 would land at 23:00 on February 7, a
  // day too early.
  const struct {
    DateTime today;
    SincePreset preset;
    DateTime since;
  } cases[] = {
      {DateTime::local(2026, 12, 18, 15, 30), SincePreset::Days30, DateTime::local(2026, 11, 18)},
      {DateTime::local(2026, 12, 18, 15, 30), SincePreset::Days90, DateTime::local(2026, 9, 19)},
      {DateTime::local(2026, 12, 18, 15, 30), SincePreset::OneYear, DateTime::local(2025, 12, 18)},
      {DateTime::local(2024, 2, 29, 8, 0), SincePreset::OneYear, DateTime::local(2023, 2, 28)},
      {DateTime::local(2025, 3, 10, 0, 0), SincePreset::Days30, DateTime::local(2025, 2, 8)},  // across the DST change
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sinceOfPreset(c.preset, c.today), c.since) << c.today.toIso() << " " << static_cast<int>(c.preset);
  }
  EXPECT_EQ(percentText(0.125, true), "+12.5%");
  // -0.01 percent rounds to 0.0 at one decimal, and a minus sign there would suggest a fall that
  // the figure does not show.
  EXPECT_EQ(percentText(-0.0001, true), "0.0%") << "no sign on what rounds to nothing";
  EXPECT_EQ(percentText(std::nullopt, true), "\u2014");
  EXPECT_EQ(signedMoneyText(-0.3), "-$0.30");
  // Costs per unit get four decimals, since two would show small ones like this as $0.00.
  EXPECT_EQ(costPerUnitText(0.00276), "$0.0028");
}

TEST(CostChanges, JsonTextAndCsv) {
  Bakery b;
  b.item("flour", "Flour", 2.0, 2.5);
  Recipe loaf = recipe("r1", "Loaf", {ingredientLine("Flour", 1.0, "kg", "flour")}, 1.0, "loaf");
  // The second option has no price, so each output format has to show missing margins: null in
  // JSON, a dash in text and an empty field in CSV.
  loaf.saleProducts = {saleOption("Loaf", "r1", 1, 5.0), saleOption("Sample", "r1", 1, 0.0)};
  // Fixed ids, because they appear in the expected JSON.
  loaf.saleProducts[0].id = "s1";
  loaf.saleProducts[1].id = "s2";
  b.recipes.push_back(loaf);
  const CostChanges changes = b.changes(kSince);
  // The margin falls from (5 − 2) ÷ 5 = 0.6 to (5 − 2.5) ÷ 5 = 0.5, and 2.5 ÷ (1 − 0.6) = 6.25
  // would restore it. JSON holds fractions as numbers, where the other two formats write
  // percentages, and its drivers carry no share.
  EXPECT_EQ(dumpJson(costChangesJson(changes)),
            R"({"since":"2025-02-01T00:00:00.000","items":[{"id":"flour","name":"Flour","kind":"pantry",)"
            R"("costPerUnitThen":2.0,"costPerUnitNow":2.5,"changePercent":0.25}],"recipes":[{"id":"r1","name":"Loaf",)"
            R"("batchCostThen":2.0,"batchCostNow":2.5,"change":0.5,"changePercent":0.25,"drivers":[{"name":"Flour",)"
            R"("change":0.5}]}],"products":[{"recipeId":"r1","saleOptionId":"s1","label":"Loaf","costPerPackageThen":2.0,)"
            R"("costPerPackageNow":2.5,"price":5.0,"marginThen":0.6,"marginNow":0.5,"priceToKeepMargin":6.25},)"
            R"({"recipeId":"r1","saleOptionId":"s2","label":"Sample","costPerPackageThen":2.0,"costPerPackageNow":2.5,)"
            R"("price":0.0,"marginThen":null,"marginNow":null,"priceToKeepMargin":null}]})");
  // The last product line has no "price to keep margin" part at all, while its missing margins are
  // still shown as dashes.
  EXPECT_EQ(costChangesText(changes),
            "Cost changes since Feb 1, 2025\n"
            "\nPantry and packaging\n"
            "  Flour (pantry): $2.0000 → $2.5000 per unit (+25.0%)\n"
            "\nRecipes\n"
            "  Loaf: $2.00 → $2.50 (+$0.50, +25.0%)\n"
            "    Flour: +$0.50 (100.0% of the change)\n"
            "\nProducts\n"
            "  Loaf — Loaf: cost $2.00 → $2.50, price $5.00, margin 60.0% → 50.0%, price to keep margin $6.25\n"
            "  Loaf — Sample: cost $2.00 → $2.50, price $0.00, margin — → —\n");
  // Three tables in one text, each with its own title and header and a blank line between them.
  // "Not priced" is empty because the flour has a price on both sides, and there is no line break
  // at the end.
  EXPECT_EQ(costChangesCsv(changes),
            "Pantry and packaging since 2025-02-01\n"
            "Item,Kind,Cost per unit then,Cost per unit now,Change\n"
            "Flour,pantry,$2.0000,$2.5000,+25.0%\n"
            "\n"
            "Recipes\n"
            "Recipe,Batch cost then,Batch cost now,Change,Change %,Not priced\n"
            "Loaf,$2.00,$2.50,+$0.50,+25.0%,\n"
            "\n"
            "Products\n"
            "Recipe,Product,Cost per package then,Cost per package now,Price,Margin then,Margin now,Price to keep margin\n"
            "Loaf,Loaf,$2.00,$2.50,$5.00,60.0%,50.0%,$6.25\n"
            "Loaf,Sample,$2.00,$2.50,$0.00,,,");
}

}  // namespace
}  // namespace crumbwise
