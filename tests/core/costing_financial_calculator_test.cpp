/*
 * Checks calculateSingleProductCogs both by the cost it returns and by the working it writes to
 * the diagnostics. The fixture sets up one recipe, one pantry item, one box and one product, and
 * captures the output for the whole test. Tests alter a field, call cogs(), which reads the lists
 * as they are then, and compare the captured text in order. Output builds up across calls, so a
 * test that calls cogs() in a loop clears the capture first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "costing/financial_calculator.h"
#include "records/cost_catalog_item.h"
#include "records/ingredient.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_product.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using Lines = std::vector<std::string>;

// A batch of 24 buns whose only ingredient line costs exactly 12.00: 1 kg of a 1 kg / $12 item.
class ProductCogsTest : public ::testing::Test {
 protected:
  ProductCogsTest() {
    CostCatalogItem butter;
    butter.id = "butter";
    butter.name = "Butter";
    butter.purchasePrice = 12.0;
    butter.purchaseUnit = "g";
    butter.quantity = 1000;
    pantry.push_back(butter);

    Recipe buns;
    buns.id = "buns";
    buns.name = "Buns";
    buns.yieldQuantity = 24;
    buns.yieldUnit = "bun";
    buns.ingredients = {Ingredient::create("butter", 1000.0, "g", std::string("butter"), std::string("i1"))};
    recipes.push_back(buns);

    packaging.push_back(PackagingItem::create(std::string("box"), "Box", 0.35));

    product = SaleProduct::empty();
    product.productName = "Half dozen";
    product.recipeId = "buns";
    product.quantity = 10;
    product.itemsPerPackage = 6;
    product.packagingTypeId = "box";
  }

  double cogs() { return calculateSingleProductCogs(packaging, pantry, recipes, product); }

  std::vector<CostCatalogItem> pantry;
  std::vector<Recipe> recipes;
  std::vector<PackagingItem> packaging;
  SaleProduct product;
  // Lives as long as the fixture, so it also takes in anything written between the constructor and
  // the end of the test.
  diag::Capture capture;
};

// The working for the standard product: 12.00 / 24 = 0.50 a bun, times 6 = 3.00 a package. The
// yield line appears twice, once in the batch costing and once in the calculator's own part.
const Lines kHeader = {
    "--- Starting Recipe Batch Cost Calculation for Recipe: Buns ---",
    "  Recipe Yield Quantity: 24.0 bun",
    "--- FINANCIAL CALCULATOR DEBUG FOR Buns ---",
    "  Total Recipe Batch Cost: $12.0000",
    "  Recipe Yield Quantity: 24.0 bun",
    "  Cost Per Recipe Serving (based on recipe yield): $0.5000",
    "  Cost of ONE Half dozen sale package: $3.0000",
};

// Copies the first list, so the shared header constant is never changed.
Lines with(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST_F(ProductCogsTest, WorkedExampleWithPackaging) {
  // Ten packages at 3.00 plus ten boxes at 0.35 make 33.5.
  EXPECT_EQ(cogs(), 33.5);
  EXPECT_EQ(capture.lines(), with(kHeader, {"  Packaging \"Box\" @ $0.3500 x 10.0 = $3.5000"}));
}

TEST_F(ProductCogsTest, MissingOrUnknownPackagingCountsNothingAndSaysNothing) {
  for (std::optional<std::string> id : {std::optional<std::string>(), std::optional<std::string>("gone"),
                                        std::optional<std::string>("")}) {
    capture.clear();
    product.packagingTypeId = id;
    EXPECT_EQ(cogs(), 30.0) << id.value_or("(absent)");
    EXPECT_EQ(capture.lines(), kHeader) << id.value_or("(absent)");
  }
}

TEST_F(ProductCogsTest, ZeroQuantityStillWritesTheWorking) {
  // There is no early return for a zero quantity: the packaging line is still written, with a
  // product of zero.
  product.quantity = 0;
  EXPECT_EQ(cogs(), 0.0);
  EXPECT_EQ(capture.lines(), with(kHeader, {"  Packaging \"Box\" @ $0.3500 x 0.0 = $0.0000"}));
}

TEST_F(ProductCogsTest, ZeroItemsPerPackageCountsOnlyPackaging) {
  product.itemsPerPackage = 0;
  // The contents cost nothing, but ten boxes at 0.35 are still counted. Index 6 below is the last
  // line of the header.
  EXPECT_EQ(cogs(), 3.5);
  EXPECT_EQ(capture.lines()[6], "  Cost of ONE Half dozen sale package: $0.0000");
}

TEST_F(ProductCogsTest, UncostableLinesGiveZeroWithOneWarning) {
  struct Case {
    const char* what;
    std::string recipeId;
    Lines lines;
  };
  // The single warning is the whole output, so the batch costing has not been started. In the last
  // row the blank id is printed as it is, which gives two spaces before the bracket.
  const Case cases[] = {
      {"empty id", "", {"WARNING: SaleProduct Half dozen has no recipe ID. Skipping COGS calculation."}},
      {"unknown id", "gone",
       {"WARNING: Recipe not found for product Half dozen (Recipe ID: gone). Cannot calculate COGS."}},
      // Blanks are an identifier like any other.
      {"blank id", " ",
       {"WARNING: Recipe not found for product Half dozen (Recipe ID:  ). Cannot calculate COGS."}},
  };
  for (const auto& c : cases) {
    capture.clear();
    product.recipeId = c.recipeId;
    EXPECT_EQ(cogs(), 0.0) << c.what;
    EXPECT_EQ(capture.lines(), c.lines) << c.what;
  }
}

TEST_F(ProductCogsTest, YieldNotAboveZeroStopsBeforeDividing) {
  // The batch cost is still worked out and logged; the stop comes just before the division. The
  // result is 0.0 rather than 3.5, as packaging is not counted either.
  for (double yield : {0.0, -4.0}) {
    capture.clear();
    recipes[0].yieldQuantity = yield;
    const std::string yieldLine = "  Recipe Yield Quantity: " + std::string(yield == 0 ? "0.0" : "-4.0") + " bun";
    EXPECT_EQ(cogs(), 0.0);
    EXPECT_EQ(capture.lines(),
              (Lines{"--- Starting Recipe Batch Cost Calculation for Recipe: Buns ---", yieldLine,
                     "--- FINANCIAL CALCULATOR DEBUG FOR Buns ---", "  Total Recipe Batch Cost: $12.0000", yieldLine,
                     "WARNING: Recipe Buns has zero or negative yield quantity. Cannot calculate per-serving cost."}));
  }
}

TEST_F(ProductCogsTest, BatchCostingWarningsComeBetweenTheTwoHeaders) {
  // Linked to an id the pantry lacks, this line adds nothing, so the cost stays at 33.5. It leaves
  // two messages: the failed lookup, and a zero quantity for an item without a name.
  recipes[0].ingredients.push_back(Ingredient::create("ghost", 1.0, "g", std::string("gone"), std::string("i2")));
  EXPECT_EQ(cogs(), 33.5);
  // Guards the indexing below, which would otherwise read past the end of a shorter list.
  ASSERT_GE(capture.lines().size(), 5u);
  EXPECT_EQ(capture.lines()[2], "Error: CostCatalogItem not found for ID: gone.");
  EXPECT_EQ(capture.lines()[3], "Warning: Pantry item \"\" has zero purchase quantity.");
  EXPECT_EQ(capture.lines()[4], "--- FINANCIAL CALCULATOR DEBUG FOR Buns ---");
}

TEST_F(ProductCogsTest, PerServingCostIsTakenBeforeItemsPerPackage) {
  pantry[0].purchasePrice = 1.0;  // batch cost 1.0
  recipes[0].yieldQuantity = 3;
  product.itemsPerPackage = 7;
  product.quantity = 1;
  product.packagingTypeId.reset();
  // 1 / 3 * 7 and 1 * 7 / 3 differ in the last bit.
  EXPECT_EQ(cogs(), 1.0 / 3 * 7 * 1);
}

TEST_F(ProductCogsTest, FirstRecipeWithTheIdIsUsed) {
  // Same id but a yield of 1: using this copy would give 12.00 x 6 x 10 + 3.5 = 723.5.
  Recipe twin = recipes[0];
  twin.name = "Twin";
  twin.yieldQuantity = 1;
  recipes.push_back(twin);
  EXPECT_EQ(cogs(), 33.5);
  EXPECT_EQ(capture.lines()[0], "--- Starting Recipe Batch Cost Calculation for Recipe: Buns ---");
}

}  // namespace
}  // namespace crumbwise
