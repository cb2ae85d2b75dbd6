/*
 * Checks how calculated bulk results are presented: the dialog's lists and breakdown, the
 * shareable text, and the rows, titles and count line of the recipe list. The helper follows the
 * path of a user's input, from the initial state through typed field texts to the calculation, and
 * the tests then read the finished BulkResults. Sorting and name folding are the main concern,
 * since combined lists, per-recipe sections and recipe rows each have their own order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "production/bulk_calculation.h"
#include "production/bulk_recipe_list.h"
#include "production/bulk_results.h"
#include "production/bulk_share_text.h"
#include "record_builders.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using namespace testing_support;
using Lines = std::vector<std::string>;

BulkResults calculate(std::vector<Recipe> recipes, std::initializer_list<std::pair<std::string, const char*>> typed,
                      const std::vector<CostCatalogItem>& pantry = {}) {
  BulkResults results;
  // The initial state gives each recipe an entry of 0 in recipe order. Typed values then replace
  // entries in place, so the order of typing does not matter for them; an id without a recipe,
  // such as r-gone, is appended at the end.
  results.quantities = initialBulkState(recipes, std::nullopt, std::nullopt).quantities;
  for (const auto& [id, text] : typed) _updateQuantity(results.quantities, id, text);
  results.calculation = calculateBulkTotals(recipes, pantry, results.quantities);
  results.recipes = std::move(recipes);
  return results;
}

// Country loaf 1.2 -> 2 batches, apple bun once (Main and Icing), a recipe without ingredients
// made once, one not made and the leftover quantity of a deleted recipe.
class BulkResultsTest : public ::testing::Test {
 protected:
  // The figures the tests rely on: 1.2 becomes 2 batches of loaf, giving 2 kg flour, 1400 g water
  // and 400 g starter. The bun adds 500 g flour and 50 + 100 = 150 g sugar. Only flour has a
  // price, so the cost is 2.5 kg * 5.0 = 12.50.
  BulkResults results = calculate(
      {recipe("r-loaf", "Country loaf",
              {ingredientLine("Bread flour", 1, "kg"), ingredientLine("Water", 700, "g"),
               ingredientLine("Sourdough starter", 200, "g")}),
       recipe("r-bun", "apple bun",
              {ingredientLine("Bread flour", 500, "g"), ingredientLine("Sugar", 50, "g"),
               ingredientLine("sugar", 100, "g", std::nullopt, "Icing")}),
       recipe("r-bare", "Bare dough"), recipe("r-zucchini", "Zucchini bread", {ingredientLine("Zucchini", 2, "each")})},
      {{"r-gone", "3"}, {"r-loaf", "1.2"}, {"r-bun", "1"}, {"r-bare", "1"}},
      {pantryItem("p", "Bread Flour", 5.0, "kg", 1)});
};

TEST_F(BulkResultsTest, ChosenRecipesByLowerCasedNameWithWholeBatches) {
  // Comparing lower-cased names puts "apple bun" first; by plain character codes it would come
  // after "Country loaf". The last field is false for the recipe without ingredients. Zucchini
  // bread has quantity 0 and r-gone has no recipe, so neither is chosen.
  EXPECT_EQ(bulkChosenRecipes(results), (std::vector<BulkChosenRecipe>{{"r-bun", "apple bun", 1, true},
                                                                       {"r-bare", "Bare dough", 1, false},
                                                                       {"r-loaf", "Country loaf", 2, true}}));
  Lines entryOrder;
  // Entry order is that of the quantities, here the recipe order, although r-gone was typed first.
  for (const BulkChosenRecipe& c : bulkChosenRecipesInEntryOrder(results)) entryOrder.push_back(c.recipeId);
  EXPECT_EQ(entryOrder, (Lines{"r-loaf", "r-bun", "r-bare"}));
}

TEST_F(BulkResultsTest, DialogListsAndBreakdown) {
  EXPECT_EQ(bulkEstimatedCostLine(results.calculation.estimatedTotalCost), "Estimated Total Cost: $12.50");
  // Largest sum first; an ingredient's units keep their first-appearance order.
  EXPECT_EQ(_buildIngredientList(results.calculation.combinedTotals),
            (Lines{"\u2022 Water: 1400.00 g", "\u2022 Bread flour: 2.00 kg", "\u2022 Bread flour: 500.00 g",
                   "\u2022 Sourdough starter: 400.00 g", "\u2022 Sugar: 150.00 g"}));

  const std::vector<BulkBreakdownEntry> entries = bulkBreakdownEntries(results);
  // Bare dough is chosen but has no entry, as it has nothing to break down; the assertion also
  // guards the indexing below.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].label, "apple bun (1 batch)");
  EXPECT_EQ(entries[1].label, "Country loaf (2 batches)");
  // Sections are kept apart, so sugar appears as 50 and 100 here while the combined list shows
  // 150. True marks a section title.
  EXPECT_EQ(_buildPerRecipeSectionedList(results.recipes[1], 1),
            (std::vector<BulkListItem>{{true, "Main"},
                                       {false, "\u2022 Bread flour: 500.00 g"},
                                       {false, "\u2022 Sugar: 50.00 g"},
                                       {true, "Icing"},
                                       {false, "\u2022 Sugar: 100.00 g"}}));
  EXPECT_TRUE(_buildPerRecipeSectionedList(results.recipes[2], 1).empty());

  const auto starter = bulkStarterSuggestion(results.calculation);
  ASSERT_TRUE(starter);
  EXPECT_EQ(starter->amount, 400.0);
  EXPECT_EQ(starter->unit, "g");
}

TEST_F(BulkResultsTest, ShareText) {
  // Inside a recipe section lines are sorted by their number alone: the loaf's 2.00 kg of flour
  // comes last, after 400.00 g of starter. In the combined list flour ranks higher, because the
  // bun's 500 g count towards it.
  EXPECT_EQ(_generateShareableText(results),
            "Crumbwise Bulk Calculation Summary\n"
            "\n"
            "--- Overall Totals ---\n"
            "Estimated Total Cost: $12.50\n"
            "--- Total Ingredients Required (Combined) ---\n"
            "\u2022 Water: 1400.00 g\n"
            "\u2022 Bread flour: 2.00 kg\n"
            "\u2022 Bread flour: 500.00 g\n"
            "\u2022 Sourdough starter: 400.00 g\n"
            "\u2022 Sugar: 150.00 g\n"
            "\n"
            "--- Breakdown Per Recipe Batch ---\n"
            "\n"
            "apple bun (1 batch):\n"
            "  --- Main ---\n"
            "  \u2022 Bread flour: 500.00 g\n"
            "  \u2022 Sugar: 50.00 g\n"
            "  --- Icing ---\n"
            "  \u2022 Sugar: 100.00 g\n"
            "\n"
            "Country loaf (2 batches):\n"
            "  --- Main ---\n"
            "  \u2022 Water: 1400.00 g\n"
            "  \u2022 Sourdough starter: 400.00 g\n"
            "  \u2022 Bread flour: 2.00 kg\n"
            "\n");
  EXPECT_EQ(bulkShareableText(results), _generateShareableText(results));
}

TEST(BulkShareTextTest, EmptyResultsAndARecipeWithoutIngredients) {
  const std::string head =
      "Crumbwise Bulk Calculation Summary\n"
      "\n"
      "--- Overall Totals ---\n"
      "Estimated Total Cost: $0.00\n"
      "--- Total Ingredients Required (Combined) ---\n"
      "No ingredients required.\n"
      "\n"
      "--- Breakdown Per Recipe Batch ---\n";

  const BulkResults nothing = calculate({recipe("r", "Bare dough")}, {});
  // No quantity was typed, so the recipe stays at 0 and is not selected. That gives a sentence of
  // its own, unlike the case below, where a recipe is made but has no ingredients.
  EXPECT_EQ(bulkShareableText(nothing), head + "No recipes selected for breakdown.\n\n");
  EXPECT_FALSE(bulkHasPrintableResults(nothing.calculation));
  EXPECT_FALSE(bulkStarterSuggestion(nothing.calculation));

  // Made, but nothing to break down: no block, yet there is something to print.
  const BulkResults bare = calculate({recipe("r", "Bare dough")}, {{"r", "2"}});
  EXPECT_EQ(bulkShareableText(bare), head + "\n");
  EXPECT_TRUE(bulkHasPrintableResults(bare.calculation));
}

// Names in other alphabets and with accents fold like ASCII ones: one key, priced by the pantry
// item of the same folded name, shown lower-cased with a capital first letter.
TEST(BulkResultsTextTest, AccentedNamesCombineAndPriceLikePlainOnes) {
  const BulkResults results = calculate(
      {recipe("r-tart", "Tarte",
              {ingredientLine("CR\u00c8ME FRA\u00ceCHE", 100, "g"), ingredientLine("Gruy\u00e8re", 30, "g"),
               ingredientLine("GRUY\u00c8RE", 20, "g"), ingredientLine("\u0152ufs", 2, "each"),
               ingredientLine("\u041c\u0401\u0414", 10, "g")})},
      {{"r-tart", "1"}}, {pantryItem("p", "cr\u00e8me fra\u00eeche", 4.0, "g", 200)});
  EXPECT_EQ(bulkEstimatedCostLine(results.calculation.estimatedTotalCost), "Estimated Total Cost: $2.00");
  EXPECT_EQ(_buildIngredientList(results.calculation.combinedTotals),
            (Lines{"\u2022 Cr\u00e8me fra\u00eeche: 100.00 g", "\u2022 Gruy\u00e8re: 50.00 g",
                   "\u2022 \u041c\u0451\u0434: 10.00 g", "\u2022 \u0152ufs: 2.00 each"}));
  // The per-recipe lines keep the name as first written, capitalised.
  EXPECT_EQ(_buildPerRecipeSectionedList(results.recipes[0], 1)[2],
            (BulkListItem{false, "\u2022 Gruy\u00e8re: 50.00 g"}));
}

TEST(BulkResultsTextTest, BatchLabelsAndNames) {
  EXPECT_EQ(bulkBatchLabel("Country loaf", 1), "Country loaf (1 batch)");
  EXPECT_EQ(bulkBatchLabel("Country loaf", 3), "Country loaf (3 batches)");
  EXPECT_EQ(capitalizeFirst("bread flour"), "Bread flour");
  EXPECT_EQ(capitalizeFirst(""), "");
  // The first letter takes two bytes in UTF-8, so capitalising has to work on whole characters and
  // not on the first byte.
  EXPECT_EQ(capitalizeFirst("\u00e9clair"), "\u00c9clair");
  // 0.125 is exact in binary and therefore a true tie; it must round up to 0.13, where rounding
  // half to even would give 0.12.
  EXPECT_EQ(formatBulkAmount(0.125), "0.13");
}

TEST(BulkRecipeListTest, RowsSortedByLowerCasedNameAndFilteredByQuery) {
  const std::vector<Recipe> recipes{recipe("r-rye", "Rye loaf", {}, 2.0, "loaves"),
                                    recipe("r-apple", "apple pie", {}, 8.0, "slices"),
                                    recipe("r-bagel", "Bagels", {}, 12.0, "bagels")};
  const BulkQuantities q = initialBulkState(recipes, std::nullopt, std::nullopt).quantities;
  const std::vector<BulkRecipeRow> rows = bulkRecipeRows(recipes, bulkSearchQuery(""), q, false);
  // The batches text is empty because the last argument, event mode, is false.
  EXPECT_EQ(rows, (std::vector<BulkRecipeRow>{{"r-apple", "apple pie", "Yield: 8.0 slices", ""},
                                              {"r-bagel", "Bagels", "Yield: 12.0 bagels", ""},
                                              {"r-rye", "Rye loaf", "Yield: 2.0 loaves", ""}}));

  Lines found;
  // The query is trimmed and its case ignored, so "  LOA " finds "Rye loaf" in the middle of the
  // name.
  for (const BulkRecipeRow& row : bulkRecipeRows(recipes, bulkSearchQuery("  LOA "), q, false)) found.push_back(row.recipeId);
  EXPECT_EQ(found, (Lines{"r-rye"}));
  EXPECT_TRUE(bulkRecipeRows(recipes, bulkSearchQuery("zzz"), q, false).empty());
}

TEST(BulkRecipeListTest, AccentsAndCaseAreIgnoredBySortAndSearch) {
  const std::vector<Recipe> recipes{recipe("z", "Zucchini bread"), recipe("e", "\u00c9clair"),
                                    recipe("c", "Cr\u00e8me br\u00fbl\u00e9e")};
  const BulkQuantities q = initialBulkState(recipes, std::nullopt, std::nullopt).quantities;
  Lines order;
  for (const BulkRecipeRow& row : bulkRecipeRows(recipes, bulkSearchQuery(""), q, false)) order.push_back(row.recipeId);
  // By plain character codes the accented capital would sort after "Z"; with accents ignored it
  // sorts as an E.
  EXPECT_EQ(order, (Lines{"c", "e", "z"}));
  for (const char* typed : {"creme", "CR\u00c8ME", "brulee"}) {
    Lines found;
    for (const BulkRecipeRow& row : bulkRecipeRows(recipes, bulkSearchQuery(typed), q, false)) found.push_back(row.recipeId);
    EXPECT_EQ(found, (Lines{"c"})) << typed;
  }
}

TEST(BulkRecipeListTest, EventModeRowsShowWholeBatches) {
  const std::vector<Recipe> recipes{recipe("a", "A"), recipe("b", "B"), recipe("c", "C")};
  BatchesByRecipeId expected;
  expected.set("a", 2.5);
  expected.set("b", 1.0);
  const BulkQuantities q = initialBulkState(recipes, saleEvent("e", DateTime::local(2025, 7, 12)), expected).quantities;
  Lines texts;
  for (const BulkRecipeRow& row : bulkRecipeRows(recipes, "", q, true)) texts.push_back(row.batchesText);
  // Expected batches of 2.5 show as 3, and recipe c, which has no expected value, keeps its row
  // with 0 instead of being hidden.
  EXPECT_EQ(texts, (Lines{"Batches: 3", "Batches: 1", "Batches: 0"}));
}

TEST(BulkRecipeListTest, TitlesAndCountLine) {
  EXPECT_EQ(bulkCalculatorTitle(false), "Bulk Calculator");
  EXPECT_EQ(bulkCalculatorTitle(true), "Bulk Calculator (from Event)");
  EXPECT_EQ(bulkCalculatorHeading(false), "Select recipes and desired quantities for bulk preparation:");
  EXPECT_EQ(bulkCalculatorHeading(true), "Bulk ingredient breakdown from Sale Event:");
  struct Case {
    std::size_t shown, total;
    const char* query;
    const char* line;
  };
  // Without a query the noun follows the count, so only 1 is singular. With a query the line reads
  // shown of total and the noun goes with the total, hence "1 of 5 recipes".
  for (const Case& c : std::vector<Case>{{1, 1, "", "1 recipe"},
                                         {2, 2, "", "2 recipes"},
                                         {0, 0, "", "0 recipes"},
                                         {0, 5, "zzz", "0 of 5 recipes"},
                                         {1, 5, "rye", "1 of 5 recipes"}}) {
    EXPECT_EQ(bulkRecipeCountLine(c.shown, c.total, c.query), c.line);
  }
}

}  // namespace
}  // namespace crumbwise
