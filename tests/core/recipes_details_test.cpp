/*
 * Checks the display model that buildRecipeDetails makes from a recipe and the pantry. Ingredient
 * lines are grouped into sections and priced through their linked pantry item; the row costs add
 * up to subtotals and a total, and the total then feeds the profit estimate of each sale option.
 * Most expectations are finished display texts, so rounding, plurals and "N/A" are part of what is
 * fixed here. The fixture holds a diagnostics capture for the length of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recipes/recipe_details.h"
#include "record_builders.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using testing_support::ingredientLine;
using testing_support::pantryItem;
using testing_support::recipe;
using testing_support::saleOption;
using Texts = std::vector<std::string>;

// Flour at 0.002 per g, butter at 12.00 per kg, and a tin bought by the piece.
const std::vector<CostCatalogItem> kPantry{pantryItem("flour", "Flour", 2.0, "g", 1000.0),
                                           pantryItem("butter", "Butter", 12.0, "kg", 1.0),
                                           pantryItem("tin", "Tin", 1.5, "each", 1.0)};

// Reduces a section to its row names in display order, so that one comparison covers both content
// and sorting.
Texts rowNames(const IngredientDetailSection& section) {
  Texts names;
  for (const auto& row : section.rows) names.push_back(row.name);
  return names;
}

class RecipesDetailsTest : public ::testing::Test {
 protected:
  diag::Capture capture_;
};

TEST_F(RecipesDetailsTest, SectionsInFixedOrderWithSortedLinesAndSubtotals) {
  // Section names are trimmed but keep their case: " Icing " joins Icing, while "icing" is unknown
  // and falls back to Main, as does a blank name. That is why Apricot is expected in Main.
  const Recipe cake = recipe("r", "Cake",
                             {ingredientLine("sugar", 100, "g", "flour", "Icing"),
                              ingredientLine("butter", 50, "g", "butter", "Topping"),
                              ingredientLine("flour", 500, "g", "flour", ""),
                              ingredientLine("Apricot", 20, "g", "flour", "icing"),
                              ingredientLine("almonds", 10, "g", "flour", " Icing "),
                              ingredientLine("Zest", 5, "g", "flour", "Main")});
  const RecipeDetails details = buildRecipeDetails(cake, kPantry);
  ASSERT_EQ(details.sections.size(), 3u);
  EXPECT_EQ(details.sections[0].section, "Main");
  // Case is ignored when sorting. A plain byte comparison would put Zest before flour.
  EXPECT_EQ(rowNames(details.sections[0]), (Texts{"Apricot", "flour", "Zest"}));
  EXPECT_EQ(details.sections[1].section, "Topping");
  // Butter is priced per kilogram, so 50 g is 0.05 × 12.00 = 0.60. One line also takes the
  // singular "ingredient".
  EXPECT_EQ(details.sections[1].subtotalText, "Total (1 ingredient) $0.60");
  EXPECT_EQ(details.sections[2].section, "Icing");
  EXPECT_EQ(rowNames(details.sections[2]), (Texts{"almonds", "sugar"}));
  // The two icing lines weigh 100 + 10 = 110 g, and 110 × 0.002 = 0.22.
  EXPECT_DOUBLE_EQ(details.sections[2].subtotal, 0.22);
  EXPECT_EQ(details.sections[2].subtotalText, "Total (2 ingredients) $0.22");
  // Main holds 20 + 500 + 5 = 525 g at 0.002, which gives 1.05.
  EXPECT_EQ(details.sections[0].subtotalText, "Total (3 ingredients) $1.05");
  // A sum of several doubles may differ in the last bits, hence the tolerance.
  EXPECT_NEAR(details.total, 1.05 + 0.6 + 0.22, 1e-12);
  EXPECT_EQ(details.totalText, "$1.87");

  const RecipeDetails toppingOnly =
      buildRecipeDetails(recipe("t", "Crumble", {ingredientLine("butter", 50, "g", "butter", "Topping")}), kPantry);
  // Sections without lines are left out, Main included.
  ASSERT_EQ(toppingOnly.sections.size(), 1u);
  EXPECT_EQ(toppingOnly.sections[0].section, "Topping");
}

TEST_F(RecipesDetailsTest, RowsShowAmountLinkNoteAndCost) {
  const Recipe loaf = recipe("r", "Loaf",
                             {ingredientLine("Flour", 500, "g", "flour"), ingredientLine("Rye", 200, "g", "deleted"),
                              ingredientLine("Tin", 100, "g", "tin"), ingredientLine("Salt", 5, "g")});
  const RecipeDetails details = buildRecipeDetails(loaf, kPantry);
  ASSERT_EQ(details.sections.size(), 1u);
  const auto& rows = details.sections[0].rows;
  ASSERT_EQ(rows.size(), 4u);
  struct Expected {
    std::string name, amount, note;
    LinkNoteRole role;
    std::string cost;
  };
  // Listed in the sorted order of the rows, not the order of the recipe, because the loop below
  // pairs them by index. Salt therefore comes before Tin.
  const Expected expected[] = {
      {"Flour", "500.0 g Flour", " (Linked to Pantry: Flour - $0.0020/g)", LinkNoteRole::Linked, "$1.00"},
      {"Rye", "200.0 g Rye", " (Not linked or missing cost/quantity data)", LinkNoteRole::NotLinked, "N/A"},
      {"Salt", "5.0 g Salt", " (Not linked or missing cost/quantity data)", LinkNoteRole::NotLinked, "N/A"},
      // Linked, but grams cannot be priced against a tin bought by the piece.
      {"Tin", "100.0 g Tin", " (Linked to Pantry: Tin - $1.5000/each)", LinkNoteRole::Linked, "N/A"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].amountText, expected[i].amount) << expected[i].name;
    EXPECT_EQ(rows[i].linkNote, expected[i].note) << expected[i].name;
    EXPECT_EQ(rows[i].linked, expected[i].role == LinkNoteRole::Linked) << expected[i].name;
    EXPECT_EQ(rows[i].linkNoteRole, expected[i].role) << expected[i].name;
    EXPECT_EQ(rows[i].costText, expected[i].cost) << expected[i].name;
  }
  // Only flour has a cost, 500 × 0.002 = 1.00. Rows showing "N/A" add nothing to the total.
  EXPECT_EQ(details.total, 1.0);
}

TEST_F(RecipesDetailsTest, LinkNeedsAPricedPantryItemWithQuantityAndUnit) {
  // Each of the three items lacks exactly one thing: a price above zero, a unit, or a quantity. A
  // line pointing at such an item counts as not linked even though its id is found.
  CostCatalogItem noPrice = pantryItem("a", "A", 0.0, "g", 100.0);
  CostCatalogItem noUnit = pantryItem("b", "B", 1.0, "g", 100.0);
  noUnit.unit = "";
  CostCatalogItem noQuantity = pantryItem("c", "C", 1.0, "g", 100.0);
  noQuantity.quantity = 0;
  const Recipe r = recipe("r", "R",
                          {ingredientLine("a", 1, "g", "a"), ingredientLine("b", 1, "g", "b"),
                           ingredientLine("c", 1, "g", "c")});
  const RecipeDetails details = buildRecipeDetails(r, {noPrice, noUnit, noQuantity});
  for (const auto& row : details.sections.at(0).rows) {
    EXPECT_FALSE(row.linked) << row.name;
  }
}

TEST_F(RecipesDetailsTest, ProfitEstimatesPerSaleOption) {
  // 1000 g of butter costs 12.00 and the yield is 12, so one serving costs 1.00. The figures below
  // all follow from that.
  Recipe loaf = recipe("r", "Loaf", {ingredientLine("butter", 1000, "g", "butter")}, 12.0, "Servings");
  loaf.saleProducts = {saleOption("Six-pack", "r", 6, 5.0), saleOption("Single", "r", 1, 1.5)};
  RecipeDetails details = buildRecipeDetails(loaf, kPantry);
  EXPECT_EQ(details.yieldText, "12.0 Servings");
  EXPECT_EQ(details.totalText, "$12.00");
  ASSERT_EQ(details.profitEstimates.size(), 2u);
  const ProfitEstimate& six = details.profitEstimates[0];
  EXPECT_EQ(six.saleOptionId, loaf.saleProducts[0].id);
  EXPECT_EQ(six.heading, "Six-pack ($5.00 per unit)");
  EXPECT_EQ(six.usageText, "This product uses 6 of Servings per unit.");
  // Six servings cost 6.00 against a price of 5.00, a loss of 1.00 per pack. A batch of 12 fills
  // 12 / 6 = 2 packs, so it loses 2.00.
  EXPECT_EQ(six.profitPerUnit, -1.0);
  EXPECT_EQ(six.profitPerBatch, -2.0);
  EXPECT_EQ(six.unitText, "$-1.00");
  EXPECT_EQ(six.batchText, "$-2.00");
  EXPECT_EQ(six.unitRole, AmountRole::Loss);
  EXPECT_EQ(six.batchRole, AmountRole::Loss);
  const ProfitEstimate& single = details.profitEstimates[1];
  // 1.50 − 1.00 leaves 0.50 per piece, and 12 pieces make 6.00 per batch.
  EXPECT_EQ(single.unitText, "$0.50");
  EXPECT_EQ(single.batchText, "$6.00");
  EXPECT_EQ(single.unitRole, AmountRole::Profit);

  // A yield of 0 counts as 1, and so does a package of 0 items; break-even is a profit.
  loaf.yieldQuantity = 0;
  loaf.saleProducts = {saleOption("Whole", "r", 0, 12.0)};
  details = buildRecipeDetails(loaf, kPantry);
  const ProfitEstimate& whole = details.profitEstimates[0];
  EXPECT_EQ(whole.usageText, "This product uses 1 of Servings per unit.");
  // With both zeros read as 1, the package carries the whole cost: 12.00 − 12 / 1 × 1 = 0.
  EXPECT_EQ(whole.profitPerUnit, 0.0);
  EXPECT_EQ(whole.profitPerBatch, 0.0);
  EXPECT_EQ(whole.batchRole, AmountRole::Profit);
  // Only the calculation replaces the zero yield; the text still shows the stored value.
  EXPECT_EQ(details.yieldText, "0.0 Servings");
}

TEST_F(RecipesDetailsTest, InstructionsAreNumberedAndEmptyPartsAreLeftOut) {
  Recipe loaf = recipe("r", "Loaf");
  RecipeDetails details = buildRecipeDetails(loaf, kPantry);
  EXPECT_TRUE(details.sections.empty());
  EXPECT_TRUE(details.profitEstimates.empty());
  EXPECT_TRUE(details.instructions.empty());
  EXPECT_EQ(details.totalText, "$0.00");

  loaf.instructions = {"Mix", "Bake at 230 °C"};
  // Numbers are added for display, counting from 1, so stored instructions carry none.
  EXPECT_EQ(buildRecipeDetails(loaf, kPantry).instructions, (Texts{"1. Mix", "2. Bake at 230 °C"}));
}

TEST_F(RecipesDetailsTest, ConsoleLineAndDeleteConfirmation) {
  Recipe loaf = recipe("r", "Country \"Loaf\"");
  SaleProduct six = saleOption("Six-pack", "r", 6, 5.0);
  // The other option keeps the builder's value, which prints as 1.0: batch fractions appear with a
  // decimal, package sizes as whole numbers.
  six.fromRecipeBatch = 0.5;
  loaf.saleProducts = {six, saleOption("Single", "r", 1, 1.5)};
  EXPECT_EQ(saleProductsDiagnosticLine(loaf),
            "💾 SaleProducts: [Six-pack: fromBatch=0.5, itemsPerPackage=6, Single: fromBatch=1.0, itemsPerPackage=1]");
  EXPECT_EQ(saleProductsDiagnosticLine(recipe("e", "Empty")), "💾 SaleProducts: []");
  // The name goes into the question as it is, so quotes inside it are not escaped.
  EXPECT_EQ(deleteRecipeConfirmationText(loaf), "Are you sure you want to delete \"Country \"Loaf\"\"?");
}

}  // namespace
}  // namespace crumbwise
