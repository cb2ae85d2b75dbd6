/*
 * Builds a small bakery in memory and writes it to a data folder: pantry, packaging, recipes, sale
 * events, recipe folders and price history. holdsNoData tells the caller whether to seed, and
 * seedScreenshotData does not check again. Records point to each other by ids made anew on each
 * run, so a record must exist before anything that refers to it: pantry and packaging first, then
 * recipes, then events. Recipes pick their pantry items by position, which makes the order of the
 * pantry list part of the data.
 */
#include "screenshots/screenshot_data.h"

#include <filesystem>

#include "generate/synthetic_data.h"
#include "pricing/price_history.h"
#include "records/cost_catalog_item.h"
#include "records/ingredient.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "recipes/recipe_category_store.h"
#include "storage/record_list.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "util/uuid.h"

namespace crumbwise::app {

namespace {

// One unit serves for both the price and the pack size, and the unit cost is derived from them:
// butter at 4.79 for 227 g comes to about 0.021 per gram. The quantity must not be zero, as it is
// the divisor.
CostCatalogItem pantryItem(std::string name, std::optional<std::string> brand, double price, double quantity,
                           std::string unit) {
  return CostCatalogItem{newUuid(), std::move(brand), std::move(name), price, unit, quantity, unit,
                         price / quantity, false, std::nullopt, std::nullopt};
}

// A line of a sale event, with the amount brought and the amount sold kept apart. The unit is
// fixed to "loaf", so another kind of product needs its own unit set.
SaleProduct productLine(const Recipe& recipe, std::string label, double quantity, double sold, double price) {
  SaleProduct line = SaleProduct::empty();
  line.productName = std::move(label);
  line.recipeId = recipe.id;
  line.quantity = quantity;
  line.actualQuantitySold = sold;
  line.pricePerUnit = price;
  line.unit = "loaf";
  return line;
}

// A way of selling a recipe, stored on the recipe itself. It copies recipe.id, so the recipe must
// have its id before this is called.
SaleProduct saleOption(const Recipe& recipe, std::string label, int itemsPerPackage, double price) {
  SaleProduct option = SaleProduct::empty();
  option.productName = std::move(label);
  option.recipeId = recipe.id;
  option.itemsPerPackage = itemsPerPackage;
  option.pricePerUnit = price;
  return option;
}

// More recipes for the Recipes tab's pictures: sections, two sale options, instructions, and two
// folders.
std::vector<Recipe> moreRecipes(const std::vector<CostCatalogItem>& pantry) {
  // The pantry positions used in this function are those of the list in seedScreenshotData: 1
  // bread flour, 3 butter, 4 sugar, 5 eggs, 8 crème fraîche. The list must hold at least nine
  // items, since the access is unchecked.
  Recipe cookies;
  cookies.id = newUuid();
  cookies.name = "brown butter cookies";
  cookies.description = "Chewy centres, crisp edges.";
  cookies.yieldQuantity = 24.0;
  cookies.yieldUnit = "Servings";
  cookies.ingredients = {
      Ingredient::create("Bread Flour", 280.0, "g", pantry[1].id),
      Ingredient::create("Unsalted Butter", 227.0, "g", pantry[3].id),
      Ingredient::create("Granulated Sugar", 200.0, "g", pantry[4].id),
      Ingredient::create("Eggs", 2.0, "each", pantry[5].id),
  };
  // 24 cookies at 12 to a box make two boxes, 36.00 for the batch.
  cookies.saleProducts = {saleOption(cookies, "Dozen box", 12, 18.0)};

  Recipe shortbread;
  shortbread.id = newUuid();
  shortbread.name = "Shortbread";
  shortbread.yieldQuantity = 16.0;
  shortbread.yieldUnit = "Servings";
  shortbread.ingredients = {
      Ingredient::create("Bread Flour", 300.0, "g", pantry[1].id),
      Ingredient::create("Unsalted Butter", 227.0, "g", pantry[3].id),
      Ingredient::create("Granulated Sugar", 100.0, "g", pantry[4].id),
  };
  shortbread.saleProducts = {saleOption(shortbread, "Bag of four", 4, 6.0)};

  // Measured in spoons and cups: the butter has no weight per cup yet, so its line is not priced.
  Recipe tart;
  tart.id = newUuid();
  tart.name = "Tart with Crème Fraîche";
  tart.yieldQuantity = 8.0;
  tart.yieldUnit = "Servings";
  tart.ingredients = {
      Ingredient::create("Bread Flour", 250.0, "g", pantry[1].id),
      Ingredient::create("Unsalted Butter", 4.0, "tbsp", pantry[3].id),
      Ingredient::create("Crème fraîche", 1.0, "cup", pantry[8].id),
      Ingredient::create("Eggs", 2.0, "each", pantry[5].id),
  };
  tart.saleProducts = {saleOption(tart, "Slice", 1, 4.5)};
  // The order matters to the caller, which files the first two under "Cookies" by position.
  return {cookies, shortbread, tart};
}

}  // namespace

// A single stored list is enough to make this false, so a partly filled folder is left alone.
// Packaging is looked for as a file of its own, the other three as preference values.
bool holdsNoData(DataFolder& folder) {
  auto& prefs = folder.preferences();
  return !readStoredListValue(prefs, "recipes") && !readStoredListValue(prefs, "costCatalogItems") &&
         !readStoredListValue(prefs, "saleEvents") && !std::filesystem::exists(folder.packagingFilePath());
}

void seedScreenshotData(DataFolder& folder) {
  // Brands are invented: the pictures name no real company.
  std::vector<CostCatalogItem> pantry = {
      defaultStarterItem(),
      pantryItem("Bread Flour", "Harrow Hill Mills", 6.49, 2.27, "kg"),
      pantryItem("Whole Wheat Flour", "Oakfield Grain Co.", 5.99, 1.36, "kg"),
      pantryItem("Unsalted Butter", "Briar Hollow Creamery", 4.79, 227.0, "g"),
      pantryItem("Granulated Sugar", std::nullopt, 3.49, 4.0, "lb"),
      pantryItem("Eggs", "Pebble Run Farm", 6.29, 12.0, "each"),
      pantryItem("Sea Salt", "Saltmarsh Bay", 2.99, 737.0, "g"),
      pantryItem("Whole Milk", std::nullopt, 3.89, 1890.0, "ml"),
      pantryItem("Crème fraîche", "Briar Hollow Creamery", 2.80, 200.0, "g"),
  };
  // Eggs are bought and used by the piece; this gives them a weight too, so two eggs count as 100
  // g.
  pantry[5].gramsPerPiece = 50.0;
  // Bought by the gram but used by the cup in the tart: one cup is 240 g, which at 2.80 for 200 g
  // costs 3.36.
  pantry[8].gramsPerCup = 240.0;
  std::vector<PackagingItem> packaging = {
      PackagingItem::create(std::nullopt, "Kraft Bread Bag", 0.35),
      PackagingItem::create(std::nullopt, "Cookie Box", 0.80),
      PackagingItem::create(std::nullopt, "Cupcake Clamshell", 0.55),
  };

  Recipe loaf;
  loaf.id = newUuid();
  loaf.name = "Country Sourdough";
  loaf.description = "Open crumb, blistered crust.";
  loaf.yieldQuantity = 2.0;
  loaf.yieldUnit = "loaf";
  loaf.ingredients = {
      Ingredient::create("Bread Flour", 900.0, "g", pantry[1].id),
      Ingredient::create("Whole Wheat Flour", 100.0, "g", pantry[2].id),
      Ingredient::create("Sourdough Starter", 200.0, "g", pantry[0].id),
      Ingredient::create("Sea Salt", 20.0, "g", pantry[6].id),
  };
  // Written out instead of using saleOption because this one also carries a unit and a packaging
  // item, the Kraft Bread Bag at position 0.
  SaleProduct option = SaleProduct::empty();
  option.productName = "Whole loaf";
  option.recipeId = loaf.id;
  option.pricePerUnit = 12.0;
  option.unit = "loaf";
  option.packagingTypeId = packaging[0].id;
  loaf.saleProducts = {option};

  Recipe rolls;
  rolls.id = newUuid();
  rolls.name = "Cinnamon Rolls";
  rolls.yieldQuantity = 12.0;
  rolls.yieldUnit = "rolls";
  // An ingredient may appear more than once, told apart by the section name in the last argument.
  // Sugar is listed at 60 g without a section, 100 g in "Filling" and 120 g in "Icing", all linked
  // to the same pantry item.
  rolls.ingredients = {
      Ingredient::create("Bread Flour", 500.0, "g", pantry[1].id),
      Ingredient::create("Whole Milk", 240.0, "ml", pantry[7].id),
      Ingredient::create("Unsalted Butter", 80.0, "g", pantry[3].id),
      Ingredient::create("Eggs", 2.0, "each", pantry[5].id),
      Ingredient::create("Granulated Sugar", 60.0, "g", pantry[4].id),
      Ingredient::create("Unsalted Butter", 60.0, "g", pantry[3].id, std::nullopt, "Filling"),
      Ingredient::create("Granulated Sugar", 100.0, "g", pantry[4].id, std::nullopt, "Filling"),
      Ingredient::create("Granulated Sugar", 120.0, "g", pantry[4].id, std::nullopt, "Icing"),
  };

  Recipe sandwich;
  sandwich.id = newUuid();
  sandwich.name = "Honey Wheat Sandwich Loaf";
  sandwich.yieldQuantity = 1.0;
  sandwich.yieldUnit = "loaf";
  sandwich.ingredients = {
      Ingredient::create("Whole Wheat Flour", 300.0, "g", pantry[2].id),
      Ingredient::create("Bread Flour", 200.0, "g", pantry[1].id),
      Ingredient::create("Sourdough Starter", 100.0, "g", pantry[0].id),
      Ingredient::create("Unsalted Butter", 30.0, "g", pantry[3].id),
      Ingredient::create("Sea Salt", 10.0, "g", pantry[6].id),
  };

  // The market sold 21 of 24 loaves at 12.00, so 252.00 against a possible 288.00, while the cafe
  // took all 10. The dates are fixed, unlike the price history, which ends today.
  std::vector<SaleEvent> events = {
      SaleEvent::create("Saturday Farmers Market", DateTime::local(2025, 5, 17, 8, 0), SaleChannel::FarmersMarket,
                        {productLine(loaf, "Whole loaf", 24.0, 21.0, 12.0)}),
      SaleEvent::create("Corner Cafe Order", DateTime::local(2025, 4, 2, 10, 30), SaleChannel::LocalShop,
                        {productLine(loaf, "Whole loaf", 10.0, 10.0, 9.0)}),
  };

  CostCatalogService(folder).savecostCatalogItems(pantry);
  PackagingService(folder).savePackagingItems(packaging);
  // The three recipes are copied in, so loaf.id and sandwich.id can still be read below.
  std::vector<Recipe> recipes = {loaf, rolls, sandwich};
  for (Recipe& more : moreRecipes(pantry)) recipes.push_back(std::move(more));
  RecipeService(folder).saveRecipes(recipes);
  RecipeCategoryStore folders(folder);
  folders.assignRecipe("Breads", loaf.id);
  folders.assignRecipe("Breads", sandwich.id);
  // Positions 3 and 4 are the cookies and the shortbread, because the recipes from moreRecipes
  // follow the first three. Adding a recipe ahead of them would file the wrong ones.
  folders.assignRecipe("Cookies", recipes[3].id);
  folders.assignRecipe("Cookies", recipes[4].id);
  SalesDataService(folder).saveSalesEvents(events);

  // A year of prices up to today behind the bought items (the starter is made, not bought), so the
  // price history and the Cost Changes page have rises to show.
  std::vector<CostCatalogItem> bought(pantry.begin() + 1, pantry.end());
  // Takes the same pantry and packaging records that were saved above, so the history refers to
  // ids that the stored lists contain.
  const PriceHistory history = syntheticPriceHistory(7, DateTime::now(), bought, packaging);
  folder.preferences().transact([&](PreferenceStore::Transaction& t) { replacePriceHistory(t, history); });
}

}  // namespace crumbwise::app
