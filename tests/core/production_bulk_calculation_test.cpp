/*
 * Checks the arithmetic behind bulk production: field text becomes a quantity, quantities become
 * whole batches, and batches multiply recipe ingredients into totals, cost and starter weight.
 * Starting quantities come from expected batches or an event's prepared products, or begin at
 * zero, and calculateBulkTotals takes such quantities together with recipes and pantry. The
 * calculation tests share a fixture that captures diagnostics, because a failed unit conversion
 * shows up as a warning line next to a contribution of zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "production/bulk_calculation.h"
#include "production/bulk_quantities.h"
#include "production/expected_batches.h"
#include "record_builders.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;
using Lines = std::vector<std::string>;

BulkQuantities quantitiesOf(std::initializer_list<std::pair<std::string, double>> entries) {
  BulkQuantities q;
  for (const auto& [id, value] : entries) q.set(id, value);
  return q;
}

// The parser has no failure value: text that is no number, is negative or exceeds the limit gives
// 0. The limit itself is accepted. Surrounding spaces are ignored, but a decimal comma spoils the
// whole text, so "2,5" gives 0 and not 2.
TEST(BulkQuantityTest, FieldTextBecomesANonNegativeQuantity) {
  struct Case {
    const char* text;
    double expected;
  };
  for (const Case& c : std::vector<Case>{{"2.5", 2.5},
                                         {" 1.5 ", 1.5},
                                         {"3", 3.0},
                                         {"", 0.0},
                                         {"abc", 0.0},
                                         {"2,5", 0.0},
                                         {"-3", 0.0},
                                         {"-0", 0.0},
                                         {"1e999", 0.0},
                                         {"1e308", 0.0},  // too large to compute with
                                         {"1000000001", 0.0},
                                         {"1000000000", 1e9},
                                         {"nan", 0.0},
                                         {"inf", 0.0}}) {
    const double q = parseBulkQuantity(c.text);
    EXPECT_EQ(q, c.expected) << c.text;
    // 0.0 and -0.0 compare equal, so the check above would let a negative zero through; the sign
    // bit tells them apart for "-0" and "-3".
    EXPECT_FALSE(std::signbit(q)) << c.text;
  }
  // The message goes by magnitude, whatever the sign: "-2e9" is reported, while "-3" and "abc"
  // below get no message although they parse to 0.
  for (const char* tooLarge : {"1e999", "1e308", "1000000001", "-2e9"}) {
    EXPECT_EQ(bulkQuantityError(tooLarge), std::optional<std::string>("Too large: at most 1,000,000,000")) << tooLarge;
  }
  for (const char* fine : {"", "abc", "-3", "1000000000", "2.5"}) EXPECT_EQ(bulkQuantityError(fine), std::nullopt) << fine;
}

TEST(BulkQuantityTest, UpdateReplacesInPlaceAndAppendsNewRecipes) {
  BulkQuantities q = quantitiesOf({{"a", 0}, {"b", 0}});
  _updateQuantity(q, "b", "2");
  _updateQuantity(q, "c", "0.5");
  _updateQuantity(q, "a", "x");
  EXPECT_EQ(q, quantitiesOf({{"a", 0}, {"b", 2}, {"c", 0.5}}));
}

TEST(BulkQuantityTest, WholeBatchesRoundUp) {
  struct Case {
    double quantity;
    double batches;
  };
  // A started batch counts as a full one: 0.2 gives 1 and 1.01 gives 2, while exactly 1.0 stays 1.
  // Zero and negative quantities give 0.
  for (const Case& c : std::vector<Case>{{0.2, 1}, {0.3, 1}, {1.0, 1}, {1.01, 2}, {2.5, 3}, {0, 0}, {-1, 0}}) {
    EXPECT_EQ(bulkWholeBatches(c.quantity), c.batches) << c.quantity;
  }
  // 1e20 is beyond a 64-bit integer, so the count has to stay a double until it is printed, and
  // the text must show all digits instead of an exponent.
  EXPECT_EQ(formatBatchCount(bulkWholeBatches(1e20)), "100000000000000000000");
}

class BulkInitialStateTest : public ::testing::Test {
 protected:
  std::vector<Recipe> recipes{recipe("r-buns", "Buns", {}, 0.0), recipe("r-loaf", "Loaf", {}, 8.0),
                              recipe("r-cake", "Cake")};
};

TEST_F(BulkInitialStateTest, ExpectedBatchesFillEveryRecipeInRecipeOrderWithTwoDecimals) {
  BatchesByRecipeId expected;
  expected.set("r-cake", 2.5);
  expected.set("r-buns", -1.0);  // a stored line with a negative quantity
  expected.set("r-gone", 4.0);
  // The expected batches go in as cake, buns, gone, but the result follows the recipe list. The
  // negative value is raised to 0, loaf has no entry and gets 0, and r-gone is dropped because no
  // recipe has that id.
  const BulkStartState state = initialBulkState(recipes, std::nullopt, expected);
  EXPECT_EQ(state.quantities, quantitiesOf({{"r-buns", 0}, {"r-loaf", 0}, {"r-cake", 2.5}}));
  Lines texts;
  for (const auto& [id, text] : state.fieldTexts) texts.push_back(id + "=" + text);
  EXPECT_EQ(texts, (Lines{"r-buns=0.00", "r-loaf=0.00", "r-cake=2.50"}));
}

TEST_F(BulkInitialStateTest, EventWithoutExpectedBatchesUsesItsPreparedProducts) {
  auto line = [](std::string recipeId, double packages, int items, double fromBatch) {
    SaleProduct p = productLine("p", std::move(recipeId), packages, 0, 1);
    p.itemsPerPackage = items;
    p.fromRecipeBatch = fromBatch;
    return p;
  };
  // A line's batches are packages times items per package over the batch size: 4 * 6 / 12 = 2 for
  // the cake. Without a batch size the recipe's yield divides, 24 / 8 = 3, and with a yield of 0
  // as well the 24 items stand as they are. Lines of one recipe add up, 3 + 1 = 4 for the loaf;
  // the line with -5 packages adds nothing instead of pulling the sum below zero.
  const SaleEvent event = saleEvent("e", DateTime::local(2025, 7, 12),
                                    {line("r-cake", 4, 6, 12),  // 2 batches
                                     line("r-buns", 4, 6, 0),   // no batch size, no yield: 24
                                     line("r-loaf", 4, 6, 0),   // the recipe's yield of 8: 3
                                     line("r-loaf", 2, 0, 2),   // no items per package counts as 1: 1
                                     line("r-loaf", -5, 6, 1)});
  // A missing map and an empty one must act alike: both fall back to the event's products.
  for (const auto& expected : {std::optional<BatchesByRecipeId>(), std::optional<BatchesByRecipeId>(BatchesByRecipeId{})}) {
    const BulkStartState state = initialBulkState(recipes, event, expected);
    EXPECT_EQ(state.quantities, quantitiesOf({{"r-buns", 24}, {"r-loaf", 4}, {"r-cake", 2}}));
    // On this path the quantities are set but the fields stay blank, so a blank field does not
    // imply a quantity of 0.
    for (const auto& [id, text] : state.fieldTexts) EXPECT_EQ(text, "") << id;
  }
}

TEST_F(BulkInitialStateTest, NormalModeStartsAtZeroWithEmptyFields) {
  const BulkStartState state = initialBulkState(recipes, std::nullopt, std::nullopt);
  EXPECT_EQ(state.quantities, quantitiesOf({{"r-buns", 0}, {"r-loaf", 0}, {"r-cake", 0}}));
  EXPECT_EQ(state.fieldTexts.size(), 3u);
  for (const auto& [id, text] : state.fieldTexts) EXPECT_EQ(text, "") << id;
}

TEST(ExpectedBatchesTest, PackagesTimesItemsOverYieldPerRecipeInFirstAppearanceOrder) {
  const std::vector<Recipe> recipes{recipe("r-cake", "Cake", {}, 24.0), recipe("r-buns", "Buns", {}, 12.0),
                                    recipe("r-flat", "Flat", {}, 0.0)};
  auto line = [](std::string recipeId, double packages, int items) {
    SaleProduct p = productLine("p", std::move(recipeId), packages, 0, 1);
    p.itemsPerPackage = items;
    return p;
  };
  // Three lines are left out: the empty recipe id, the id no recipe has, and r-flat, whose yield
  // of 0 cannot be a divisor. The cake lines give 10 * 6 / 24 = 2.5 each and are logged once, as
  // their sum of 5.
  const SaleEvent event = saleEvent("e", DateTime::local(2025, 7, 12),
                                    {line("r-buns", 1, 1), line("r-cake", 10, 6), line("", 3, 1), line("r-gone", 3, 1),
                                     line("r-flat", 3, 1), line("r-cake", 10, 6)});
  diag::Capture capture;
  const BatchesByRecipeId batches = _expectedRecipeBatchesByRecipeId(event, recipes);
  EXPECT_EQ(batches, quantitiesOf({{"r-buns", 1.0 / 12}, {"r-cake", 5.0}}));
  EXPECT_EQ(capture.lines(), (Lines{"\U0001F9EE Expected batches for recipe \"Buns\": 0.083",
                                    "\U0001F9EE Expected batches for recipe \"Cake\": 5.000"}));
}

class BulkCalculationTest : public ::testing::Test {
 protected:
  diag::Capture capture;
};

TEST_F(BulkCalculationTest, CombinesByLowerCasedNameAndUnitInFirstAppearanceOrder) {
  const std::vector<Recipe> recipes{
      recipe("r-loaf", "Loaf", {ingredientLine("Flour", 500, "g"), ingredientLine("Water", 350, "g")}),
      recipe("r-buns", "Buns",
             {ingredientLine("flour", 1, "kg"), ingredientLine("FLOUR", 100, "G"), ingredientLine("Butter", 50, "g"),
              ingredientLine("Water ", 5, "g")}),
      recipe("r-bare", "Bare"),
      recipe("r-rye", "Rye", {ingredientLine("Rye", 1, "kg")}),
  };
  // Loaf 3 batches, Buns 0.2 -> 1, Bare made once without ingredients, Rye not made, and a
  // deleted recipe's leftover quantity.
  const BulkQuantities q = quantitiesOf({{"r-gone", 5}, {"r-rye", 0}, {"r-bare", 1}, {"r-buns", 0.2}, {"r-loaf", 3}});
  const BulkCalculation result = calculateBulkTotals(recipes, {}, q);

  BulkIngredientTotals combined;
  // Amounts are added only under the same lower-cased name and unit: 3 * 500 g from the loaf plus
  // 100 "G" from the buns make 1600. The 1 kg keeps its own entry, because nothing is converted
  // here.
  combined["flour"]["g"] = 1600;
  combined["flour"]["kg"] = 1;
  combined["water"]["g"] = 1050;
  combined["butter"]["g"] = 50;
  combined["water "]["g"] = 5;  // names are not trimmed
  EXPECT_EQ(result.combinedTotals, combined);

  Lines made;
  for (const auto& [id, totals] : result.perRecipeTotals) made.push_back(id);
  EXPECT_EQ(made, (Lines{"r-loaf", "r-buns", "r-bare"}));  // recipe order, not quantity order
  // A recipe that is made but has no ingredients keeps an empty entry, which sets it apart from
  // Rye, made 0 times and absent.
  EXPECT_TRUE(result.perRecipeTotals.find("r-bare")->empty());
  BulkIngredientTotals buns;
  buns["flour"]["kg"] = 1;
  buns["flour"]["g"] = 100;
  buns["butter"]["g"] = 50;
  buns["water "]["g"] = 5;
  EXPECT_EQ(*result.perRecipeTotals.find("r-buns"), buns);
  EXPECT_EQ(result.estimatedTotalCost, 0.0);
  EXPECT_EQ(result.totalStarterGrams, 0.0);
}

TEST_F(BulkCalculationTest, StarterIsTotalledInGramsForExactStarterNames) {
  struct Case {
    const char* name;
    double quantity;
    const char* unit;
    double batches;
    double grams;
  };
  // The quantity is multiplied by the batches and converted: 3 * 200 g = 600. Apart from case the
  // name must match in full, so "Rye starter" and the name with a trailing space count for
  // nothing. A cup cannot be turned into grams and gives 0.
  for (const Case& c : std::vector<Case>{{"Sourdough starter", 200, "g", 3, 600},
                                         {"STARTER", 0.5, "kg", 1, 500},
                                         {"Starter", 2, "oz", 1, 2 * 28.3495},
                                         {"Sourdough starter", 1, "cup", 3, 0},
                                         {"Rye starter", 50, "g", 1, 0},
                                         {"starter ", 50, "g", 1, 0}}) {
    const std::vector<Recipe> recipes{recipe("r", "Loaf", {ingredientLine(c.name, c.quantity, c.unit)})};
    const BulkCalculation result = calculateBulkTotals(recipes, {}, quantitiesOf({{"r", c.batches}}));
    EXPECT_DOUBLE_EQ(result.totalStarterGrams, c.grams) << c.name << " " << c.unit;
  }
  // The capture spans the whole loop, so this also shows that the other rows stay silent and that
  // the cup row warns once, not once per batch.
  EXPECT_EQ(capture.lines(), (Lines{"Warning: Unsupported unit conversion from \"cup\" to \"g\"."}));
}

TEST_F(BulkCalculationTest, CostComesFromTheLinkedItemElseTheFirstOfTheSameName) {
  struct Case {
    const char* what;
    std::vector<CostCatalogItem> pantry;
    Ingredient ingredient;
    double batches;
    double cost;
  };
  // Cost is the needed amount in the purchase unit times price over purchase quantity: 2500 g at
  // 5.0 for 1 kg is 2.5 * 5.0 = 12.5, and 2 batches of 500 g at 6.0 for 2 kg are 1 * 6.0 / 2 =
  // 3.0. A link to a pantry item wins over the name, so Flour linked to the sugar item costs 9.0;
  // the name counts when the link is absent or its item is gone.
  const std::vector<Case> cases{
      {"case ignored", {pantryItem("p", "FLOUR", 5.0, "kg", 1)}, ingredientLine("flour", 2500, "g"), 1, 12.5},
      {"case of accented letters ignored",
       {pantryItem("p", "cr\u00e8me fra\u00eeche", 4.0, "g", 200)},
       ingredientLine("CR\u00c8ME FRA\u00ceCHE", 100, "g"),
       1,
       2.0},
      {"\u00df folds to ss", {pantryItem("p", "WEISSMEHL", 2.0, "kg", 1)}, ingredientLine("Wei\u00dfmehl", 1, "kg"), 1, 2.0},
      {"purchase unit lower-cased, batches applied",
       {pantryItem("p", "Flour", 6.0, "KG", 2)},
       ingredientLine("Flour", 500, "g"),
       2,
       3.0},
      {"first of two wins",
       {pantryItem("p1", "Flour", 5.0, "kg", 1), pantryItem("p2", "flour", 50.0, "kg", 1)},
       ingredientLine("Flour", 1, "kg"),
       1,
       5.0},
      {"spaces are not ignored", {pantryItem("p", "Flour ", 5.0, "kg", 1)}, ingredientLine("Flour", 1, "kg"), 1, 0},
      {"a linked line is priced by its own pantry item",
       {pantryItem("p-sugar", "Sugar", 9.0, "kg", 1), pantryItem("p-flour", "Flour", 5.0, "kg", 1)},
       ingredientLine("Flour", 1, "kg", "p-sugar"),
       1,
       9.0},
      {"a link to a deleted item falls back to the name",
       {pantryItem("p-flour", "Flour", 5.0, "kg", 1)},
       ingredientLine("Flour", 1, "kg", "p-gone"),
       1,
       5.0},
      {"no density conversion", {pantryItem("p", "Flour", 5.0, "kg", 1)}, ingredientLine("Flour", 2, "cup"), 1, 0},
      {"zero purchase quantity", {pantryItem("p", "Flour", 5.0, "kg", 0)}, ingredientLine("Flour", 1, "kg"), 1, 0},
  };
  for (const Case& c : cases) {
    const std::vector<Recipe> recipes{recipe("r", "Loaf", {c.ingredient})};
    const BulkCalculation result = calculateBulkTotals(recipes, c.pantry, quantitiesOf({{"r", c.batches}}));
    EXPECT_DOUBLE_EQ(result.estimatedTotalCost, c.cost) << c.what;
    EXPECT_TRUE(std::isfinite(result.estimatedTotalCost)) << c.what;
  }
  // The row without a matching pantry name costs 0 silently; only the failed conversion and the
  // zero purchase quantity are reported, in case order.
  EXPECT_EQ(capture.lines(), (Lines{"Warning: Unsupported unit conversion from \"cup\" to \"kg\".",
                                    "Warning: Pantry item \"Flour\" has zero purchase quantity."}));
}

TEST_F(BulkCalculationTest, AddsCostsAndStarterOverRecipes) {
  const std::vector<CostCatalogItem> pantry{pantryItem("p-flour", "Flour", 5.0, "kg", 1),
                                            pantryItem("p-starter", "Sourdough Starter", 2.0, "g", 1000)};
  const std::vector<Recipe> recipes{
      recipe("a", "A", {ingredientLine("Flour", 500, "g"), ingredientLine("Sourdough Starter", 100, "g")}),
      recipe("b", "B", {ingredientLine("Flour", 1, "kg"), ingredientLine("Starter", 0.1, "kg")})};
  const BulkCalculation result = calculateBulkTotals(recipes, pantry, quantitiesOf({{"a", 2}, {"b", 1}}));
  // Recipe a needs 2 * 500 g flour for 5.0 and 200 g starter at 2.0 per 1000 g for 0.4; b needs 1
  // kg flour for 5.0. The "Starter" line of b matches no pantry name, so it adds grams below but
  // no cost here.
  EXPECT_DOUBLE_EQ(result.estimatedTotalCost, 5.0 + 0.4 + 5.0);
  EXPECT_DOUBLE_EQ(result.totalStarterGrams, 300);
}

}  // namespace
}  // namespace crumbwise
