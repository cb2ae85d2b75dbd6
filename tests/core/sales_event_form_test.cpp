/*
 * Drives the sales event form from opening to saving, and checks the save step that prices each
 * product line. The fixture holds small catalogs with round prices, and form() opens a form over
 * them, blank or on an existing event. Tests then use setters and choices, which are positions in
 * sorted lists, and read back texts, messages, estimates or the saved event. A derived fixture
 * changes the flour price under an already costed line, so a kept cost can be told from a fresh
 * one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "record_builders.h"
#include "sales/event_planner.h"
#include "sales/sale_event_fields.h"
#include "sales/sale_event_form.h"
#include "sales/sale_event_save.h"
#include "util/number_entry.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using testing_support::ingredientLine;
using testing_support::packagingItem;
using testing_support::pantryItem;
using testing_support::productLine;
using testing_support::recipe;
using testing_support::saleEvent;
using testing_support::saleOption;

// Flour at $4.00 a kilo: rolls cost 0.50 each (8 from a kilo), bread 1.00 a loaf (2 from 500 g).
class SaleEventFormTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so a test may alter these lists freely.
  // Recipes and sale options are stored in another order than the form shows them, so a choice
  // number is not an index into these vectors. Adding or renaming an entry can shift the choice
  // numbers used below.
  SaleEventFormTest() {
    pantry = {pantryItem("flour", "Flour", 4.0, "g", 1000)};
    Recipe rolls = recipe("rolls", "Rolls", {ingredientLine("Flour", 1000.0, "g", "flour")}, 8, "roll");
    rolls.saleProducts = {saleOption("Single", "rolls", 1, 2.5), saleOption("6-pack", "rolls", 6, 12.0, "box")};
    rolls.saleProducts[1].unit = "pack";
    // Bread has no sale options, so it can be saved without a label. Its lower-case name shows
    // that sorting ignores case: plain character order would put it after Rolls.
    Recipe bread = recipe("bread", "bread", {ingredientLine("Flour", 500.0, "g", "flour")}, 2, "loaf");
    Recipe cake = recipe("cake", "Apple cake", {}, 1, "cake");
    recipes = {rolls, bread, cake};
    packaging = {packagingItem("bag", "Bag", 0.25), packagingItem("box", "Box", 0.35)};
  }

  SaleEventForm form(std::optional<SaleEvent> event = std::nullopt) const {
    return SaleEventForm(std::move(event), recipes, packaging, pantry, now);
  }

  // Card 0 made into ten 6-packs of rolls in a bag at 12.00.
  static void fillRolls(SaleEventForm& f, std::size_t card = 0) {
    // The recipe must come first, because choosing one clears the quantity and decides which sale
    // labels can be picked. The label then fills in the price of 12.00, so none is typed here.
    f.chooseRecipe(card, 2);      // Apple cake, bread, Rolls
    f.chooseSaleLabel(card, 0);   // 6-pack, Single
    f.choosePackaging(card, 1);   // No Packaging, Bag, Box
    f.setQuantityText(card, "10");
  }

  // Carries a time of day so that a date kept as it was can be told from one cut to midnight.
  const DateTime now = DateTime::local(2025, 7, 12, 15, 45);
  std::vector<CostCatalogItem> pantry;
  std::vector<Recipe> recipes;
  std::vector<PackagingItem> packaging;
  diag::Capture quiet;  // costing writes its working to the console
};

TEST_F(SaleEventFormTest, ANewFormStartsEmptyAtTheMomentItWasOpened) {
  SaleEventForm f = form();
  EXPECT_EQ(f.title(), "Add Sales Event");
  EXPECT_EQ(f.selectedDate(), now);
  EXPECT_EQ(f.dateText(), "Jul 12, 2025");
  EXPECT_EQ(f.channel(), SaleChannel::FarmersMarket);
  // The joined text is empty only if each part is, so one check covers six fields.
  EXPECT_EQ(f.name() + f.location() + f.seller() + f.notes() + f.discountText() + f.miscFeesText(), "");
  const SaleEvent& e = f.currentSaleEvent();
  EXPECT_EQ(e.id.size(), 36u);
  EXPECT_TRUE(e.productsPrepared.empty());
  EXPECT_EQ(e.miscFees, std::nullopt);
  EXPECT_EQ(e.discountPercentage, 0.0);

  // The form shows one blank card although the event above has no products yet: the card is a
  // draft. As the only card it cannot be removed, and without a recipe it has no estimate.
  ASSERT_EQ(f.cards().size(), 1u);
  const ProductCardDraft& card = f.cards()[0];
  EXPECT_EQ(card.line.id.size(), 36u);
  EXPECT_EQ(card.line.itemsPerPackage, 1);
  EXPECT_EQ(card.line.fromRecipeBatch, 1.0);
  EXPECT_EQ(card.quantityText + card.soldText + card.priceText, "");
  EXPECT_FALSE(f.canRemoveCards());
  EXPECT_EQ(f.estimate(0), std::nullopt);

  EXPECT_EQ(f.datePickerFirst(), DateTime::local(2023, 1, 1));
  EXPECT_EQ(f.datePickerLast(), DateTime::local(2030, 1, 1));
  // A picked day replaces the time of day the new event had.
  f.pickDate(DateTime::local(2025, 7, 20, 13, 5));
  EXPECT_EQ(f.selectedDate(), DateTime::local(2025, 7, 20));
}

TEST_F(SaleEventFormTest, AnEditedEventShowsItsStoredValues) {
  SaleProduct sold = productLine("6-pack", "rolls", 12, 10, 5);
  // Zeros in a stored line are shown as empty texts, not as 0.0 or 0.00.
  SaleProduct blank = productLine("", "rolls", 0, 0, 0);
  SaleEvent event = saleEvent("e1", DateTime::local(2031, 2, 3, 10), {sold, blank}, SaleChannel::LocalShop);
  event.discountPercentage = 0.125;
  event.miscFees = 25.0;
  event.locationName = "Corner shop";

  const SaleEventForm f = form(event);
  EXPECT_EQ(f.title(), "Edit Sales Event");
  EXPECT_EQ(f.name(), "Market e1");
  EXPECT_EQ(f.channel(), SaleChannel::LocalShop);
  EXPECT_EQ(f.location(), "Corner shop");
  EXPECT_EQ(f.notes(), "");
  // The stored fraction 0.125 is shown as the percentage 12.5. Quantities below get one decimal
  // and money gets two.
  EXPECT_EQ(f.discountText(), "12.5");
  EXPECT_EQ(f.miscFeesText(), "25.00");
  ASSERT_EQ(f.cards().size(), 2u);
  EXPECT_EQ(f.cards()[0].quantityText, "12.0");
  EXPECT_EQ(f.cards()[0].soldText, "10.0");
  EXPECT_EQ(f.cards()[0].priceText, "5.00");
  EXPECT_EQ(f.cards()[1].quantityText + f.cards()[1].soldText + f.cards()[1].priceText, "");
  // An event dated after the picker's usual window can still be edited on its own day.
  EXPECT_EQ(f.datePickerLast(), DateTime::local(2031, 2, 3));
}

TEST_F(SaleEventFormTest, DiscountIsTypedAsAPercentageAndFeesAsDollars) {
  SaleEventForm f = form();
  struct Case {
    std::string text;
    double stored;
  };
  // The percentage is divided by 100 with no upper limit, so 150 is stored as 1.5. Text that is no
  // number counts as 0, yet the field keeps showing what was typed.
  for (const Case& c : std::vector<Case>{{"15", 0.15}, {"12.5", 0.125}, {"abc", 0.0}, {"", 0.0}, {"150", 1.5}}) {
    f.setDiscountText(c.text);
    EXPECT_DOUBLE_EQ(f.currentSaleEvent().discountPercentage, c.stored) << c.text;
    EXPECT_EQ(f.discountText(), c.text);
  }
  EXPECT_EQ(form(saleEvent("d", now)).discountText(), "");

  f.setMiscFeesText("25.00");
  EXPECT_EQ(f.currentSaleEvent().miscFees, 25.0);
  // Cleared fees are stored as 0, not absent.
  f.setMiscFeesText("");
  EXPECT_EQ(f.currentSaleEvent().miscFees, 0.0);
  // Storing 0 for unreadable fees raises no complaint by itself. The message comes from
  // validate(), which has to look at the text, since the stored 0 would pass.
  f.setMiscFeesText("lots");
  EXPECT_EQ(f.currentSaleEvent().miscFees, 0.0);
}

TEST(SaleEventFieldsTest, CardLabelsNameTheUnitOrFallBack) {
  namespace fields = sale_event_fields;
  // Card indexes count from 0 and headings from 1.
  EXPECT_EQ(fields::productHeading(1), "Product #2");
  EXPECT_EQ(fields::quantitySuffix("box"), " box(s)");
  EXPECT_EQ(fields::quantitySuffix(""), "");
  EXPECT_EQ(fields::priceLabel("box"), "Selling Price (per box)");
  EXPECT_EQ(fields::priceLabel(""), "Selling Price (per unit)");
  // The label is a C string; EXPECT_EQ would compare pointers instead of characters.
  EXPECT_STREQ(fields::kNameLabel, "Event Name (e.g., \"Saturday Market July\", \"Online Orders\")");
}

TEST_F(SaleEventFormTest, NumberFieldsGiveTheirMessagesOnSave) {
  // A message left as nullopt means that the field must give none.
  struct Case {
    std::string quantity, sold, price;
    std::optional<std::string> quantityMessage, soldMessage, priceMessage;
  };
  // Sold may be blank, quantity and price may not, and quantities need not be whole. The sold
  // limit is inclusive: 12 of 12 passes, 13 of 12 does not. The size limit is inclusive too, as
  // 1000000000 passes and 1000000000.5 is refused. In that row sold is 2e9, which breaks both
  // limits, and the too-large message wins.
  const std::vector<Case> cases = {
      {"", "", "", "Enter quantity.", std::nullopt, "Enter price."},
      {"abc", "-1", "0", "Enter a valid positive number.", "Enter a valid non-negative number.",
       "Enter a valid positive price."},
      {"0", "x", "-2", "Enter a valid positive number.", "Enter a valid non-negative number.",
       "Enter a valid positive price."},
      {"12", "13", "5", std::nullopt, "Cannot exceed prepared quantity (12.0)", std::nullopt},
      {"12", "12", "5", std::nullopt, std::nullopt, std::nullopt},
      {"12.5", "", "4.99", std::nullopt, std::nullopt, std::nullopt},
      // Numbers too large to compute with are refused at the field.
      {"1e308", "1e308", "1e308", kNumberTooLarge, kNumberTooLarge, kNumberTooLarge},
      {"1000000000", "2e9", "1000000000.5", std::nullopt, kNumberTooLarge, kNumberTooLarge},
  };
  for (const Case& c : cases) {
    SaleEventForm f = form();
    f.setName("Market");
    // Supplies a valid recipe and label, so that only the number fields vary between rows. It must
    // run before the setters below, as it fills in quantity and price itself.
    fillRolls(f);
    f.setQuantityText(0, c.quantity);
    f.setSoldText(0, c.sold);
    f.setPriceText(0, c.price);
    const SaleEventSaveOutcome outcome = f.save();
    const ProductCardErrors& e = outcome.errors.cards.at(0);
    const std::string label = c.quantity + "|" + c.sold + "|" + c.price;
    EXPECT_EQ(e.quantity, c.quantityMessage) << label;
    EXPECT_EQ(e.sold, c.soldMessage) << label;
    EXPECT_EQ(e.price, c.priceMessage) << label;
    // An event comes back exactly when there are no messages.
    EXPECT_EQ(outcome.event.has_value(), !outcome.errors.any()) << label;
  }
}

TEST_F(SaleEventFormTest, EventFieldsRecipeAndSaleLabelGiveTheirMessages) {
  SaleEventForm f = form();
  f.setName("   ");
  f.setChannel(std::nullopt);
  f.setMiscFeesText("-5");
  // Card 0 is left without a recipe. It must ask for the recipe only, since there are no labels to
  // choose from until one is picked.
  f.addCard();
  f.addCard();
  f.chooseRecipe(1, 2);  // Rolls has sale labels, none chosen yet
  f.chooseRecipe(2, 1);  // bread has none: no label needed
  const SaleEventFormErrors errors = f.validate();
  EXPECT_EQ(errors.name, "Please enter an event name.");
  EXPECT_EQ(errors.channel, "Please select a sales channel.");
  EXPECT_EQ(errors.miscFees, "Enter a valid non-negative amount");
  ASSERT_EQ(errors.cards.size(), 3u);
  EXPECT_EQ(errors.cards[0].recipe, "Please select a recipe.");
  EXPECT_EQ(errors.cards[0].saleLabel, std::nullopt);
  EXPECT_EQ(errors.cards[1].recipe, std::nullopt);
  EXPECT_EQ(errors.cards[1].saleLabel, "Select a sale label.");
  EXPECT_EQ(errors.cards[2].saleLabel, std::nullopt);
  EXPECT_FALSE(f.save().event);

  f.setMiscFeesText("abc");
  EXPECT_EQ(f.validate().miscFees, "Enter a valid non-negative amount");
  // Spaces count as an empty field, and empty fees are allowed.
  f.setMiscFeesText(" ");
  EXPECT_EQ(f.validate().miscFees, std::nullopt);

  // A line whose recipe was deleted shows no recipe and blocks saving.
  SaleEvent stored = saleEvent("e", now, {productLine("Tart", "deleted", 2, 0, 3)});
  const SaleEventForm orphan = form(stored);
  EXPECT_EQ(orphan.selectedRecipeIndex(0), std::nullopt);
  EXPECT_EQ(orphan.validate().cards.at(0).recipe, "Please select a recipe.");
}

TEST_F(SaleEventFormTest, ChoicesAreSortedAndChoosingResetsOrCopiesTheLine) {
  SaleEventForm f = form();
  auto labels = [](const std::vector<product_card::Choice>& choices) {
    std::vector<std::string> out;
    for (const auto& c : choices) out.push_back(c.label);
    return out;
  };
  EXPECT_EQ(labels(f.recipeChoices()), (std::vector<std::string>{"Apple cake", "bread", "Rolls"}));
  EXPECT_EQ(labels(f.packagingChoices()),
            (std::vector<std::string>{"No Packaging", "Bag ($0.25 each)", "Box ($0.35 each)"}));
  EXPECT_TRUE(f.saleLabelChoices(0).empty());

  // These three are set before the recipe so that the checks below show which of them choosing a
  // recipe clears. The sold text survives but is rewritten with one decimal, from 4 to 4.0.
  f.choosePackaging(0, 2);
  f.setSoldText(0, "4");
  f.setQuantityText(0, "9");
  f.chooseRecipe(0, 2);
  const ProductCardDraft& chosen = f.cards()[0];
  EXPECT_EQ(chosen.line.recipeId, "rolls");
  EXPECT_EQ(chosen.line.unit, "roll");
  EXPECT_EQ(chosen.line.quantity, 0.0);
  EXPECT_EQ(chosen.quantityText, "");
  // Packaging and the sold quantity stay.
  EXPECT_EQ(chosen.line.packagingTypeId, "box");
  EXPECT_EQ(chosen.soldText, "4.0");
  EXPECT_EQ(f.selectedRecipeIndex(0), 2u);

  EXPECT_EQ(labels(f.saleLabelChoices(0)),
            (std::vector<std::string>{"6-pack ($12.00 x 6 items)", "Single ($2.50 x 1 items)"}));
  EXPECT_EQ(f.selectedSaleLabelIndex(0), std::nullopt);
  // Choice 0 is the 6-pack, though the recipe holds it second. Choosing it overwrites the line's
  // name, price, unit and items per package, and the price text with them.
  f.chooseSaleLabel(0, 0);
  const SaleProduct& line = f.cards()[0].line;
  EXPECT_EQ(line.productName, "6-pack");
  EXPECT_EQ(line.pricePerUnit, 12.0);
  EXPECT_EQ(line.unit, "pack");
  EXPECT_EQ(line.itemsPerPackage, 6);
  // The option's own packaging is not copied over the line's choice.
  EXPECT_EQ(line.packagingTypeId, "box");
  EXPECT_EQ(f.cards()[0].priceText, "12.00");
  EXPECT_EQ(f.selectedSaleLabelIndex(0), 0u);
  EXPECT_EQ(f.selectedPackagingIndex(0), 2u);

  // Position 0 is stored as an absent id, and an absent id selects position 0 again. The unknown
  // id below selects nothing instead, so a lost item is not mistaken for a choice of no packaging.
  f.choosePackaging(0, 0);
  EXPECT_EQ(f.cards()[0].line.packagingTypeId, std::nullopt);
  EXPECT_EQ(f.selectedPackagingIndex(0), 0u);
  // A packaging id that matches no item selects nothing and is kept.
  SaleProduct lost = productLine("Loaf", "bread", 1, 0, 4);
  lost.packagingTypeId = "gone";
  const SaleEventForm stored = form(saleEvent("e", now, {lost}));
  EXPECT_EQ(stored.selectedPackagingIndex(0), std::nullopt);
  EXPECT_EQ(stored.cards()[0].line.packagingTypeId, "gone");
}

TEST_F(SaleEventFormTest, RemovingACardLeavesTheOthersWithTheirOwnValues) {
  SaleEventForm f = form();
  fillRolls(f);
  f.addCard();
  f.chooseRecipe(1, 1);
  f.setQuantityText(1, "3");
  f.setPriceText(1, "7.5");
  EXPECT_TRUE(f.canRemoveCards());
  // The second card moves to index 0 and keeps its texts as typed, 3 and 7.5, not 3.0 and 7.50.
  // Line and texts must move together, or bread would show the values entered for rolls.
  f.removeCard(0);
  ASSERT_EQ(f.cards().size(), 1u);
  EXPECT_EQ(f.cards()[0].line.recipeId, "bread");
  EXPECT_EQ(f.cards()[0].quantityText, "3");
  EXPECT_EQ(f.cards()[0].priceText, "7.5");
  // Removing the only card left does nothing, so the form keeps at least one.
  f.removeCard(0);
  EXPECT_EQ(f.cards().size(), 1u);
}

TEST_F(SaleEventFormTest, EstimatesFollowCurrentPrices) {
  SaleEventForm f = form();
  fillRolls(f);
  // 10 packs of 6 rolls at 0.50 plus ten bags at 0.25.
  const auto e = f.estimate(0);
  ASSERT_TRUE(e);
  EXPECT_DOUBLE_EQ(e->cogs, 32.5);
  EXPECT_EQ(e->cogsLine, "Est. COGS (prepared quantity): $32.50");
  EXPECT_EQ(e->revenueLine, "Est. Potential Revenue: $120.00");
  EXPECT_EQ(e->profitLine, "Est. Potential Profit: $87.50");
  EXPECT_FALSE(e->profitIsLoss);
  // Ten packs at 3.00 bring 30.00 against a cost of 32.50. The minus sign comes after the dollar
  // sign, and the flag reports the loss separately from the text.
  f.setPriceText(0, "3");
  EXPECT_EQ(f.estimate(0)->profitLine, "Est. Potential Profit: $-2.50");
  EXPECT_TRUE(f.estimate(0)->profitIsLoss);
}

TEST_F(SaleEventFormTest, SavingANewEventPricesEveryLineAndTrimsTheTexts) {
  SaleEventForm f = form();
  f.setName("  Saturday market ");
  f.setLocation(" Square ");
  f.setSeller("   ");
  f.setChannel(SaleChannel::PopUp);
  f.setDiscountText("10");
  fillRolls(f);
  f.setSoldText(0, "8");

  const SaleEventSaveOutcome outcome = f.save();
  ASSERT_TRUE(outcome.event) << "unexpected messages";
  const SaleEvent& e = *outcome.event;
  EXPECT_EQ(e.id, f.currentSaleEvent().id);
  EXPECT_EQ(e.name, "Saturday market");
  EXPECT_EQ(e.eventDate, now);
  EXPECT_EQ(e.channel, SaleChannel::PopUp);
  EXPECT_EQ(e.locationName, "Square");
  // An optional text that is empty after trimming is saved as absent, whether it held spaces or
  // was not touched. Untouched fees stay absent too, unlike fees cleared by hand, which become 0.
  EXPECT_EQ(e.sellerName, std::nullopt);
  EXPECT_EQ(e.notes, std::nullopt);
  EXPECT_EQ(e.discountPercentage, 0.1);
  EXPECT_EQ(e.miscFees, std::nullopt);
  ASSERT_EQ(e.productsPrepared.size(), 1u);
  const SaleProduct& line = e.productsPrepared[0];
  // A pack costs 6 x 0.50 = 3.00 for rolls plus 0.25 for the bag, so ten cost 32.50. Gross revenue
  // is 10 x 12 = 120 for all packs and 8 x 12 = 96 for those sold; the 10 percent discount leaves
  // 108 and 86.40.
  EXPECT_DOUBLE_EQ(*line.cogsForPrepared, 32.5);
  EXPECT_DOUBLE_EQ(*line.cogsPerPackage, 3.25);
  EXPECT_DOUBLE_EQ(*line.packagingCostPerPackage, 0.25);
  EXPECT_DOUBLE_EQ(*line.ingredientCostPerPackage, 3.0);
  EXPECT_DOUBLE_EQ(*line.potentialRevenueGross, 120.0);
  EXPECT_DOUBLE_EQ(*line.potentialRevenueNet, 108.0);
  EXPECT_DOUBLE_EQ(*line.actualRevenueGross, 96.0);
  EXPECT_DOUBLE_EQ(*line.actualRevenueNet, 86.4);
  EXPECT_DOUBLE_EQ(*e.totalCostOfGoodsPrepared, 32.5);
}

// A stored line of ten 6-packs frozen at 24.00; flour has doubled in price since.
class FrozenSnapshotTest : public SaleEventFormTest {
 protected:
  // The base constructor has already run, so only the pantry is replaced. At 8.00 a kilo a roll
  // costs 1.00, and the stored line would now cost 60 x 1.00 + 10 x 0.25 = 62.50. The stored
  // figures agree among themselves: 2.15 + 0.25 = 2.40 a pack, 24.00 for ten.
  FrozenSnapshotTest() {
    pantry = {pantryItem("flour", "Flour", 8.0, "g", 1000)};
    stored = productLine("6-pack", "rolls", 10, 0, 12);
    stored.id = "line-1";
    stored.itemsPerPackage = 6;
    stored.packagingTypeId = "bag";
    stored.ingredientCostPerPackage = 2.15;
    stored.packagingCostPerPackage = 0.25;
    stored.cogsPerPackage = 2.4;
    stored.cogsForPrepared = 24.0;
  }

  struct Costs {
    std::optional<double> ingredient, packaging, perPackage, prepared;
    // Compares the doubles without tolerance, so a recomputed cost that merely comes close does
    // not pass as kept.
    bool operator==(const Costs&) const = default;
  };
  static Costs costsOf(const SaleProduct& p) {
    return {p.ingredientCostPerPackage, p.packagingCostPerPackage, p.cogsPerPackage, p.cogsForPrepared};
  }

  // ASSERT macros cannot be used in a function that returns a value. A refused save therefore
  // records a failure and hands back the opened event, and the remaining cases still run.
  SaleEvent saved(const SaleEvent& opened, const std::function<void(SaleEventForm&)>& edit) const {
    SaleEventForm f = form(opened);
    edit(f);
    const SaleEventSaveOutcome outcome = f.save();
    if (!outcome.event) ADD_FAILURE() << "not saved";
    return outcome.event.value_or(opened);
  }

  SaleProduct stored;
};

TEST_F(FrozenSnapshotTest, OnlyChangedCostInputsArePricedAnew) {
  const SaleEvent opened = saleEvent("e", now, {stored});
  // Repeats the costs set in the fixture's constructor; the two must change together.
  const Costs frozen{2.15, 0.25, 2.4, 24.0};
  struct Case {
    const char* what;
    std::function<void(SaleEventForm&)> edit;
    std::optional<Costs> kept;    // the frozen costs, or
    double recomputed = 0.0;      // the cost for the prepared quantity at today's prices
  };
  // Without bags the cost is 60 x 1.00 = 60. The Single option puts one roll in a package, giving
  // 10 x 1.00 + 2.50 = 12.50. Bread now costs 4.00 for two loaves, so ten come to 20.00, or 22.50
  // with the bags, which stay when the recipe changes.
  const std::vector<Case> cases = {
      {"nothing", [](SaleEventForm&) {}, frozen},
      {"price", [](SaleEventForm& f) { f.setPriceText(0, "15"); }, frozen},
      {"sold", [](SaleEventForm& f) { f.setSoldText(0, "9"); }, frozen},
      {"discount", [](SaleEventForm& f) { f.setDiscountText("20"); }, frozen},
      // 12 packs of 6 rolls at 1.00 plus 12 bags.
      {"quantity", [](SaleEventForm& f) { f.setQuantityText(0, "12"); }, std::nullopt, 75.0},
      {"packaging", [](SaleEventForm& f) { f.choosePackaging(0, 0); }, std::nullopt, 60.0},
      {"items per package", [](SaleEventForm& f) { f.chooseSaleLabel(0, 1); }, std::nullopt, 12.5},
      {"recipe",
       [](SaleEventForm& f) {
         // Choosing the recipe clears the quantity, and a save with a blank quantity would be
         // refused, so it is entered again afterwards.
         f.chooseRecipe(0, 1);
         f.setQuantityText(0, "10");
         f.setPriceText(0, "7");
       },
       std::nullopt, 22.5},
  };
  for (const Case& c : cases) {
    const SaleProduct line = saved(opened, c.edit).productsPrepared.at(0);
    EXPECT_EQ(line.id, "line-1") << c.what;
    if (c.kept) {
      EXPECT_EQ(costsOf(line), *c.kept) << c.what;
    } else {
      // An absent cost becomes -1, which matches no expected figure, so the case fails instead of
      // reading an empty optional.
      EXPECT_DOUBLE_EQ(line.cogsForPrepared.value_or(-1), c.recomputed) << c.what;
    }
  }

  // Revenues always follow the current price, sold quantity and discount.
  const SaleProduct repriced = saved(opened, [](SaleEventForm& f) {
                                 f.setPriceText(0, "15");
                                 f.setSoldText(0, "4");
                                 f.setDiscountText("20");
                               }).productsPrepared.at(0);
  // Ten packs at 15 give 150 and the four sold give 60; the 20 percent discount leaves 120 and 48.
  EXPECT_DOUBLE_EQ(*repriced.potentialRevenueGross, 150.0);
  EXPECT_DOUBLE_EQ(*repriced.potentialRevenueNet, 120.0);
  EXPECT_DOUBLE_EQ(*repriced.actualRevenueGross, 60.0);
  EXPECT_DOUBLE_EQ(*repriced.actualRevenueNet, 48.0);
}

TEST_F(FrozenSnapshotTest, LinesWithoutAFrozenCostAreAlwaysPricedAnew) {
  SaleProduct unstamped = stored;
  // A prepared cost of 0 counts as no cost, so the whole line is priced again even though its
  // ingredient and packaging costs are still stored.
  unstamped.cogsForPrepared = 0.0;
  unstamped.cogsPerPackage.reset();
  const SaleEvent withZero = saved(saleEvent("e", now, {unstamped}), [](SaleEventForm&) {});
  EXPECT_DOUBLE_EQ(*withZero.productsPrepared.at(0).cogsForPrepared, 62.5);

  // A card added to a stored event has no stored line.
  const SaleEvent added = saved(saleEvent("e", now, {stored}), [](SaleEventForm& f) {
    f.addCard();
    fillRolls(f, 1);
  });
  ASSERT_EQ(added.productsPrepared.size(), 2u);
  EXPECT_DOUBLE_EQ(*added.productsPrepared[0].cogsForPrepared, 24.0);
  EXPECT_DOUBLE_EQ(*added.productsPrepared[1].cogsForPrepared, 62.5);
  // The total adds the lines as saved, 24.00 kept and 62.50 new, so one event can mix old and
  // current prices.
  EXPECT_DOUBLE_EQ(*added.totalCostOfGoodsPrepared, 86.5);

  // The planner's prefilled event opens as an edit, but its empty line has no cost to keep.
  PlannedEvent plan;
  plan.id = "p";
  plan.title = "Harvest fair";
  plan.date = DateTime::local(2025, 9, 14);
  const SaleEvent converted = event_planner::_convertToSaleEvent(plan);
  SaleEventForm f = form(converted);
  EXPECT_EQ(f.title(), "Edit Sales Event");
  // The converted event's empty line is card 0, so filling that card is enough and no card has to
  // be added.
  fillRolls(f);
  const SaleEventSaveOutcome outcome = f.save();
  ASSERT_TRUE(outcome.event);
  EXPECT_EQ(outcome.event->id, converted.id);
  EXPECT_EQ(outcome.event->name, "Harvest fair");
  EXPECT_DOUBLE_EQ(*outcome.event->productsPrepared.at(0).cogsForPrepared, 62.5);
}

TEST(SaleEventSaveTest, KeepsOnlyLinesWithRecipeQuantityAndPrice) {
  // A lacks a recipe, B a quantity and C a price, and each is dropped without a message. D has 5
  // sold of 2 prepared and is still kept: that limit belongs to the form's checks, not to this
  // step.
  const std::vector<SaleProduct> lines = {productLine("A", "", 1, 0, 1), productLine("B", "r", 0, 0, 1),
                                          productLine("C", "r", 1, 0, 0), productLine("D", "r", 2, 5, 3)};
  diag::Capture quiet;
  const auto priced = sale_event_save::pricedLines(std::nullopt, lines, 0.0, {}, {}, {});
  ASSERT_EQ(priced.size(), 1u);
  EXPECT_EQ(priced[0].productName, "D");
  // An unknown recipe is saved at no cost, to be priced again later.
  EXPECT_EQ(priced[0].cogsForPrepared, 0.0);
  EXPECT_EQ(sale_event_save::totalCostOfGoods(priced), 0.0);
  // When no line qualifies, the result is an empty list.
  EXPECT_TRUE(sale_event_save::pricedLines(std::nullopt, {lines[0], lines[1]}, 0.0, {}, {}, {}).empty());
}

}  // namespace
}  // namespace crumbwise
