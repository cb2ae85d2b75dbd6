// Pantry items may say what one cup and one piece of them weigh; conversion, recipe costs and the
// bulk estimate use those weights, and a cost says which lines it leaves out.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "costing/recipe_cost_calculator.h"
#include "costing/unit_converter.h"
#include "costing/unpriced_note.h"
#include "production/bulk_calculation.h"
#include "record_builders.h"
#include "records/record_json_writer.h"
#include "recipes/recipe_details.h"
#include "recipes/recipe_running_cost.h"
#include "recipes/recipe_scaler.h"
#include "util/diagnostics.h"
#include "util/format.h"
#include "util/json.h"

namespace crumbwise {
namespace {

using namespace testing_support;
using Lines = std::vector<std::string>;

// The weight per cup has to be given, if only as absent, while the weight per piece may be left
// off. In the calls below, {} in the cup position means no cup weight.
CostCatalogItem weighed(std::string id, std::string name, double price, std::string unit, double quantity,
                        std::optional<double> perCup, std::optional<double> perPiece = std::nullopt) {
  CostCatalogItem item = pantryItem(std::move(id), std::move(name), price, std::move(unit), quantity);
  item.gramsPerCup = perCup;
  item.gramsPerPiece = perPiece;
  return item;
}

// ---- stored form ----

TEST(PantryItemWeights, StoredOnlyWhenSetAndReadBack) {
  CostCatalogItem item = pantryItem("c", "Butter", 4.99, "g", 454);
  const std::string plain = dumpJson(item.toJson());
  // The shared start of both keys is searched for, so one check covers the two weights: an unset
  // one is left out, not written as null.
  EXPECT_EQ(plain.find("gramsPer"), std::string::npos) << plain;
  // writeRecordArray must produce the same text as dumping the JSON value, character for
  // character, both without the weights here and with them below.
  EXPECT_EQ(writeRecordArray(std::vector<CostCatalogItem>{item}), "[" + plain + "]");

  item.gramsPerCup = 227.0;
  item.gramsPerPiece = 113.5;
  const std::string text = dumpJson(item.toJson());
  // Pins the position and order of the two keys at the end of the record, and that whole numbers
  // keep their decimal part.
  EXPECT_NE(text.find(R"("isProtected":false,"gramsPerCup":227.0,"gramsPerPiece":113.5})"), std::string::npos)
      << text;
  EXPECT_EQ(writeRecordArray(std::vector<CostCatalogItem>{item}), "[" + text + "]");
  const CostCatalogItem back = CostCatalogItem::fromJson(parseJson(text));
  EXPECT_EQ(back.gramsPerCup, 227.0);
  EXPECT_EQ(back.gramsPerPiece, 113.5);
}

TEST(PantryItemWeights, AWrongStoredWeightReadsAsAbsentWithALogLine) {
  struct Case {
    const char* value;
    const char* shown;
  };
  // Each value is pasted into the record as raw JSON, and the second column is how the warning
  // shows it: an integer 0 stays "0" and a string keeps its quotes.
  for (const Case& c : std::vector<Case>{{"0.0", "0.0"}, {"-5.0", "-5.0"}, {"0", "0"}, {"\"227\"", "\"227\""},
                                         {"true", "true"}, {"[1.0]", "[1.0]"}}) {
    diag::Capture capture;
    const std::string text =
        std::string(R"({"id":"c","name":"Butter","purchasePrice":4.99,"purchaseUnit":"g","gramsPerCup":)") +
        c.value + "}";
    const CostCatalogItem item = CostCatalogItem::fromJson(parseJson(text));
    EXPECT_FALSE(item.gramsPerCup.has_value()) << c.value;
    // A bad weight costs only that field; the rest of the record is still read.
    EXPECT_EQ(item.purchasePrice, 4.99);
    EXPECT_EQ(capture.lines(), Lines{std::string("Warning: Pantry item c has an invalid gramsPerCup (") + c.shown +
                                     "); it is ignored."});
  }
  // An explicit null is treated like a missing key, so unlike the values above it leaves no
  // warning.
  diag::Capture capture;
  const CostCatalogItem nulled = CostCatalogItem::fromJson(
      parseJson(R"({"id":"c","name":"Eggs","purchasePrice":4.0,"purchaseUnit":"each","gramsPerPiece":null})"));
  EXPECT_FALSE(nulled.gramsPerPiece.has_value());
  EXPECT_TRUE(capture.lines().empty());
}

// ---- conversion ----

TEST(PantryItemWeights, ConversionUsesTheItemsWeights) {
  // 1 cup of this item weighs 240 g; one piece 60 g.
  const CostCatalogItem item = weighed("c", "Crème fraîche", 2.8, "g", 200, 240.0, 60.0);
  struct Case {
    double amount;
    const char* from;
    const char* to;
    double expected;
  };
  // The cup weight acts as a density: 240 g in 236.588 ml is about 1.014 g per ml. Other volume
  // units go through it, while the cup rows come out at the weight itself.
  const double perMl = 240.0 / 236.588;
  // Pieces go through the piece weight: a dozen is 12 x 60 = 720 g, or 0.72 kg. A cup to pieces
  // uses both weights, 240 / 60 = 4, and a dozen to each needs only the count. The "Cup" row shows
  // that unit names ignore case.
  const Case cases[] = {
      {1, "cup", "g", 240.0},
      {2, "Cup", "kg", 0.48},
      {1, "tbsp", "g", 14.7868 * perMl},
      {3, "tsp", "g", 3 * 4.92892 * perMl},
      {100, "ml", "g", 100 * perMl},
      {1, "l", "g", 1000 * perMl},
      {1, "gallon", "lb", 3785.41 * perMl / 453.592},
      {1, "cup", "oz", 240.0 / 28.3495},
      {240, "g", "cup", 1.0},
      {1, "kg", "ml", 1000 / perMl},
      {1, "lb", "tbsp", 453.592 / perMl / 14.7868},
      {1, "each", "g", 60.0},
      {2, "count", "g", 120.0},
      {1, "dozen", "kg", 0.72},
      {120, "g", "each", 2.0},
      {720, "g", "dozen", 1.0},
      {1, "dozen", "each", 12.0},
      {24, "count", "dozen", 2.0},
      {1, "cup", "each", 4.0},  // through both weights
      {2, "each", "cup", 0.5},
  };
  diag::Capture capture;
  for (const Case& c : cases) {
    const std::optional<double> result = UnitConverter::convertByIngredient(c.amount, c.from, c.to, item);
    ASSERT_TRUE(result.has_value()) << c.amount << " " << c.from << " -> " << c.to;
    // The tolerance grows with the expected value above 1 and stays at 1e-9 below it, so both 0.48
    // and the large results are checked sensibly.
    EXPECT_NEAR(*result, c.expected, 1e-9 * std::max(1.0, std::abs(c.expected)))
        << c.amount << " " << c.from << " -> " << c.to;
  }
  EXPECT_TRUE(capture.lines().empty());
}

TEST(PantryItemWeights, ItemWeightsComeBeforeTheTablesAndWithoutThemNothingChanges) {
  diag::Capture capture;
  // The table's bread flour is 0.54 g/ml; the baker's own weighs 120 g per cup.
  const CostCatalogItem own = weighed("b", "Bread flour", 6.5, "g", 5000, 120.0);
  // The table's density would give 236.588 x 0.54, about 127.8 g, so 120 can only come from the
  // item's own weight.
  EXPECT_DOUBLE_EQ(*UnitConverter::convertByIngredient(1, "cup", "g", own), 120.0);
  const CostCatalogItem table = pantryItem("b", "Bread flour", 6.5, "g", 5000);
  // Without weights, the overload taking an item must give just what the overload taking its name
  // gives.
  EXPECT_EQ(UnitConverter::convertByIngredient(1, "cup", "g", table),
            UnitConverter::convertByIngredient(1, "cup", "g", std::string("Bread flour")));
  // Eggs: the table's 50 g gives way to the item's 63 g, and a cup weight alone keeps the table's piece.
  EXPECT_DOUBLE_EQ(*UnitConverter::convertByIngredient(2, "each", "g", weighed("e", "Eggs", 4, "each", 12, {}, 63.0)),
                   126.0);
  // Only the cup weight is set here, so two eggs still weigh 2 x 50 = 100 g by the table.
  EXPECT_DOUBLE_EQ(*UnitConverter::convertByIngredient(2, "each", "g", weighed("e", "Eggs", 4, "each", 12, 243.0)),
                   100.0);
  EXPECT_TRUE(capture.lines().empty());

  // What the item does not know still fails, with the name's own message.
  const CostCatalogItem pieceOnly = weighed("o", "Oats", 3, "g", 1000, {}, 0.02);
  // A piece weight says nothing about volume, so a cup of oats still fails for want of a density.
  // The bag fails differently, as a unit with no conversion path, and each failure logs one
  // message.
  EXPECT_FALSE(UnitConverter::convertByIngredient(1, "cup", "g", pieceOnly).has_value());
  EXPECT_FALSE(UnitConverter::convertByIngredient(1, "bag", "g", pieceOnly).has_value());
  EXPECT_EQ(capture.lines(),
            (Lines{"Error: Density (g/ml) not found or zero for ingredient \"Oats\". Cannot convert between mass and volume.",
                   "Error: Unknown conversion path for \"Oats\" from \"bag\" to \"g\"."}));
}

// ---- recipe cost ----

// The trial: 500 g bread flour, 4 tbsp butter, 1 cup crème fraîche, all linked.
class TrialRecipeTest : public ::testing::Test {
 protected:
  // Lines are linked by these ids. None of the items has a weight at first; a test that needs
  // weights sets them before it calculates, so the same recipe serves both the unpriced and the
  // priced case.
  std::vector<CostCatalogItem> pantry{pantryItem("p-flour", "Bread flour", 6.50, "g", 5000),
                                      pantryItem("p-butter", "Butter", 4.99, "g", 454),
                                      pantryItem("p-creme", "Crème fraîche", 2.80, "g", 200)};
  Recipe trial = recipe("r", "Tart",
                        {ingredientLine("Bread flour", 500, "g", "p-flour"), ingredientLine("Butter", 4, "tbsp", "p-butter"),
                         ingredientLine("Crème fraîche", 1, "cup", "p-creme")});
  diag::Capture capture;
};

TEST_F(TrialRecipeTest, LinesWithoutWeightsAreNamedInTheNote) {
  const RecipeCostBreakdown cost = RecipeCostCalculator(pantry).breakdown(trial.ingredients);
  // Only the flour counts: 500 / 5000 x 6.50 = 0.65. Lines without a price add nothing to the
  // total and are reported in cost.unpriced instead.
  EXPECT_DOUBLE_EQ(cost.total, 0.65);
  ASSERT_EQ(cost.lines.size(), 3u);
  EXPECT_TRUE(cost.lines[0].priced);
  EXPECT_FALSE(cost.lines[1].priced);
  EXPECT_FALSE(cost.lines[2].priced);
  // Unpriced lines keep the order of the recipe, and each carries the unit, the pantry id and the
  // reason, from which the note and the list of items to fix are made.
  EXPECT_EQ(cost.unpriced, (std::vector<UnpricedLine>{{"Butter", "tbsp", "p-butter", UnpricedReason::NeedsCupWeight},
                                                      {"Crème fraîche", "cup", "p-creme", UnpricedReason::NeedsCupWeight}}));
  // Both lines lack the same thing, so the hint is given once.
  EXPECT_EQ(unpricedNoteText(cost.unpriced),
            "2 ingredients not priced: Butter (tbsp), Crème fraîche (cup). Add a weight per cup in the Pantry.");
  EXPECT_EQ(unpricedPantryItemIds(cost.unpriced), (Lines{"p-butter", "p-creme"}));

  const RecipeDetails details = buildRecipeDetails(trial, pantry);
  EXPECT_EQ(details.totalText, "$0.65");
  EXPECT_EQ(details.unpricedNote, unpricedNoteText(cost.unpriced));
  EXPECT_EQ(details.sections[0].subtotalText, "Total (3 ingredients) $0.65");  // unchanged text
}

TEST_F(TrialRecipeTest, CupWeightsPriceEveryLineEverywhere) {
  pantry[1].gramsPerCup = 227.0;
  pantry[2].gramsPerCup = 240.0;
  // Four tablespoons are about a quarter of a cup, so about 56.75 g of butter and 0.62 in cost.
  // The cream is 240 / 200 x 2.80 = 3.36, and with 0.65 for flour the total is about 4.63.
  const double butter = 4 * 14.7868 / 236.588 * 227.0 / 454 * 4.99;
  const double expected = 0.65 + butter + 3.36;
  const RecipeCostBreakdown cost = RecipeCostCalculator(pantry).breakdown(trial.ingredients);
  EXPECT_NEAR(cost.total, expected, 1e-12);
  EXPECT_TRUE(cost.unpriced.empty());
  EXPECT_EQ(unpricedNoteText(cost.unpriced), "");
  EXPECT_EQ(formatMoney(cost.total), "$4.63");

  // The editor, the details and the sale option figures agree.
  const RunningCost running = calculateRecipeCosts(trial.ingredients, "12", pantry);
  EXPECT_DOUBLE_EQ(running.totalIngredientCost, cost.total);
  EXPECT_EQ(runningBatchCostText(running), "Batch cost: $4.63");
  // The batch divided by 12 servings is about 0.386, shown as $0.39. The package of six below is
  // worked out from the unrounded figure: 2.317, not 6 x 0.39 = 2.34.
  EXPECT_EQ(runningPerUnitCostText(running, "12"), "Cost per serving: $0.39");
  EXPECT_EQ(runningSaleOptionCost(running, "12", "6", "4.00").text,
            "Cost per package: $2.32 \u00b7 Margin: 42.1% at $4.00");
  // A price of 2.00 is below the package cost of 2.32, so the option is flagged as a loss.
  EXPECT_TRUE(runningSaleOptionCost(running, "12", "6", "2.00").loss);
  // With no price there is no margin to show, but the cost remains. A yield of zero, in the next
  // line, leaves no cost per package and so no text at all.
  EXPECT_EQ(runningSaleOptionCost(running, "12", "6", "").text, "Cost per package: $2.32");
  EXPECT_EQ(runningSaleOptionCost(running, "0", "6", "4.00").text, "");
  EXPECT_EQ(buildRecipeDetails(trial, pantry).totalText, "$4.63");

  // The scaler's dough weight counts the cup lines by their weights.
  EXPECT_NEAR(estimateBaseDoughWeightGrams(trial, pantry), 500 + 4 * 14.7868 / 236.588 * 227.0 + 240.0, 1e-9);
  EXPECT_TRUE(capture.lines().empty());
  // Called without a pantry, the estimate cannot turn tablespoons and cups into grams, so just the
  // 500 g of flour counts.
  EXPECT_DOUBLE_EQ(estimateBaseDoughWeightGrams(trial), 500.0);  // without the pantry, as before
}

TEST_F(TrialRecipeTest, EachReasonHasItsHint) {
  struct Case {
    Ingredient line;
    UnpricedReason reason;
    const char* note;
  };
  // A copy with three more items, one for each situation the fixture's pantry lacks: no piece
  // weight, a purchase quantity of zero, and a price of zero.
  std::vector<CostCatalogItem> items = pantry;
  items.push_back(pantryItem("p-eggs", "Farm eggs", 4.0, "g", 600));
  items.push_back(pantryItem("p-zero", "Yeast", 2.0, "g", 0));
  items.push_back(pantryItem("p-free", "Water", 0.0, "g", 1000));
  // The last two rows look alike but differ in the link: rye points at an id that is not in the
  // pantry, while salt has no id at all. The hints differ accordingly.
  const Case cases[] = {
      {ingredientLine("Farm eggs", 2, "each", "p-eggs"), UnpricedReason::NeedsPieceWeight,
       "1 ingredient not priced: Farm eggs (each). Add a weight per piece in the Pantry."},
      {ingredientLine("Butter", 1, "bag", "p-butter"), UnpricedReason::NoConversion,
       "1 ingredient not priced: Butter (bag). Use a unit that converts to the pantry item's unit."},
      {ingredientLine("Yeast", 7, "g", "p-zero"), UnpricedReason::ZeroQuantity,
       "1 ingredient not priced: Yeast (g). Enter a purchase quantity for the item in the Pantry."},
      {ingredientLine("Rye", 100, "g", "p-gone"), UnpricedReason::ItemMissing,
       "1 ingredient not priced: Rye (g). Choose the ingredient again: its pantry item was deleted."},
      {ingredientLine("Salt", 5, "g"), UnpricedReason::NotLinked,
       "1 ingredient not priced: Salt (g). Link the ingredient to a pantry item."},
  };
  const RecipeCostCalculator calculator(items);
  for (const Case& c : cases) {
    const RecipeCostBreakdown cost = calculator.breakdown({c.line});
    // Stops the test before the first element of an empty list could be read.
    ASSERT_EQ(cost.unpriced.size(), 1u) << c.line.name;
    EXPECT_EQ(cost.unpriced[0].reason, c.reason) << c.line.name;
    EXPECT_EQ(unpricedNoteText(cost.unpriced), c.note);
  }
  // Something bought for nothing costs nothing in any unit.
  EXPECT_TRUE(calculator.priceIngredient(ingredientLine("Water", 1, "cup", "p-free")).priced);
  // The same ingredient twice is named once; the reasons' hints follow in a fixed order.
  const RecipeCostBreakdown mixed = calculator.breakdown(
      {ingredientLine("Butter", 1, "tbsp", "p-butter"), ingredientLine("Farm eggs", 1, "dozen", "p-eggs"),
       ingredientLine("Butter", 2, "tbsp", "p-butter")});
  // Butter in tablespoons needs a cup weight and eggs by the dozen a piece weight; the two hints
  // are joined in one sentence. The second butter line is not counted, so the note says two
  // ingredients, not three.
  EXPECT_EQ(unpricedNoteText(mixed.unpriced),
            "2 ingredients not priced: Butter (tbsp), Farm eggs (dozen). Add a weight per cup and per piece in the "
            "Pantry.");
}

// ---- bulk ----

TEST(BulkPricedByLink, EstimateEqualsTheSumOfRecipeCostsWithSameNamedItems) {
  diag::Capture capture;
  // The first two names differ only in case, but the prices differ: 2.00 per kg against 1.30 per
  // kg. Matching by name would cost one of the loaves with the wrong flour, which the links
  // prevent.
  const std::vector<CostCatalogItem> pantry{pantryItem("p-sample", "Bread Flour", 2.0, "kg", 1),
                                            pantryItem("p-own", "Bread flour", 6.5, "g", 5000),
                                            weighed("p-butter", "Butter", 4.99, "g", 454, 227.0)};
  const std::vector<Recipe> recipes{
      recipe("a", "Sample loaf", {ingredientLine("Bread Flour", 500, "g", "p-sample")}),
      recipe("b", "Own loaf",
             {ingredientLine("Bread flour", 500, "g", "p-own"), ingredientLine("Butter", 2, "tbsp", "p-butter")}),
      recipe("c", "Rolls", {ingredientLine("bread flour", 1, "kg", "p-own"), ingredientLine("Flour", 1, "cup", "p-own")})};
  BulkQuantities q;
  q.set("a", 2);
  // A batch is never split: 1.5 is rounded up, which is why the expected total counts this recipe
  // twice.
  q.set("b", 1.5);  // two batches
  q.set("c", 1);
  const BulkCalculation result = calculateBulkTotals(recipes, pantry, q);

  const RecipeCostCalculator calculator(pantry);
  // Multiplies each recipe's own cost by its batches. The sample loaf, for example, is 500 g at
  // 2.00 per kg, so 1.00 a batch and 2.00 for two.
  const double expected = 2 * calculator.calculateRecipeCost(recipes[0]) +
                          2 * calculator.calculateRecipeCost(recipes[1]) + 1 * calculator.calculateRecipeCost(recipes[2]);
  EXPECT_NEAR(result.estimatedTotalCost, expected, 1e-12);
  EXPECT_TRUE(result.unpriced.empty());

  // Two items whose names differ only in case stay two lines; lines linked to one item are one line.
  BulkIngredientTotals combined;
  combined["bread flour"]["g"] = 1000;
  // The second item gets its unit price, 6.5 / 5000 = 0.0013 per gram, in its label to tell it
  // from the first. Everything linked to it gathers here, the line named "Flour" included. Amounts
  // are summed per unit and not converted, so 1000 g and 1 kg stay apart.
  combined["bread flour ($0.0013/g)"]["g"] = 1000;
  combined["bread flour ($0.0013/g)"]["kg"] = 1;
  combined["bread flour ($0.0013/g)"]["cup"] = 1;
  // Two tablespoons in each of two batches.
  combined["butter"]["tbsp"] = 4;
  EXPECT_EQ(result.combinedTotals, combined);
}

TEST(BulkPricedByLink, UnlinkedLinesKeepTheNameRulesAndUnpricedLinesAreCounted) {
  diag::Capture capture;
  const std::vector<CostCatalogItem> pantry{pantryItem("p", "Butter", 5.0, "kg", 1)};
  const std::vector<Recipe> recipes{recipe(
      "r", "Loaf",
      {ingredientLine("Butter", 100, "g", "p"), ingredientLine("butter", 100, "g"), ingredientLine("Salt", 5, "g"),
       ingredientLine("Butter", 1, "cup", "p")})};
  BulkQuantities q;
  q.set("r", 1);
  const BulkCalculation result = calculateBulkTotals(recipes, pantry, q);
  // The linked butter and the unlinked one are each 100 g at 5.00 per kg. The second is found by
  // its name, since it has no link.
  EXPECT_DOUBLE_EQ(result.estimatedTotalCost, 0.5 + 0.5);
  BulkIngredientTotals combined;
  combined["butter"]["g"] = 100;
  combined["butter"]["cup"] = 1;
  // The unlinked butter keeps a label of its own, so it is not added to the linked item of the
  // same name. Salt needs no such suffix, as no pantry item shares its name.
  combined["butter (not linked)"]["g"] = 100;
  combined["salt"]["g"] = 5;
  EXPECT_EQ(result.combinedTotals, combined);
  // Ingredients are named in recipe order, but the hints have an order of their own: the one about
  // cup weights comes first, although the salt that needs a link is named before the butter.
  EXPECT_EQ(unpricedNoteText(result.unpriced),
            "2 ingredients not priced: Salt (g), Butter (cup). Add a weight per cup in the Pantry. Link the "
            "ingredient to a pantry item.");
}

}  // namespace
}  // namespace crumbwise
