/*
 * Checks the recipe scaler from the prefilled form to the scaled recipe. A state made from a
 * recipe holds base and target texts; the scaling factor is the target divided by the base for the
 * chosen mode, and that factor then goes into building the recipe. Targets or bases that cannot be
 * used leave the factor at 1, while quantities that would overflow give no recipe at all. Many
 * expected values are compared exactly, since the chosen numbers divide and multiply without
 * rounding error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "recipes/recipe_scaler.h"
#include "record_builders.h"
#include "util/diagnostics.h"
#include "util/number_entry.h"

namespace crumbwise {
namespace {

using testing_support::ingredientLine;
using testing_support::recipe;
using testing_support::saleOption;

// Starts from the real prefill, so the base texts come from the recipe, then sets the mode and
// both targets as if they had been typed. Tests often leave the other mode's target empty or give
// it a valid number, to show that it does not count.
RecipeScalerState scaler(const Recipe& r, ScaleMode mode, const std::string& weight, const std::string& servings) {
  RecipeScalerState state = startRecipeScaler(r);
  state.mode = mode;
  state.targetWeightText = weight;
  state.targetServingsText = servings;
  return state;
}

class RecipesScalerTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each one starts with its own capture.
  diag::Capture capture_;
};

TEST_F(RecipesScalerTest, DoughWeightEstimate) {
  struct Case {
    std::vector<Ingredient> lines;
    double grams;
  };
  // Units match in any case, and the first row is 500 + 0.35 * 1000 = 850. The spellings "lb" and
  // "pounds" use different constants, so 2 of them give 907.184 and 907.18474; merging the two
  // would break a row. Millilitres and pieces add nothing.
  const Case cases[] = {
      // Teaspoons are a volume: not turned into grams, and not in the table either.
      {{ingredientLine("flour", 500, "g"), ingredientLine("water", 0.35, "kg"), ingredientLine("salt", 2, "tsp")}, 850.0},
      {{ingredientLine("butter", 2, "lb")}, 2 * 453.592},
      {{ingredientLine("butter", 2, "pounds")}, 2 * 453.59237},
      {{ingredientLine("a", 3, "Grams"), ingredientLine("b", 1, "kilogram"), ingredientLine("c", 1, "OUNCES")},
       3 + 1000 + 28.349523125},
      {{ingredientLine("a", 1, "KG")}, 1000.0},
      {{ingredientLine("milk", 200, "ml"), ingredientLine("egg", 2, "each"), ingredientLine("x", 0, "pounds")}, 0.0},
  };
  for (const Case& c : cases) {
    // Compares within a few units in the last place, because sums and conversions such as 0.35 *
    // 1000 may round. The message reads the first line's unit, so each case needs at least one
    // ingredient.
    EXPECT_DOUBLE_EQ(estimateBaseDoughWeightGrams(recipe("r", "R", c.lines)), c.grams) << c.lines[0].unit;
  }
}

TEST_F(RecipesScalerTest, BaseFieldsArePrefilledFromTheRecipe) {
  const std::vector<Ingredient> doughLines{ingredientLine("flour", 500, "g"), ingredientLine("water", 0.35, "kg")};
  struct Case {
    Recipe recipe;
    std::string weight;
    std::string servings;
  };
  // A yield in grams is the base weight itself, so A shows 1000 and not the estimate of 850.
  // Without a usable gram yield the ingredients' estimate steps in, also for E with its yield of
  // 0. Weights are shown whole, with halves going up: 12.5 becomes 13 and 500.5 becomes 501. D has
  // neither a weight nor servings, so both fields stay blank.
  const Case cases[] = {
      {recipe("a", "A", doughLines, 1000.0, "g"), "1000", ""},
      {recipe("b", "B", doughLines, 12.0, "Servings"), "850", "12"},
      {recipe("c", "C", doughLines, 12.5, "grams"), "13", ""},
      {recipe("d", "D", {}, 2.0, "loaf"), "", ""},
      {recipe("e", "E", doughLines, 0.0, "g"), "850", ""},
      {recipe("f", "F", {ingredientLine("flour", 500.5, "g")}, 2.0, "loaf"), "501", ""},
  };
  for (const Case& c : cases) {
    const RecipeScalerState state = startRecipeScaler(c.recipe);
    EXPECT_EQ(state.baseDoughWeightText, c.weight) << c.recipe.name;
    EXPECT_EQ(state.baseServingsText, c.servings) << c.recipe.name;
    // The mode does not depend on the yield unit: the servings recipe B starts by weight too.
    EXPECT_EQ(state.mode, ScaleMode::byWeight);
  }
}

TEST_F(RecipesScalerTest, ByWeightRoundsGramLikeUnitsHalfAwayFromZero) {
  // The yield of 1000 g is the base, so a target of 1500 gives the factor 1.5 whatever the
  // ingredients add up to. The lines mix gram units, which get rounded, with units that keep their
  // fractions.
  Recipe r = recipe("src", "Loaf",
                    {ingredientLine("flour", 333, "g", "p-flour", "Topping"), ingredientLine("salt", 2, "tsp"),
                     ingredientLine("eggs", 1.5, "each"), ingredientLine("milk", 100.1, "ml"),
                     ingredientLine("yeast", 3, "g")},
                    1000.0, "g");
  r.description = "Crusty";
  // These fields get values so that the comparison at the end can show they are dropped; the
  // description is kept.
  r.instructions = {"Mix"};
  r.prepTimeMinutes = 10;
  r.servings = 4.0;
  r.totalIngredientCost = 3.0;
  const RecipeScalerState state = scaler(r, ScaleMode::byWeight, "1500", "");
  const double factor = computeScalingFactor(state);
  EXPECT_EQ(factor, 1.5);
  EXPECT_EQ(scalingFactorText(factor), "1.500x");
  EXPECT_TRUE(canSaveScaledRecipe(state));

  const std::optional<Recipe> scaled = buildScaledRecipe(state, factor);
  ASSERT_TRUE(scaled);
  // The name shows the factor with two decimals, while the factor text above has three.
  EXPECT_EQ(scaled->name, "Loaf – Scaled x1.50 (1500g)");
  EXPECT_EQ(scaled->yieldQuantity, 1500.0);
  EXPECT_EQ(scaled->yieldUnit, "g");
  EXPECT_EQ(scaled->description, "Crusty");
  EXPECT_NE(scaled->id, r.id);
  ASSERT_EQ(scaled->ingredients.size(), 5u);
  const Ingredient& flour = scaled->ingredients[0];
  EXPECT_EQ(flour.quantity, 500.0);  // 499.5
  EXPECT_NE(flour.id, r.ingredients[0].id);
  EXPECT_EQ(flour.costCatalogItemId, std::optional<std::string>("p-flour"));
  EXPECT_EQ(flour.section, "Topping");
  // 1.5 * 1.5 stays 2.25, since pieces are not rounded to whole numbers as grams are.
  EXPECT_EQ(scaled->ingredients[2].quantity, 2.25);
  EXPECT_EQ(scaled->ingredients[4].quantity, 5.0);  // 4.5, not to the even 4
  // Rows show rounded gram amounts without decimals and other units with two, so 2 * 1.5 tsp reads
  // "3.00 tsp".
  EXPECT_EQ(scaledIngredientRows(scaled), (std::vector<ScaledIngredientRow>{
                                              {"flour", "500 g"}, {"salt", "3.00 tsp"}, {"eggs", "2.25 each"},
                                              {"milk", "150.15 ml"}, {"yeast", "5 g"}}));

  // Nothing the scaler does not set is carried over.
  Recipe defaults = recipe(scaled->id, scaled->name, scaled->ingredients, 1500.0, "g");
  defaults.description = "Crusty";
  EXPECT_EQ(scaled->toJson().dump(), defaults.toJson().dump());
}

TEST_F(RecipesScalerTest, ByServingsSetsTheYieldAndSaleOptionsFollowTheFactor) {
  Recipe r = recipe("src", "Loaf", {ingredientLine("flour", 500, "g")}, 12.0, "Servings");
  SaleProduct six = saleOption("Six-pack", "src", 6, 5.0, "box");
  six.unit = "pack";
  // Half a batch per package; with the factor 24 / 12 = 2 this must become a whole batch.
  six.fromRecipeBatch = 0.5;
  six.quantity = 4;
  six.actualQuantitySold = 3;
  six.cogsPerPackage = 1.0;
  six.potentialRevenueGross = 20.0;
  r.saleProducts = {six};

  const RecipeScalerState state = scaler(r, ScaleMode::byServings, "", "24");
  EXPECT_EQ(state.baseServingsText, "12");
  const double factor = computeScalingFactor(state);
  EXPECT_EQ(factor, 2.0);
  const Recipe scaled = *buildScaledRecipe(state, factor);
  EXPECT_EQ(scaled.name, "Loaf – Scaled x2.00 (24 servings)");
  EXPECT_EQ(scaled.yieldQuantity, 24.0);
  EXPECT_EQ(scaled.yieldUnit, "Servings");
  EXPECT_EQ(scaled.ingredients[0].quantity, 1000.0);

  ASSERT_EQ(scaled.saleProducts.size(), 1u);
  // Only the batch share follows the factor. Price, unit, items per package and packaging stay as
  // they were, the product gets a new id and the scaled recipe's id, and the stock, sales, cost
  // and revenue figures return to their defaults.
  SaleProduct expected = SaleProduct::empty();
  expected.id = scaled.saleProducts[0].id;
  expected.productName = "Six-pack";
  expected.recipeId = scaled.id;
  expected.pricePerUnit = 5.0;
  expected.unit = "pack";
  expected.fromRecipeBatch = 1.0;
  expected.itemsPerPackage = 6;
  expected.packagingTypeId = "box";
  EXPECT_NE(expected.id, six.id);
  EXPECT_EQ(scaled.saleProducts[0].toJson().dump(), expected.toJson().dump());
}

TEST_F(RecipesScalerTest, YieldFollowsTheTargetOnlyWhereTheUnitsAgree) {
  const std::vector<Ingredient> lines{ingredientLine("flour", 850, "g")};
  struct Case {
    Recipe recipe;
    ScaleMode mode;
    std::string weight, servings;
    double factor;
    double yield;
    std::string unit;
  };
  // The 850 g of flour is the base weight wherever the yield is not in grams, so 1700 gives 2.
  // "servings per batch" counts as a servings unit and keeps its own wording: 6 / 12 = 0.5. A loaf
  // is neither, so its yield stays 2 although the ingredients double.
  const Case cases[] = {
      // A servings recipe scaled by weight keeps its yield; the base weight is the estimate.
      {recipe("a", "A", lines, 12.0, "Servings"), ScaleMode::byWeight, "1700", "", 2.0, 12.0, "Servings"},
      // A gram recipe scaled by servings has no servings base: factor 1, and the yield is in servings.
      {recipe("b", "B", lines, 500.0, "g"), ScaleMode::byServings, "", "24", 1.0, 24.0, "servings"},
      {recipe("c", "C", lines, 12.0, "servings per batch"), ScaleMode::byServings, "", "6", 0.5, 6.0,
       "servings per batch"},
      {recipe("d", "D", lines, 2.0, "loaf"), ScaleMode::byWeight, "1700", "", 2.0, 2.0, "loaf"},
  };
  for (const Case& c : cases) {
    const RecipeScalerState state = scaler(c.recipe, c.mode, c.weight, c.servings);
    const double factor = computeScalingFactor(state);
    EXPECT_EQ(factor, c.factor) << c.recipe.name;
    const Recipe scaled = *buildScaledRecipe(state, factor);
    EXPECT_EQ(scaled.yieldQuantity, c.yield) << c.recipe.name;
    EXPECT_EQ(scaled.yieldUnit, c.unit) << c.recipe.name;
  }
}

TEST_F(RecipesScalerTest, TargetsThatCannotScaleLeaveTheFactorAtOneAndSavingOff) {
  const Recipe r = recipe("r", "Loaf", {ingredientLine("flour", 500, "g")}, 1000.0, "g");
  for (const char* target : {"", "0", "-5", "abc", "  "}) {
    // The valid servings target of 24 must not help, because the mode is by weight.
    const RecipeScalerState state = scaler(r, ScaleMode::byWeight, target, "24");
    EXPECT_EQ(scalingFactorText(computeScalingFactor(state)), "1.000x") << target;
    EXPECT_FALSE(canSaveScaledRecipe(state)) << target;
  }
  // Without any base a target alone enables saving, at factor 1.
  const RecipeScalerState noBase = scaler(recipe("n", "Notes", {}, 2.0, "loaf"), ScaleMode::byWeight, "900", "");
  EXPECT_EQ(computeScalingFactor(noBase), 1.0);
  EXPECT_TRUE(canSaveScaledRecipe(noBase));
  EXPECT_EQ(buildScaledRecipe(noBase, 1.0)->name, "Notes – Scaled x1.00 (900g)");

  // The target is valid here; the factor alone rules the recipe out, as it has to be above zero.
  EXPECT_FALSE(buildScaledRecipe(scaler(r, ScaleMode::byWeight, "1", ""), 0.0));
  EXPECT_FALSE(buildScaledRecipe(scaler(r, ScaleMode::byWeight, "1", ""), -1.0));
}

TEST_F(RecipesScalerTest, FactorTooLargeForTheQuantitiesGivesNoRecipe) {
  // A stored quantity far beyond any typed one: the largest target the field takes overflows it.
  const Recipe huge = recipe("r", "Loaf", {ingredientLine("flour", 1e300, "g")}, 1.0, "g");
  // The base is the yield of 1 g, so the factor is 1e9 and still finite, but 1e300 * 1e9 = 1e309
  // is past the largest double, about 1.8e308.
  const RecipeScalerState state = scaler(huge, ScaleMode::byWeight, "1000000000", "");
  EXPECT_EQ(computeScalingFactor(state), 1e9);
  EXPECT_FALSE(buildScaledRecipe(state, computeScalingFactor(state)));
  // Saving is off although the target and the factor are fine by themselves, so this check must
  // take the resulting quantities into account.
  EXPECT_FALSE(canSaveScaledRecipe(state));
  EXPECT_TRUE(scaledIngredientRows(std::nullopt).empty());
}

TEST_F(RecipesScalerTest, TargetsTooLargeAreRefusedAtTheFieldAndFactorsStayFinite) {
  const Recipe loaf = recipe("r", "Loaf", {ingredientLine("flour", 500, "g")}, 1000.0, "g");
  // The test above accepts 1000000000, so 1000000001 is just over the limit. 1e999 does not even
  // fit a double and must give the same message, not count as text that is no number.
  for (const char* target : {"1e308", "1000000001", "1e999"}) {
    const RecipeScalerState state = scaler(loaf, ScaleMode::byWeight, target, "");
    EXPECT_EQ(targetFieldError(state), std::optional<std::string>(kNumberTooLarge)) << target;
    EXPECT_EQ(computeScalingFactor(state), 1.0) << target;
    EXPECT_FALSE(canSaveScaledRecipe(state)) << target;
  }
  EXPECT_EQ(targetFieldError(scaler(loaf, ScaleMode::byWeight, "1500", "")), std::nullopt);
  // The error belongs to the active mode's field: the weight of 1500 is fine, the servings target
  // is not.
  EXPECT_EQ(targetFieldError(scaler(loaf, ScaleMode::byServings, "1500", "1e10")), std::optional<std::string>(kNumberTooLarge));

  // A stored base so small that the quotient overflows leaves the factor at 1, with a line.
  diag::Capture capture;
  // 1500 / 1e-320 would be about 1.5e323, which a double cannot hold. The recipe has no
  // ingredients, so the tiny gram yield is the sole base.
  const RecipeScalerState tinyBase = scaler(recipe("t", "Tiny", {}, 1e-320, "g"), ScaleMode::byWeight, "1500", "");
  const double factor = computeScalingFactor(tinyBase);
  EXPECT_EQ(factor, 1.0);
  EXPECT_EQ(scalingFactorText(factor), "1.000x");
  // The whole list is compared, so working out the factor once must log exactly one line.
  EXPECT_EQ(capture.lines(),
            (std::vector<std::string>{"⚠️ The scaling factor of Tiny is too large to work out and was left out."}));
}

// A suite name of its own, because GoogleTest does not allow TEST and TEST_F to share one.
TEST(RecipesScalerTexts, TitlesModesAndMessages) {
  EXPECT_EQ(scalerTitle(recipe("r", "Rye")), "Scale: Rye");
  EXPECT_EQ(scaleModeLabel(ScaleMode::byWeight), "By Final Dough Weight (g)");
  EXPECT_EQ(scaleModeLabel(ScaleMode::byServings), "By Servings");
  EXPECT_EQ(scaledRecipeSavedMessage(true), "Scaled recipe added.");
  EXPECT_EQ(scaledRecipeSavedMessage(false), "Scaled recipe saved.");
}

}  // namespace
}  // namespace crumbwise
