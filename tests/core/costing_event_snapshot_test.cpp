/*
 * Checks the figures finalizeEventSnapshot stamps on the lines of a sale event: costs per package
 * and for the prepared quantity, and gross and net revenue. Costs already frozen on a line are
 * kept, while revenues are worked out again from the line. The fixture owns the pantry, recipe and
 * packaging lists; tests build input with line() and event(), and finalize() reads the lists as
 * they stand at the call, so a changed price or yield must be set before it. The four cost fields
 * are compared together as one Costs value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "costing/event_snapshot.h"
#include "costing/financial_calculator.h"
#include "records/cost_catalog_item.h"
#include "records/ingredient.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "records/sale_product.h"
#include "util/date_time.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

// Batch of 8 rolls from 1000 g of a $4.00 / 1000 g flour: 0.50 a roll, 1.00 for a bag of two,
// plus a 0.25 bag: 1.25 a package.
class EventSnapshotTest : public ::testing::Test {
 protected:
  EventSnapshotTest() {
    CostCatalogItem flour;
    flour.id = "flour";
    flour.name = "Flour";
    flour.purchasePrice = 4.0;
    flour.purchaseUnit = "g";
    flour.quantity = 1000;
    pantry.push_back(flour);

    Recipe rolls;
    rolls.id = "rolls";
    rolls.name = "Rolls";
    rolls.yieldQuantity = 8;
    // The fourth argument is the pantry id the ingredient is linked to; it must match the flour's
    // id above for the batch to have a cost.
    rolls.ingredients = {Ingredient::create("flour", 1000.0, "g", std::string("flour"), std::string("i1"))};
    recipes.push_back(rolls);

    packaging.push_back(PackagingItem::create(std::string("bag"), "Bag", 0.25));
  }

  // Sets no cost fields, so they stay absent and the line is costed afresh unless a test fills
  // them in.
  SaleProduct line(double quantity, double sold, double price) const {
    SaleProduct p = SaleProduct::empty();
    p.productName = "Two rolls";
    p.recipeId = "rolls";
    p.itemsPerPackage = 2;
    p.packagingTypeId = "bag";
    p.quantity = quantity;
    p.actualQuantitySold = sold;
    p.pricePerUnit = price;
    return p;
  }

  // The notes, fees and total are there to be carried through: a dropped or altered one shows up
  // when the events are compared as JSON.
  SaleEvent event(std::vector<SaleProduct> lines, double discount = 0.0) const {
    SaleEvent e = SaleEvent::create("Market", DateTime::local(2025, 6, 7, 9), SaleChannel::FarmersMarket,
                                    std::move(lines), std::string("event-1"));
    e.discountPercentage = discount;
    e.notes = "rainy";
    e.miscFees = 15.0;
    // Deliberately unlike the sum of the line costs (12.5 in the first test), so recalculating the
    // stored total would be noticed.
    e.totalCostOfGoodsPrepared = 99.0;
    return e;
  }

  SaleEvent finalize(const SaleEvent& e) const { return finalizeEventSnapshot(e, packaging, pantry, recipes); }

  std::vector<CostCatalogItem> pantry;
  std::vector<Recipe> recipes;
  std::vector<PackagingItem> packaging;
};

// Optional fields keep an absent cost apart from a cost of 0.0, a difference several tests depend
// on. The defaulted comparison is exact, with no tolerance.
struct Costs {
  std::optional<double> ingredient, packaging, perPackage, prepared;
  bool operator==(const Costs&) const = default;
};
Costs costsOf(const SaleProduct& p) {
  return {p.ingredientCostPerPackage, p.packagingCostPerPackage, p.cogsPerPackage, p.cogsForPrepared};
}
// GoogleTest finds this by argument-dependent lookup and uses it to print the values when a
// comparison fails.
void PrintTo(const Costs& c, std::ostream* os) {
  auto show = [os](const std::optional<double>& v) { *os << (v ? std::to_string(*v) : "absent") << " "; };
  show(c.ingredient), show(c.packaging), show(c.perPackage), show(c.prepared);
}

TEST_F(EventSnapshotTest, NewLineGetsCostsAndRevenueStamps) {
  // Ten packages at 4.00 give 40.0 potential and eight sold give 32.0 actual; a discount of 0.25
  // leaves 30.0 and 24.0. The prepared cost is 10 x 1.25 = 12.5.
  const SaleEvent input = event({line(10, 8, 4.00)}, 0.25);
  diag::Capture capture;
  const SaleEvent out = finalize(input);

  ASSERT_EQ(out.productsPrepared.size(), 1u);
  const SaleProduct& p = out.productsPrepared[0];
  EXPECT_EQ(costsOf(p), (Costs{1.0, 0.25, 1.25, 12.5}));
  EXPECT_EQ(p.potentialRevenueGross, 40.0);
  EXPECT_EQ(p.actualRevenueGross, 32.0);
  EXPECT_EQ(p.potentialRevenueNet, 30.0);
  EXPECT_EQ(p.actualRevenueNet, 24.0);
  // Must stay ahead of the product cost call below, which writes its working to the diagnostics
  // while this capture is still active.
  EXPECT_TRUE(capture.lines().empty());

  // Agrees with the product cost of goods of the same line.
  EXPECT_DOUBLE_EQ(*p.cogsForPrepared, calculateSingleProductCogs(packaging, pantry, recipes, input.productsPrepared[0]));

  // Everything but the lines is copied as it was, the stored total included.
  Json expected = input.toJson();
  Json actual = out.toJson();
  expected.erase("productsPrepared");
  actual.erase("productsPrepared");
  EXPECT_EQ(actual, expected);
  // Fields the snapshot does not own are untouched.
  EXPECT_EQ(p.id, input.productsPrepared[0].id);
  EXPECT_EQ(p.productName, "Two rolls");
  EXPECT_EQ(p.fromRecipeBatch, input.productsPrepared[0].fromRecipeBatch);
}

TEST_F(EventSnapshotTest, FrozenCostsIgnoreLaterPriceChangesWhileRevenuesFollowTheLine) {
  SaleEvent first = finalize(event({line(10, 0, 4.00)}));
  ASSERT_EQ(first.productsPrepared[0].cogsForPrepared, 12.5);

  // Costed afresh at these prices, a package would come to 2.00 + 1.00 = 3.00 instead of 1.25.
  pantry[0].purchasePrice = 8.0;
  packaging[0].costPerUnit = 1.0;
  first.productsPrepared[0].quantity = 12;
  first.productsPrepared[0].actualQuantitySold = 11;
  first.productsPrepared[0].pricePerUnit = 5.0;
  const SaleProduct again = finalize(first).productsPrepared[0];

  // The prepared total stays at 12.5 even though the quantity is now 12: a frozen total is not
  // scaled. The revenues below do follow the edit, with 12 x 5.0 = 60.0 and 11 x 5.0 = 55.0.
  EXPECT_EQ(costsOf(again), (Costs{1.0, 0.25, 1.25, 12.5}));
  EXPECT_EQ(again.potentialRevenueGross, 60.0);
  EXPECT_EQ(again.actualRevenueGross, 55.0);
}

TEST_F(EventSnapshotTest, FrozenByPerPackageCostKeepsAnAbsentPreparedTotal) {
  SaleProduct p = line(10, 0, 4.00);
  // This figure alone freezes the line, because the quantity is above zero. The missing costs are
  // then left absent, and no prepared total of 12.0 is derived from it.
  p.cogsPerPackage = 1.2;
  EXPECT_EQ(costsOf(finalize(event({p})).productsPrepared[0]), (Costs{std::nullopt, std::nullopt, 1.2, std::nullopt}));
}

TEST_F(EventSnapshotTest, FrozenSnapshotRule) {
  struct Case {
    const char* what;
    double quantity;
    std::optional<double> perPackage, prepared;
    bool frozen;
  };
  // A prepared total above zero freezes a line at any quantity tried here, but a per-package cost
  // does so only when the quantity is above zero too. Zero or negative figures do not count as
  // costs.
  const Case cases[] = {
      {"prepared total", 10, std::nullopt, 12.5, true},
      {"prepared total on zero quantity", 0, std::nullopt, 12.5, true},
      {"per package on positive quantity", 10, 1.2, std::nullopt, true},
      {"per package on zero quantity", 0, 1.2, std::nullopt, false},
      {"per package on negative quantity", -2, 1.2, std::nullopt, false},
      {"zero figures", 10, 0.0, 0.0, false},
      {"negative figures", 10, -1.0, -10.0, false},
      {"nothing", 10, std::nullopt, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SaleProduct p = line(c.quantity, 0, 1);
    p.cogsPerPackage = c.perPackage;
    p.cogsForPrepared = c.prepared;
    EXPECT_EQ(hasFrozenSnapshot(p), c.frozen) << c.what;
    // A line that is not frozen is costed afresh.
    const SaleProduct out = finalize(event({p})).productsPrepared[0];
    if (c.frozen) {
      EXPECT_EQ(costsOf(out), costsOf(p)) << c.what;
    } else {
      // The quantity is multiplied as it stands, without a floor at zero: -2 packages give a
      // prepared cost of -2.5.
      EXPECT_EQ(costsOf(out), (Costs{1.0, 0.25, 1.25, 1.25 * c.quantity})) << c.what;
    }
  }
}

TEST_F(EventSnapshotTest, LineWithoutRecipeKeepsItsCostFieldsButIsStamped) {
  SaleProduct gone = line(3, 2, 2.5);
  gone.recipeId = "deleted";
  SaleProduct noRecipe = line(3, 2, 2.5);
  noRecipe.recipeId = "";
  noRecipe.ingredientCostPerPackage = 0.0;  // an old zero stays as it was
  const SaleEvent out = finalize(event({gone, noRecipe}));
  EXPECT_EQ(costsOf(out.productsPrepared[0]), Costs{});
  EXPECT_EQ(costsOf(out.productsPrepared[1]), (Costs{0.0, std::nullopt, std::nullopt, std::nullopt}));
  for (const SaleProduct& p : out.productsPrepared) {
    // Revenue needs no recipe: 3 x 2.5 = 7.5 prepared and 2 x 2.5 = 5.0 sold. The event has no
    // discount, so net equals gross.
    EXPECT_EQ(p.potentialRevenueGross, 7.5);
    EXPECT_EQ(p.actualRevenueNet, 5.0);
  }
}

TEST_F(EventSnapshotTest, ZeroYieldStoresZerosAndIsCostedAgainLater) {
  recipes[0].yieldQuantity = 0;
  SaleEvent out = finalize(event({line(10, 0, 4.00)}));
  // With no yield to divide by, all four costs are stored as 0.0, the bag's 0.25 included. Zeros
  // do not freeze a line, which is why the second pass can replace them.
  EXPECT_EQ(costsOf(out.productsPrepared[0]), (Costs{0.0, 0.0, 0.0, 0.0}));

  recipes[0].yieldQuantity = 8;
  out = finalize(out);
  EXPECT_EQ(costsOf(out.productsPrepared[0]), (Costs{1.0, 0.25, 1.25, 12.5}));
}

TEST_F(EventSnapshotTest, PerPackageCostDividesByYieldBeforeMultiplying) {
  recipes[0].yieldQuantity = 3;
  SaleProduct p = line(3, 0, 1);
  p.itemsPerPackage = 7;
  p.packagingTypeId.reset();
  const SaleProduct out = finalize(event({p})).productsPrepared[0];
  // 4 / 3 * 7 and 4 * 7 / 3 differ in the last bit.
  EXPECT_EQ(out.ingredientCostPerPackage, 4.0 / 3 * 7);
  EXPECT_EQ(out.cogsForPrepared, (4.0 / 3 * 7 + 0.0) * 3);
}

TEST_F(EventSnapshotTest, PackagingIdThatMatchesNothingCostsNothing) {
  // An absent id, an empty one and an unknown one all give a packaging cost of 0.0, not an absent
  // one, so the package costs just its ingredients.
  for (std::optional<std::string> id :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("gone")}) {
    SaleProduct p = line(10, 0, 4.00);
    p.packagingTypeId = id;
    EXPECT_EQ(costsOf(finalize(event({p})).productsPrepared[0]), (Costs{1.0, 0.0, 1.0, 10.0}))
        << id.value_or("(absent)");
  }
}

TEST_F(EventSnapshotTest, RevenueStampsUseTheClampedDiscountAndTheStoredSoldQuantity) {
  struct Case {
    double quantity, sold, price, discount;
    double potentialGross, actualGross, potentialNet, actualNet;
  };
  // A discount of 1.5 is taken as 1 and leaves no net revenue; -0.2 is taken as 0 and leaves net
  // equal to gross. The 0.1 row spells out its expected value as a product because the comparison
  // is exact and must round the same way.
  const Case cases[] = {
      {10, 8, 4.00, 0.25, 40, 32, 30, 24},
      {10, 8, 4.00, 1.5, 40, 32, 0, 0},
      {10, 8, 4.00, -0.2, 40, 32, 40, 32},
      {10, 0, 4.00, 0.1, 40, 0, 10 * 4.00 * (1 - 0.1), 0},
      // The sold quantity is stamped as stored.
      {10, -2, 4.00, 0, 40, -8, 40, -8},
      // A discount that is not a number counts as none rather than spoiling the net figures.
      {10, 8, 4.00, std::nan(""), 40, 32, 40, 32},
  };
  for (const auto& c : cases) {
    const SaleProduct p = finalize(event({line(c.quantity, c.sold, c.price)}, c.discount)).productsPrepared[0];
    EXPECT_EQ(p.potentialRevenueGross, c.potentialGross) << c.discount;
    EXPECT_EQ(p.actualRevenueGross, c.actualGross) << c.discount;
    EXPECT_EQ(p.potentialRevenueNet, c.potentialNet) << c.discount;
    EXPECT_EQ(p.actualRevenueNet, c.actualNet) << c.discount;
  }
}

TEST_F(EventSnapshotTest, EventWithoutLinesComesBackUnchanged) {
  const SaleEvent input = event({}, 0.3);
  EXPECT_EQ(finalize(input).toJson(), input.toJson());
}

TEST_F(EventSnapshotTest, LinesKeepTheirOrderAndOnlyUncostedOnesAreCosted) {
  SaleProduct frozen = line(4, 0, 1);
  // Far from the 4 x 1.25 = 5.0 a fresh costing would give, so it is plain which of the two lines
  // was costed.
  frozen.cogsForPrepared = 99.0;
  frozen.productName = "frozen";
  SaleProduct fresh = line(4, 0, 1);
  fresh.productName = "fresh";
  const SaleEvent out = finalize(event({frozen, fresh}));
  ASSERT_EQ(out.productsPrepared.size(), 2u);
  EXPECT_EQ(out.productsPrepared[0].productName, "frozen");
  EXPECT_EQ(out.productsPrepared[0].cogsForPrepared, 99.0);
  EXPECT_EQ(out.productsPrepared[1].productName, "fresh");
  EXPECT_EQ(out.productsPrepared[1].cogsForPrepared, 5.0);
}

}  // namespace
}  // namespace crumbwise
