/*
 * Follows the recipe editor from opening the form to the recipe it saves. startRecipeEditor makes
 * a blank, edit or clone form, row helpers change its lines, validators give a message per field,
 * and saveRecipeForm runs the checks before it builds a Recipe with its cost figures. The form
 * holds what the user typed as text, so many tests look at how text and number relate. Two recipes
 * serve throughout: a stored loaf for editing and cloning, and a new form filled in by hand. Both
 * use 500 g of flour at 0.002 per gram, which costs 1.00.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "recipes/recipe_editor_form.h"
#include "recipes/recipe_editor_save.h"
#include "recipes/recipe_form_validation.h"
#include "recipes/recipe_running_cost.h"
#include "recipes/recipe_units.h"
#include "record_builders.h"
#include "util/diagnostics.h"
#include "util/number_entry.h"

namespace crumbwise {
namespace {

using testing_support::ingredientLine;
using testing_support::pantryItem;
using testing_support::recipe;
using testing_support::saleOption;
using Lines = std::vector<std::string>;

// Flour bought per gram (display cost 0.002 per g) and butter bought per kilogram.
const std::vector<CostCatalogItem> kPantry{pantryItem("flour", "flour", 2.0, "g", 1000.0),
                                           pantryItem("butter", "Butter", 8.0, "kg", 1.0)};

// A recipe as stored: a loaf with one linked line, a sold-out six-pack, instructions and times.
Recipe storedLoaf() {
  // The yield unit is deliberately not the canonical "Servings", so that tests can see it being
  // replaced.
  Recipe r = recipe("r-loaf", "Loaf", {ingredientLine("flour", 500, "g", "flour")}, 12.0, "servings per batch");
  r.description = "Crusty";
  SaleProduct six = saleOption("Six-pack", "r-loaf", 6, 5.0);
  six.quantity = 10;
  // Sold equals prepared, and the sold count has no field in the form. A save that lost it would
  // show up as 0.
  six.actualQuantitySold = 10;
  six.unit = "box";
  six.fromRecipeBatch = 0.5;
  r.saleProducts = {six};
  r.instructions = {"Mix", "Bake"};
  r.prepTimeMinutes = 20;
  r.bakeTimeMinutes = 45;
  r.imageUrl = "loaf.png";
  return r;
}

// A new form filled in as a user would: name, yield, one chosen line and one sale option.
RecipeEditorForm filledNewForm(const std::string& yield = "12") {
  // A new form already contains one blank ingredient row and one blank sale option, so index 0
  // exists in both lists.
  RecipeEditorForm form = startRecipeEditor(std::nullopt, false);
  form.name = "  Rye  ";
  form.yieldText = yield;
  form.ingredients[0] = withQuantityText(withPantryItem(form.ingredients[0], kPantry[0]), "500");
  // The texts are name, quantity, price, unit, batch fraction and items per package, in that
  // order. The blank ones are optional in the form.
  form.saleOptions[0] = SaleOptionRow{"Six-pack", "", "5.00", "", "", "6"};
  return form;
}

TEST(RecipesEditorStart, NewFormIsBlankWithServingsYield) {
  const RecipeEditorForm form = startRecipeEditor(std::nullopt, false);
  EXPECT_FALSE(form.editingExisting);
  // The id is made for each new form, so the test fixes its length and not its text.
  EXPECT_EQ(form.recipeId.size(), 36u);
  EXPECT_EQ(editorTitle(form), "Add New Recipe");
  EXPECT_EQ(saveButtonLabel(form), "Save Recipe");
  ASSERT_EQ(form.ingredients.size(), 1u);
  const Ingredient& line = form.ingredients[0].line;
  EXPECT_EQ(line.id.size(), 36u);
  EXPECT_EQ(line.name, "");
  // A blank line holds an empty link id, which is not equal to having no link id at all.
  EXPECT_EQ(line.costCatalogItemId, std::optional<std::string>(""));
  EXPECT_EQ(line.quantity, 0.0);
  EXPECT_EQ(line.unit, "g");
  EXPECT_EQ(line.section, "Main");
  EXPECT_EQ(form.ingredients[0].quantityText, "");
  EXPECT_EQ(form.saleOptions, std::vector<SaleOptionRow>{SaleOptionRow{}});
  EXPECT_EQ(yieldFieldTexts(form.yieldUnit),
            (YieldFieldTexts{"Number of servings (full recipe)", "e.g. 12", "How many portions one full batch makes.",
                             "Measured as", "Servings"}));
}

TEST(RecipesEditorStart, EditAndCloneFillTheFormFromTheRecipe) {
  const Recipe loaf = storedLoaf();
  // The second argument asks for a clone. Without it the form keeps the recipe's id and saves over
  // that recipe.
  const RecipeEditorForm edit = startRecipeEditor(loaf, false);
  EXPECT_TRUE(edit.editingExisting);
  EXPECT_EQ(edit.recipeId, "r-loaf");
  EXPECT_EQ(editorTitle(edit), "Edit Recipe");
  EXPECT_EQ(saveButtonLabel(edit), "Update Recipe");
  EXPECT_EQ(edit.name, "Loaf");
  EXPECT_EQ(edit.description, "Crusty");
  // Stored numbers return as text in their own formats: yield and quantities with a decimal,
  // prices with two, package sizes as whole numbers.
  EXPECT_EQ(edit.yieldText, "12.0");
  EXPECT_EQ(edit.yieldUnit, "Servings");
  EXPECT_EQ(edit.ingredients[0].quantityText, "500.0");
  EXPECT_EQ(edit.saleOptions, (std::vector<SaleOptionRow>{{"Six-pack", "10.0", "5.00", "box", "0.5", "6"}}));

  const RecipeEditorForm clone = startRecipeEditor(loaf, true);
  EXPECT_FALSE(clone.editingExisting);
  EXPECT_NE(clone.recipeId, "r-loaf");
  EXPECT_EQ(editorTitle(clone), "Clone Recipe");
  EXPECT_EQ(saveButtonLabel(clone), "Save Recipe");
  EXPECT_EQ(clone.name, "Loaf (Copy)");
  // Ingredient line ids are carried over into a clone; the recipe id is the one replaced here.
  EXPECT_EQ(clone.ingredients[0].line.id, loaf.ingredients[0].id);
}

TEST(RecipesEditorYieldUnit, ServingsLikeUnitsShowAndSaveAsServings) {
  // Case is ignored and longer texts such as "Servings per batch" count too, but "ser vings"
  // further down does not. Units that are not servings-like pass through unchanged, the empty one
  // included.
  for (const char* unit : {"servings", "SERVINGS", "Servings per batch", "serv"}) {
    EXPECT_TRUE(isServingsLikeUnit(unit)) << unit;
    EXPECT_EQ(canonicalYieldUnitForPersistence(unit), "Servings") << unit;
    EXPECT_EQ(yieldFieldTexts(unit).unitText, "Servings") << unit;
  }
  for (const char* unit : {"g", "loaf", "", "ser vings"}) {
    EXPECT_FALSE(isServingsLikeUnit(unit)) << unit;
    EXPECT_EQ(canonicalYieldUnitForPersistence(unit), unit) << unit;
  }
  EXPECT_EQ(yieldFieldTexts("g"), (YieldFieldTexts{"Yield quantity", "e.g. 500", std::nullopt, "Yield unit", "g"}));
}

TEST(RecipesEditorRows, ChoosingAPantryItemLinksItAndResetsTheUnit) {
  IngredientRow row = ingredientRowFor(ingredientLine("old", 2, "kg", "butter", "Topping"));
  // Choosing an item replaces name, link and unit, and leaves section and quantity alone. The
  // quantity is not converted: 2 kg of butter turns into 2 g of flour.
  row = withPantryItem(row, kPantry[0]);
  EXPECT_EQ(row.line.name, "flour");
  EXPECT_EQ(row.line.costCatalogItemId, std::optional<std::string>("flour"));
  EXPECT_EQ(row.line.unit, "g");
  EXPECT_EQ(row.line.section, "Topping");
  EXPECT_EQ(row.line.quantity, 2.0);

  EXPECT_EQ(withQuantityText(row, "0.5").line.quantity, 0.5);
  // Text that is not a number sets the quantity to 0 but stays in the row, so the field still
  // shows what was typed.
  const IngredientRow typo = withQuantityText(row, "5x");
  EXPECT_EQ(typo.line.quantity, 0.0);
  EXPECT_EQ(typo.quantityText, "5x");
}

TEST(RecipesEditorRows, PickerSortsByLowerCaseNameAndShowsTheLinkedItem) {
  // The accented name tests the folding: it belongs among the e's, between cherry and Zucchini,
  // while comparing raw bytes would place it after every plain letter.
  const std::vector<CostCatalogItem> pantry{pantryItem("1", "banana"), pantryItem("2", "Apple"),
                                            pantryItem("3", "cherry"), pantryItem("4", "apple"),
                                            pantryItem("5", "\u00c9pices"), pantryItem("6", "Zucchini")};
  std::vector<std::string> names;
  for (const auto& item : ingredientPickerItems(pantry)) names.push_back(item.name);
  // Equal but for case: the exact text decides, so the order never depends on the pantry's.
  EXPECT_EQ(names, (Lines{"Apple", "apple", "banana", "cherry", "\u00c9pices", "Zucchini"}));

  // A link is looked up by pantry id, not by name. An id that is no longer in the pantry gives the
  // same empty result as no link.
  EXPECT_EQ(selectedPantryItem(ingredientLine("x", 1, "g", "3"), pantry)->name, "cherry");
  EXPECT_FALSE(selectedPantryItem(ingredientLine("x", 1, "g", "deleted"), pantry));
  EXPECT_FALSE(selectedPantryItem(ingredientLine("x", 1, "g"), pantry));
}

TEST(RecipesEditorRows, SectionAndUnitDropDowns) {
  // Section names must match exactly to be shown, so "icing" appears as Main.
  EXPECT_EQ(shownSection(ingredientLine("x", 1, "g", std::nullopt, "Icing")), "Icing");
  EXPECT_EQ(shownSection(ingredientLine("x", 1, "g", std::nullopt, "icing")), "Main");
  const Lines ten{"g", "kg", "oz", "lb", "ml", "l", "tsp", "tbsp", "cup", "each"};
  EXPECT_EQ(ingredientUnitChoices(ingredientLine("x", 1, "cup")), ten);
  // A unit outside the ten standard ones is added at the end, so the drop-down can still show what
  // the line holds.
  Lines withPinch = ten;
  withPinch.push_back("pinch");
  EXPECT_EQ(ingredientUnitChoices(ingredientLine("x", 1, "pinch")), withPinch);
}

TEST(RecipesEditorValidation, FieldMessages) {
  struct Case {
    // All field validators share this signature, so one table can hold them as function pointers.
    // A missing message means that the text is accepted.
    std::optional<std::string> (*check)(const std::string&);
    std::string text;
    std::optional<std::string> message;
  };
  const std::optional<std::string> ok;
  // Limits differ by field: a zero yield or price passes, a zero ingredient quantity does not.
  // 4294967302 is 2^32 + 6, so cut down to 32 bits it would read as a believable 6. The size limit
  // itself is still allowed: 1000000000 passes as a price, while 1000000001 fails as a quantity.
  const Case cases[] = {
      {validateRecipeName, "Loaf", ok},
      {validateRecipeName, "   ", "Please enter a recipe name"},
      {validateYield, "12", ok},
      {validateYield, "0", ok},
      {validateYield, "", "Enter a number"},
      {validateYield, "twelve", "Enter a number"},
      {validateIngredientQuantity, "0.5", ok},
      {validateIngredientQuantity, "0", "Enter qty"},
      {validateIngredientQuantity, "-1", "Enter qty"},
      {validateIngredientQuantity, "", "Enter qty"},
      {validateSaleLabel, " Six ", ok},
      {validateSaleLabel, " ", "Required"},
      {validateItemsPerPackage, "6", ok},
      {validateItemsPerPackage, " 1 ", ok},
      {validateItemsPerPackage, "2.5", "Required"},
      {validateItemsPerPackage, "0", "Required"},
      {validateItemsPerPackage, "", "Required"},
      // Beyond the stored integer: would wrap into a wrong package size.
      {validateItemsPerPackage, "4294967302", "Required"},
      {validateSalePrice, "0", ok},
      {validateSalePrice, "5.00", ok},
      {validateSalePrice, "-0.01", "Required"},
      {validateSalePrice, "", "Required"},
      // Too large to compute with, at every number field.
      {validateYield, "1e308", kNumberTooLarge},
      {validateIngredientQuantity, "1000000001", kNumberTooLarge},
      {validateIngredientQuantity, "1e999", kNumberTooLarge},
      {validateSalePrice, "1e10", kNumberTooLarge},
      {validateSalePrice, "1000000000", ok},
  };
  for (const Case& c : cases) EXPECT_EQ(c.check(c.text), c.message) << "[" << c.text << "]";

  EXPECT_EQ(validateIngredientChoice(ingredientLine("x", 1, "g", "flour"), kPantry), std::nullopt);
  // A link to an item that has left the pantry counts as no choice, so the user has to pick again.
  EXPECT_EQ(validateIngredientChoice(ingredientLine("x", 1, "g", "deleted"), kPantry), "Choose an ingredient");
  EXPECT_EQ(validateIngredientUnit(ingredientLine("x", 1, "")), "Select unit");
}

TEST(RecipesEditorValidation, FormCollectsMessagesPerRow) {
  RecipeEditorForm form = filledNewForm();
  EXPECT_FALSE(validateRecipeForm(form, kPantry).any());

  // Errors are kept by row index, so the added rows must report at index 1 while row 0 stays free
  // of messages.
  form.ingredients.push_back(blankIngredientRow());
  form.saleOptions.push_back(SaleOptionRow{"Single", "", "x", "", "", "1"});
  const RecipeFormErrors errors = validateRecipeForm(form, kPantry);
  EXPECT_TRUE(errors.any());
  EXPECT_EQ(errors.ingredients[0], IngredientRowErrors{});
  // A blank row starts with the unit "g", which is why it has no unit message.
  EXPECT_EQ(errors.ingredients[1], (IngredientRowErrors{"Choose an ingredient", "Enter qty", std::nullopt}));
  // The fields are label, items per package and price; only the price text "x" fails.
  EXPECT_EQ(errors.saleOptions[1], (SaleOptionRowErrors{std::nullopt, std::nullopt, "Required"}));
}

class RecipesRunningCostTest : public ::testing::Test {
 protected:
  // Collects diagnostic lines, so a test can require a certain warning or the absence of warnings.
  diag::Capture capture;
};

TEST_F(RecipesRunningCostTest, LinesAreCostedWithUnitConversion) {
  struct Case {
    std::vector<Ingredient> lines;
    std::string yield;
    RunningCost expected;
  };
  // In the mixed case flour costs 500 × 0.002 = 1.00 and butter 1 × 8.00, together 9.00; over a
  // yield of 5 that is 1.80 per serving.
  const Case cases[] = {
      // Units that match the pantry's: quantity times the price per unit.
      {{ingredientLine("flour", 500, "g", "flour")}, "12", {1.0, 1.0 / 12}},
      // 500 g of butter priced per kilogram costs half the kilogram price, not 500 times it.
      {{ingredientLine("butter", 500, "g", "butter")}, "2", {4.0, 2.0}},
      {{ingredientLine("flour", 500, "g", "flour"), ingredientLine("butter", 1, "kg", "butter")}, "5", {9.0, 1.8}},
      // A yield that is not a number counts as 1; one of zero or less gives no cost per serving.
      {{ingredientLine("flour", 500, "g", "flour")}, "a dozen", {1.0, 1.0}},
      {{ingredientLine("flour", 500, "g", "flour")}, "0", {1.0, 0.0}},
      {{ingredientLine("flour", 500, "g", "flour")}, "-3", {1.0, 0.0}},
      {{}, "12", {0.0, 0.0}},
  };
  for (const Case& c : cases) {
    const RunningCost cost = calculateRecipeCosts(c.lines, c.yield, kPantry);
    EXPECT_DOUBLE_EQ(cost.totalIngredientCost, c.expected.totalIngredientCost) << c.yield;
    EXPECT_DOUBLE_EQ(cost.costPerServing, c.expected.costPerServing) << c.yield;
  }
  // Checked after the loop, so no case may have logged anything, not even those with an odd yield.
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(RecipesRunningCostTest, MissingPantryItemAddsNothingWithOneLine) {
  // Only the first line has a link that leads nowhere. An empty or absent link means nothing was
  // chosen yet, so those two lines are skipped without a warning.
  const std::vector<Ingredient> lines{ingredientLine("Rye", 200, "g", "gone"), ingredientLine("blank", 5, "g", ""),
                                      ingredientLine("unlinked", 5, "g"), ingredientLine("flour", 500, "g", "flour")};
  // The flour line still counts, 500 × 0.002 = 1.00, so one missing item does not stop the sum.
  EXPECT_EQ(calculateRecipeCosts(lines, "1", kPantry).totalIngredientCost, 1.0);
  EXPECT_EQ(capture.lines(), Lines{"⚠️ CostCatalogItem not found for ingredient id gone (Rye)"});
}

TEST(RecipesEditorSave, NewRecipeWithTheWorkedExample) {
  diag::Capture quiet;
  const RecipeEditorForm form = filledNewForm();
  const RecipeSaveResult result = saveRecipeForm(form, kPantry);
  // A save can be refused with a message or through field errors alone; the fallback text covers
  // the second case.
  ASSERT_TRUE(result.recipe) << result.message.value_or("field errors");
  const Recipe& saved = *result.recipe;
  EXPECT_EQ(saved.id, form.recipeId);
  // The form holds "  Rye  ", so the name is trimmed on saving.
  EXPECT_EQ(saved.name, "Rye");
  EXPECT_EQ(saved.yieldQuantity, 12.0);
  EXPECT_EQ(saved.yieldUnit, "Servings");
  EXPECT_EQ(saved.totalIngredientCost, 1.0);
  EXPECT_EQ(saved.costPerServing, 1.0 / 12);
  EXPECT_EQ(saved.prepTimeMinutes, 0);
  EXPECT_TRUE(saved.instructions.empty());
  ASSERT_EQ(saved.saleProducts.size(), 1u);
  const SaleProduct& six = saved.saleProducts[0];
  EXPECT_EQ(six.id.size(), 36u);
  EXPECT_EQ(six.recipeId, form.recipeId);
  EXPECT_EQ(six.productName, "Six-pack");
  EXPECT_EQ(six.itemsPerPackage, 6);
  EXPECT_EQ(six.pricePerUnit, 5.0);
  // Optional fields left blank are saved as 0.
  EXPECT_EQ(six.quantity, 0.0);
  EXPECT_EQ(six.fromRecipeBatch, 0.0);
  // One serving costs 1 / 12 and the pack holds six, so 6 × 1 / 12 = 0.5.
  EXPECT_DOUBLE_EQ(six.ingredientCostPerPackage.value(), 0.5);
  EXPECT_DOUBLE_EQ(six.cogsPerPackage.value(), 0.5);
  // Nothing has been prepared, so this is a known cost of 0 and not an absent one.
  EXPECT_EQ(six.cogsForPrepared, 0.0);
  EXPECT_EQ(six.potentialRevenueGross, 0.0);
  EXPECT_EQ(six.actualRevenueGross, 0.0);
  // Packaging and net revenue must stay unset, which differs from being set to 0.
  EXPECT_FALSE(six.packagingTypeId || six.packagingCostPerPackage || six.potentialRevenueNet || six.actualRevenueNet);
}

TEST(RecipesEditorSave, ZeroYieldSavesOptionsWithoutCostFigures) {
  diag::Capture quiet;
  const RecipeSaveResult result = saveRecipeForm(filledNewForm("0"), kPantry);
  ASSERT_TRUE(result.recipe);
  EXPECT_EQ(result.recipe->costPerServing, 0.0);
  const SaleProduct& six = result.recipe->saleProducts[0];
  // A zero yield passes validation but gives no cost per serving to work from. The cost fields are
  // then left unset, so that they do not read as free of cost.
  EXPECT_FALSE(six.ingredientCostPerPackage || six.cogsPerPackage || six.cogsForPrepared);
  EXPECT_EQ(six.potentialRevenueGross, 0.0);
}

TEST(RecipesEditorSave, FirstFailingCheckStopsTheSave) {
  // A refusal comes in two forms: field errors without a message, or a message about the whole
  // form without field errors. No recipe is returned in either case.
  struct Case {
    const char* what;
    RecipeEditorForm form;
    bool fieldErrors;
    std::optional<std::string> message;
  };
  RecipeEditorForm noName = filledNewForm();
  noName.name = "";
  RecipeEditorForm noLines = filledNewForm();
  noLines.ingredients.clear();
  RecipeEditorForm noOptions = filledNewForm();
  noOptions.saleOptions.clear();
  // A pantry item without a name leaves the chosen line nameless.
  RecipeEditorForm namelessLine = filledNewForm();
  const std::vector<CostCatalogItem> pantry{pantryItem("anon", "", 1.0, "g", 1.0)};
  // The item can be found by its id, so the choice counts as made, but the empty name is copied
  // into the line. A later check over all lines has to stop it.
  namelessLine.ingredients[0] = withPantryItem(namelessLine.ingredients[0], pantry[0]);
  RecipeEditorForm bothEmpty = filledNewForm();
  bothEmpty.ingredients.clear();
  bothEmpty.saleOptions.clear();

  const Case cases[] = {
      {"a field message", noName, true, std::nullopt},
      {"no lines", noLines, false, "Please add at least one ingredient."},
      {"no sale options", noOptions, false, "Please add at least one sale product."},
      {"ingredients are checked before sale options", bothEmpty, false, "Please add at least one ingredient."},
  };
  for (const Case& c : cases) {
    const RecipeSaveResult result = saveRecipeForm(c.form, kPantry);
    EXPECT_EQ(result.errors.any(), c.fieldErrors) << c.what;
    EXPECT_EQ(result.message, c.message) << c.what;
    EXPECT_FALSE(result.recipe) << c.what;
  }
  // Needs the small pantry the line was chosen from; with kPantry the link would not be found and
  // the field check would fail first.
  const RecipeSaveResult nameless = saveRecipeForm(namelessLine, pantry);
  EXPECT_EQ(nameless.message, "Please fill all ingredient fields correctly.");
  EXPECT_FALSE(nameless.recipe);
}

TEST(RecipesEditorSave, EditKeepsHiddenFieldsAndSoldCountsWhileTheLabelStays) {
  diag::Capture quiet;
  const Recipe loaf = storedLoaf();
  RecipeEditorForm form = startRecipeEditor(loaf, false);
  // The new row has no counterpart in the stored recipe, so it must start with nothing sold.
  form.saleOptions.push_back(SaleOptionRow{"Single", "", "1.50", "", "", "1"});

  const RecipeSaveResult kept = saveRecipeForm(form, kPantry);
  ASSERT_TRUE(kept.recipe);
  const Recipe& saved = *kept.recipe;
  EXPECT_EQ(saved.id, "r-loaf");
  EXPECT_EQ(saved.instructions, loaf.instructions);
  EXPECT_EQ(saved.prepTimeMinutes, 20);
  EXPECT_EQ(saved.bakeTimeMinutes, 45);
  EXPECT_EQ(saved.imageUrl, "loaf.png");
  EXPECT_EQ(saved.yieldUnit, "Servings");
  const SaleProduct& six = saved.saleProducts[0];
  EXPECT_EQ(six.id, loaf.saleProducts[0].id);
  EXPECT_EQ(six.actualQuantitySold, 10.0);
  EXPECT_EQ(six.quantity, 10.0);
  EXPECT_EQ(six.unit, "box");
  EXPECT_EQ(six.fromRecipeBatch, 0.5);
  // Six of twelve servings cost 0.50 per pack, and ten packs are prepared, which makes 5.00.
  EXPECT_DOUBLE_EQ(six.cogsForPrepared.value(), 0.5 * 10);
  EXPECT_EQ(six.potentialRevenueGross, 50.0);
  // Actual revenue comes from the kept sold count: 10 × 5.00 = 50.00.
  EXPECT_EQ(six.actualRevenueGross, 50.0);
  EXPECT_EQ(saved.saleProducts[1].actualQuantitySold, 0.0);

  // A second row with the same label does not share the option's id or its sold count.
  form.saleOptions[1].name = "Six-pack";
  // The stored option is matched by label and can be claimed once. The first row takes it, and the
  // second is treated as new.
  const Recipe twice = *saveRecipeForm(form, kPantry).recipe;
  EXPECT_EQ(twice.saleProducts[0].id, loaf.saleProducts[0].id);
  EXPECT_NE(twice.saleProducts[1].id, loaf.saleProducts[0].id);
  EXPECT_EQ(twice.saleProducts[1].actualQuantitySold, 0.0);

  form.saleOptions[0].name = "Six pack";
  // Copied by value because the save result is a temporary; a reference into it would dangle after
  // this statement. Changing the label breaks the match, so the option gets a new id and its sold
  // count starts again.
  const SaleProduct renamed = saveRecipeForm(form, kPantry).recipe->saleProducts[0];
  EXPECT_NE(renamed.id, loaf.saleProducts[0].id);
  EXPECT_EQ(renamed.actualQuantitySold, 0.0);
}

TEST(RecipesEditorSave, CloneSavesUnderNewIdsWithNothingSold) {
  diag::Capture quiet;
  const Recipe loaf = storedLoaf();
  const RecipeEditorForm form = startRecipeEditor(loaf, true);
  const Recipe saved = *saveRecipeForm(form, kPantry).recipe;
  EXPECT_EQ(saved.id, form.recipeId);
  EXPECT_NE(saved.id, loaf.id);
  EXPECT_EQ(saved.name, "Loaf (Copy)");
  // The label is the same as in the source recipe, yet nothing is matched: a clone must not share
  // option ids or take over sales.
  EXPECT_NE(saved.saleProducts[0].id, loaf.saleProducts[0].id);
  EXPECT_EQ(saved.saleProducts[0].recipeId, saved.id);
  EXPECT_EQ(saved.saleProducts[0].actualQuantitySold, 0.0);
  // The wording depends on whether the form edits an existing recipe, so a clone counts as added.
  EXPECT_EQ(recipeHolderFallbackMessage(form), "Recipe added");
  EXPECT_EQ(recipeHolderFallbackMessage(startRecipeEditor(loaf, false)), "Recipe updated");
}

}  // namespace
}  // namespace crumbwise
