/*
 * Checks the pricing of recipe lines against a pantry of purchased items, and the sum over a whole
 * recipe. A line is linked to an item by id, its amount is converted to the item's purchase unit,
 * and the share of the purchased quantity is multiplied by the purchase price. Lines that cannot
 * be priced cost 0, and the captured messages show at which step they failed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "costing/recipe_cost_calculator.h"
#include "records/cost_catalog_item.h"
#include "records/ingredient.h"
#include "records/recipe.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using Lines = std::vector<std::string>;

// The price pays for the whole quantity in the purchase unit: 4.0 for 2000 g, not per gram.
CostCatalogItem pantryItem(std::string id, std::string name, double price, std::string purchaseUnit, double quantity) {
  CostCatalogItem item;
  item.id = std::move(id);
  item.name = std::move(name);
  item.purchasePrice = price;
  item.purchaseUnit = purchaseUnit;
  item.quantity = quantity;
  // The engine prices from purchase figures only; a misleading display price proves it.
  item.unit = "lb";
  item.costPerUnit = 999.0;
  return item;
}

// An absent link and an empty one differ: the first means an unlinked line, the second is looked
// up as an id and reported as not found.
Ingredient line(std::string name, double quantity, std::string unit, std::optional<std::string> link) {
  return Ingredient::create(std::move(name), quantity, std::move(unit), std::move(link));
}

class RecipeCostCalculatorTest : public ::testing::Test {
 protected:
  std::vector<CostCatalogItem> pantry{
      pantryItem("flour", "All-purpose", 4.0, "g", 2000),
      pantryItem("bread", "Bread Flour", 3.0, "KG", 1),
      pantryItem("free", "Gift", 0.0, "g", 0),
      pantryItem("odd", "Saffron", 7.0, "g", 3),
      defaultStarterItem(),
  };
  // Must stay below the pantry, because members are initialised in the order they are declared.
  RecipeCostCalculator calculator{pantry};
  diag::Capture capture;
};

// Expected values are written in the calculator's order of operations because EXPECT_EQ compares
// doubles exactly. For 450 g of flour: 450 / 2000 * 4 = 0.9.
TEST_F(RecipeCostCalculatorTest, PricesLinesAtPurchasePricePerPurchaseQuantity) {
  struct Case {
    Ingredient ingredient;
    double expected;
  };
  const Case cases[] = {
      {line("flour", 450, "g", "flour"), 450.0 / 2000 * 4.0},
      {line("flour", 1, "kg", "flour"), 1000.0 / 2000 * 4.0},
      // The density comes from the pantry item's name, not the recipe line's.
      {line("strong white", 2, "cup", "bread"), (2 * 236.588 * 0.54 / 1000) / 1 * 3.0},
      // Divided by the purchase quantity before the price is applied (the other order differs).
      {line("saffron", 1, "g", "odd"), 1.0 / 3 * 7.0},
      // Negative amounts are used as they are.
      {line("flour", -100, "g", "flour"), -100.0 / 2000 * 4.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calculator.getIngredientCost(c.ingredient), c.expected) << c.ingredient.quantity << c.ingredient.unit;
  }
  EXPECT_EQ(calculator.getIngredientCost(line("flour", 450, "g", "flour")), 0.9);
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(RecipeCostCalculatorTest, UnpriceableLinesCostZeroWithTheirConsoleLines) {
  struct Case {
    Ingredient ingredient;
    Lines lines;
  };
  // An id that is not found yields an item with a blank name and zero quantity, hence two
  // messages. When a conversion fails, the ingredient-based message comes first, then the plain
  // conversion's, then the calculator's own. The density message names the pantry item, the last
  // one the recipe line.
  const Case cases[] = {
      {line("salt", 5, "g", std::nullopt), {}},
      {line("ghost", 5, "g", ""),
       {"Error: CostCatalogItem not found for ID: .", "Warning: Pantry item \"\" has zero purchase quantity."}},
      {line("ghost", 5, "g", "deleted-id"),
       {"Error: CostCatalogItem not found for ID: deleted-id.",
        "Warning: Pantry item \"\" has zero purchase quantity."}},
      {line("gift", 5, "g", "free"), {"Warning: Pantry item \"Gift\" has zero purchase quantity."}},
      {line("starter", 100, "g", kStarterItemId),
       {"Error: Unknown conversion path for \"Sourdough Starter\" from \"g\" to \"each\".",
        "Warning: Cannot convert between \"each\" and mass/volume units directly.",
        "Warning: Could not convert 100.0 g of starter to each."}},
      {line("flour", 0.5, "cup", "flour"),
       {"Error: Density (g/ml) not found or zero for ingredient \"All-purpose\". Cannot convert between mass and "
        "volume.",
        "Warning: Unsupported unit conversion from \"cup\" to \"g\".",
        "Warning: Could not convert 0.5 cup of flour to g."}},
  };
  for (const auto& c : cases) {
    // The capture collects across cases, so it is emptied before each one.
    capture.clear();
    EXPECT_EQ(calculator.getIngredientCost(c.ingredient), 0.0) << c.ingredient.name;
    EXPECT_EQ(capture.lines(), c.lines) << c.ingredient.name;
  }
}

// A recipe without lines costs 0. A line that cannot be priced adds 0 and leaves its messages
// without stopping the sum.
TEST_F(RecipeCostCalculatorTest, BatchCostIsTheSumOfLinesInOrder) {
  Recipe recipe;
  recipe.id = "r";
  recipe.name = "Loaf";
  EXPECT_EQ(calculator.calculateRecipeCost(recipe), 0.0);

  recipe.ingredients = {line("flour", 450, "g", "flour"), line("bread", 2, "cup", "bread"),
                        line("ghost", 1, "g", "missing"), line("water", 300, "g", std::nullopt)};
  // About 0.9 + 0.7665, added in line order to match the exact comparison.
  const double expected = 0.0 + 450.0 / 2000 * 4.0 + (2 * 236.588 * 0.54 / 1000) / 1 * 3.0 + 0.0 + 0.0;
  EXPECT_EQ(calculator.calculateRecipeCost(recipe), expected);
  EXPECT_EQ(capture.lines(), (Lines{"Error: CostCatalogItem not found for ID: missing.",
                                    "Warning: Pantry item \"\" has zero purchase quantity."}));
}

// The first match counts here, whereas the sales rollup takes the last of several equal ids. The
// duplicate would price this line at 450 / 1 * 400 = 180000.
TEST_F(RecipeCostCalculatorTest, FirstPantryItemWithTheIdWins) {
  pantry.push_back(pantryItem("flour", "Duplicate", 400.0, "g", 1));
  EXPECT_EQ(calculator.getIngredientCost(line("flour", 450, "g", "flour")), 0.9);
}

}  // namespace
}  // namespace crumbwise
