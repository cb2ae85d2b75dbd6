/*
 * Checks the recipe list's logic as plain function calls on values: filtering and sorting, card
 * texts, menu entries, changes to the working list, and deep cloning. The list tests start from a
 * fresh Shelf, and the list functions return new values, so a const shelf can be passed again and
 * again. The clone test fills a source recipe with non-default values and compares stored JSON, so
 * a field that is wrongly copied or wrongly dropped shows up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "recipes/recipe_clone.h"
#include "recipes/recipe_editor_form.h"
#include "recipes/recipes_list.h"
#include "record_builders.h"

namespace crumbwise {
namespace {

using testing_support::idsOf;
using testing_support::ingredientLine;
using testing_support::recipe;
using testing_support::saleOption;
using Ids = std::vector<std::string>;

// Three recipes, two filed in Pies.
struct Shelf {
  // Stored as b, a, c, so a result that was not sorted cannot pass for the expected a, b, c.
  std::vector<Recipe> recipes{recipe("b", "banana bread"), recipe("a", "Apple pie"), recipe("c", "cherry tart")};
  // Banana bread stays unfiled, which gives the tests a loose recipe beside the filed ones.
  RecipeFolders folders = RecipeFolders{}.assigned("Pies", "a").assigned("Pies", "c");
};

TEST(RecipesList, ShownRecipesAreFilteredByFolderAndSortedByLowerCaseName) {
  const Shelf shelf;
  struct Case {
    std::optional<std::string> folder;
    Ids expected;
  };
  // No folder means no filter. Folder names match by exact case, so "pies" shows nothing, and an
  // unknown folder gives an empty list rather than all recipes.
  const Case cases[] = {
      {std::nullopt, {"a", "b", "c"}},
      {"Pies", {"a", "c"}},
      {"pies", {}},
      {"Cakes", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(idsOf(shownRecipes(shelf.recipes, shelf.folders, c.folder)), c.expected) << c.folder.value_or("All");
  }
  // Folder assignments without recipes show nothing. In the check that follows, the two éclairs
  // differ only in case and E comes first although it is stored last, so such ties do not keep the
  // stored order.
  EXPECT_TRUE(shownRecipes({}, shelf.folders, std::nullopt).empty());
  // Accented capitals sort with their letters, not after "z".
  EXPECT_EQ(idsOf(shownRecipes({recipe("z", "Zucchini bread"), recipe("e", "\u00c9clair"), recipe("E", "\u00c9CLAIR")},
                               {}, std::nullopt)),
            (Ids{"E", "e", "z"}));
}

TEST(RecipesList, CardTextsAndMenuFollowTheFolder) {
  Shelf shelf;
  shelf.recipes[1].description = "Grandma's";
  EXPECT_EQ(recipeCardTexts(shelf.recipes[1], shelf.folders),
            (RecipeCardTexts{"Apple pie", "Folder: Pies", "Grandma's"}));
  // A loose recipe without a description has no value for either line, not an empty text.
  EXPECT_EQ(recipeCardTexts(shelf.recipes[0], shelf.folders), (RecipeCardTexts{"banana bread", std::nullopt, std::nullopt}));

  // The flag says whether the recipe is in a folder: false gives four entries, true adds the
  // removal as a fifth. The divider takes an index of its own.
  const std::vector<RecipeMenuEntry> loose = recipeMenuEntries(false);
  ASSERT_EQ(loose.size(), 4u);
  EXPECT_EQ(loose[0], (RecipeMenuEntry{RecipeMenuAction::Scale, "Scale recipe", "straighten"}));
  EXPECT_EQ(loose[1], (RecipeMenuEntry{RecipeMenuAction::Clone, "Clone recipe", "content_copy"}));
  EXPECT_TRUE(loose[2].isDivider());
  EXPECT_EQ(loose[3], (RecipeMenuEntry{RecipeMenuAction::MoveToFolder, "Move to folder…", ""}));
  const std::vector<RecipeMenuEntry> filed = recipeMenuEntries(true);
  ASSERT_EQ(filed.size(), 5u);
  EXPECT_EQ(filed[4], (RecipeMenuEntry{RecipeMenuAction::RemoveFromFolder, "Remove from folder", ""}));
  // The enumerators' numbers are fixed apart from the menu order: Clone is second in the menu but
  // 3, RemoveFromFolder is last but 2.
  EXPECT_EQ(static_cast<int>(RecipeMenuAction::Clone), 3);
  EXPECT_EQ(static_cast<int>(RecipeMenuAction::RemoveFromFolder), 2);
}

TEST(RecipesList, WorkingCopyUpsertAndDelete) {
  const Shelf shelf;
  Recipe renamed = shelf.recipes[0];
  renamed.name = "Banana loaf";
  // A known id is replaced where it stands, so b stays first; an unknown id, as d below, goes to
  // the end.
  std::vector<Recipe> list = upsertRecipe(shelf.recipes, renamed);
  EXPECT_EQ(idsOf(list), (Ids{"b", "a", "c"}));
  EXPECT_EQ(list[0].name, "Banana loaf");
  list = upsertRecipe(list, recipe("d", "Donut"));
  EXPECT_EQ(idsOf(list), (Ids{"b", "a", "c", "d"}));
  // Pushed directly, because an upsert would replace the first "a". Deleting must drop both
  // records with that id.
  list.push_back(recipe("a", "Apple pie again"));
  EXPECT_EQ(idsOf(withoutRecipe(list, "a")), (Ids{"b", "c", "d"}));
  EXPECT_EQ(savedScaledRecipeMessage(recipe("s", "Loaf – Scaled x2.00 (24 servings)")),
            "Saved scaled recipe: Loaf – Scaled x2.00 (24 servings)");
}

TEST(RecipesClone, DeepCloneHasNewIdsAndNothingPreparedOrSold) {
  Recipe source = recipe("src", "Loaf", {ingredientLine("flour", 500, "g", "p-flour", "Topping")}, 12.0, "Servings");
  source.description = "Crusty";
  SaleProduct option = saleOption("Six-pack", "src", 6, 5.0, "box");
  option.quantity = 4;
  option.actualQuantitySold = 3;
  option.unit = "pack";
  option.fromRecipeBatch = 0.5;
  option.ingredientCostPerPackage = option.cogsPerPackage = option.cogsForPrepared = 1.0;
  option.potentialRevenueGross = option.actualRevenueGross = option.potentialRevenueNet = option.actualRevenueNet = 9.0;
  option.packagingCostPerPackage = 0.2;
  source.saleProducts = {option};
  source.instructions = {"Mix"};
  source.prepTimeMinutes = 10;
  source.imageUrl = "x.png";
  source.servings = 12.0;
  source.totalIngredientCost = 3.0;
  source.costPerServing = 0.25;

  const Recipe clone = deepCloneRecipe(source, duplicateRecipeName(source));
  EXPECT_EQ(clone.name, "Loaf – Copy");
  // 36 characters is the length of a UUID written with hyphens.
  EXPECT_EQ(clone.id.size(), 36u);
  EXPECT_NE(clone.id, source.id);
  EXPECT_EQ(clone.description, "Crusty");
  EXPECT_EQ(clone.yieldQuantity, 12.0);
  EXPECT_EQ(clone.yieldUnit, "Servings");
  ASSERT_EQ(clone.ingredients.size(), 1u);
  const Ingredient& line = clone.ingredients[0];
  EXPECT_NE(line.id, source.ingredients[0].id);
  EXPECT_EQ(line.toJson().dump(), Ingredient::create("flour", 500, "g", "p-flour", line.id, "Topping").toJson().dump());

  ASSERT_EQ(clone.saleProducts.size(), 1u);
  // Starts from an empty product and sets just what a clone keeps, so the quantities, costs and
  // revenues filled in above must all be back at their defaults.
  SaleProduct expected = SaleProduct::empty();
  expected.id = clone.saleProducts[0].id;
  expected.productName = "Six-pack";
  expected.recipeId = clone.id;
  expected.pricePerUnit = 5.0;
  expected.unit = "pack";
  expected.fromRecipeBatch = 0.5;
  expected.itemsPerPackage = 6;
  expected.packagingTypeId = "box";
  EXPECT_NE(expected.id, option.id);
  EXPECT_EQ(clone.saleProducts[0].toJson().dump(), expected.toJson().dump());

  // The same method for the whole recipe: instructions, preparation time, image, servings and
  // costs are not set here, so a clone that kept one would differ.
  Recipe defaults = recipe(clone.id, clone.name, clone.ingredients, 12.0, "Servings");
  defaults.description = "Crusty";
  defaults.saleProducts = clone.saleProducts;
  EXPECT_EQ(clone.toJson().dump(), defaults.toJson().dump());

  // The editor then appends its own marker to the duplicate's name.
  EXPECT_EQ(startRecipeEditor(clone, true).name, "Loaf – Copy (Copy)");
}

}  // namespace
}  // namespace crumbwise
