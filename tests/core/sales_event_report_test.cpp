/*
 * Pins the text report, the PDF document and the details view of a sale event to exact strings and
 * figures, so a change of wording, rounding or order shows up here. A fixture holds one event with
 * three product lines, plus the recipes and packaging their costs are looked up in, and the tests
 * hand all three to EventReport and event_details. The PDF is built from the finished report text
 * rather than from the event, so its test makes the text first. The last test works without the
 * fixture and covers what follows an edit and what is asked before a deletion.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "record_builders.h"
#include "sales/event_details.h"
#include "sales/event_report.h"

namespace crumbwise {
namespace {

using testing_support::packagingItem;
using testing_support::productLine;
using testing_support::recipe;
using testing_support::saleEvent;

// Three lines named so that plain character order differs from dictionary order; one is stamped,
// one falls back to the recipe's stored cost and packaging, one to a per-package cost.
class EventReportTest : public ::testing::Test {
 protected:
  // The recipe id "gone" matches nothing in recipes, so banana and apple must get their cost from
  // their own fields, while apricot finds "tart".
  EventReportTest() {
    Recipe tart = recipe("tart", "Tart");
    tart.totalIngredientCost = 12.0;
    recipes = {tart};
    packaging = {packagingItem("box", "Box", 0.5)};

    // 4 prepared and 2 sold at 6.00 give 24.00 estimated and 12.00 actual revenue. The cost of
    // 1.50 each is charged for all 4 prepared, so COGS is 6.00 and the actual profit 12 − 6 =
    // 6.00.
    SaleProduct apricot = productLine("apricot tart", "tart", 4, 2, 6);
    apricot.fromRecipeBatch = 12;  // 12 / 12 = 1.00 a tart, plus the 0.50 box
    apricot.packagingTypeId = "box";
    // With neither a stamped cost nor a known recipe, the per-package cost counts: 12 × 1.50 =
    // 18.00.
    SaleProduct banana = productLine("Banana bread", "gone", 12, 10, 5);
    banana.unit = "loaf";
    banana.cogsPerPackage = 1.5;
    // 3 × 15 would give 45.00 for both revenues. The stamped 44 and 40 differ from that and from
    // each other, so recomputing them or mixing them up would fail the test.
    SaleProduct apple = productLine("Apple pie", "gone", 3, 3, 15);
    apple.cogsForPrepared = 18.0;
    apple.potentialRevenueGross = 44.0;  // stamped figures win over quantity × price
    apple.actualRevenueGross = 40.0;

    // The stored order is neither character order nor dictionary order, which lets the tests tell
    // the sorted report from the unsorted detail cards.
    event = saleEvent("e1", DateTime::local(2025, 7, 12, 9, 30), {apricot, banana, apple});
    event.name = "Saturday market";
    event.discountPercentage = 0.125;
    event.miscFees = 15.0;
    event.notes = "Sunny";
  }

  // The generation time is passed in instead of read from the clock, so the report's last line is
  // the same on every run.
  std::string report(const SaleEvent& e) const {
    return EventReport::generateEventReportText(e, packaging, recipes, DateTime::local(2025, 7, 12, 15, 45));
  }

  // googletest builds a new fixture for each test, so a test may change the event without
  // affecting the others.
  std::vector<Recipe> recipes;
  std::vector<PackagingItem> packaging;
  SaleEvent event;
};

// Capitals come before small letters, which puts "apricot tart" after "Banana bread". The final
// profit is 89.25 − 42 − 15 = 32.25, with COGS counted for everything prepared, sold or not.
TEST_F(EventReportTest, ListsProductsInCharacterOrderAndSumsTheEventAfterDiscountAndFees) {
  // COGS 18 + 18 + 6 = 42; potential 44 + 60 + 24 = 128, net 112; actual net 0.875 × (40 + 50 + 12).
  EXPECT_EQ(report(event),
            "Crumbwise – Sale Event Summary\n"
            "Event: Saturday market\n"
            "Date: Jul 12, 2025\n"
            "Channel: Farmers Market\n"
            "\n"
            "--- Products ---\n"
            "Apple pie\n"
            "  Qty: 3.0 (sold: 3.0)\n"
            "  Unit Price: $15.00\n"
            "  Est. Revenue: $44.00\n"
            "  Est. Profit: $26.00\n"
            "  Actual Revenue: $40.00\n"
            "  Actual Profit: $22.00\n"
            "\n"
            "Banana bread\n"
            "  Qty: 12.0 (sold: 10.0)\n"
            "  Unit Price: $5.00\n"
            "  Est. Revenue: $60.00\n"
            "  Est. Profit: $42.00\n"
            "  Actual Revenue: $50.00\n"
            "  Actual Profit: $32.00\n"
            "\n"
            "apricot tart\n"
            "  Qty: 4.0 (sold: 2.0)\n"
            "  Unit Price: $6.00\n"
            "  Est. Revenue: $24.00\n"
            "  Est. Profit: $18.00\n"
            "  Actual Revenue: $12.00\n"
            "  Actual Profit: $6.00\n"
            "\n"
            "--- Summary ---\n"
            "Total Est. COGS: $42.00\n"
            "Discount: 12.5%\n"
            "Total Est. Revenue (after discount): $112.00\n"
            "Actual Revenue: $89.25\n"
            "Misc Fees: $15.00\n"
            "Actual Profit (after fees): $32.25\n"
            "Report generated on: Jul 12, 2025 3:45 PM\n");
}

// Blank lines belong to the products, so without any the summary follows its heading directly.
// Without a discount its row and the "(after discount)" wording drop out, and the fees alone make
// the profit 0 − 0 − 7.50, with the minus after the dollar sign.
TEST_F(EventReportTest, AnEventWithoutLinesOrDiscountHasOnlyItsFees) {
  SaleEvent empty = saleEvent("e2", DateTime::local(2025, 1, 3), {}, SaleChannel::WholesaleAccount);
  empty.name = "Shop drop";
  empty.miscFees = 7.5;
  EXPECT_EQ(report(empty),
            "Crumbwise – Sale Event Summary\n"
            "Event: Shop drop\n"
            "Date: Jan 3, 2025\n"
            "Channel: Wholesale Account\n"
            "\n"
            "--- Products ---\n"
            "--- Summary ---\n"
            "Total Est. COGS: $0.00\n"
            "Total Est. Revenue: $0.00\n"
            "Actual Revenue: $0.00\n"
            "Misc Fees: $7.50\n"
            "Actual Profit (after fees): $-7.50\n"
            "Report generated on: Jul 12, 2025 3:45 PM\n");
}

// The share is capped at 1 for the label as well as the sum: 128 × (1 − 1) = 0.00. Without the
// cap, 1.5 would turn the revenue negative.
TEST_F(EventReportTest, AStoredDiscountAboveOneReadsAsTheHundredPercentItIsUsedAs) {
  event.discountPercentage = 1.5;
  const std::string text = report(event);
  EXPECT_NE(text.find("Discount: 100.0%\nTotal Est. Revenue (after discount): $0.00\n"), std::string::npos) << text;
  EXPECT_EQ(event_details::details(event, packaging, recipes).estimatedRevenue.label,
            "Total Est. Revenue (after 100% discount):");
}

TEST_F(EventReportTest, PdfIsTheTitleOverTheReportInOneJustifiedParagraph) {
  const std::string text = report(event);
  const doc::Document document = EventReport::pdfDocument(text);
  ASSERT_EQ(document.blocks.size(), 2u);
  const auto& heading = std::get<doc::Heading>(document.blocks[0]);
  EXPECT_EQ(heading.text, "Crumbwise – Sale Event Summary");
  EXPECT_EQ(heading.level, 0);
  EXPECT_EQ(heading.fontSize, 20.0);
  const auto& paragraph = std::get<doc::Paragraph>(document.blocks[1]);
  // The title shows once: the heading stands for the text's own first line.
  EXPECT_EQ(paragraph.text, text.substr(std::string(EventReport::kTitle).size() + 1));
  // The cut above counts characters only, so this check proves that what it removes really is the
  // title and its line break.
  EXPECT_TRUE(text.starts_with(std::string(EventReport::kTitle) + "\n"));
  EXPECT_TRUE(heading.keepWithNext);
  EXPECT_EQ(paragraph.align, doc::Align::Justify);
  EXPECT_DOUBLE_EQ(paragraph.spaceAfter, 5 * doc::kPointsPerMm);
  EXPECT_EQ(document.page.width, doc::PageSize::a4().width);
  EXPECT_STREQ(EventReport::kPdfFileName, "sale_event_summary.pdf");
  EXPECT_STREQ(EventReport::kShareSubject, "Sale Event Summary");
}

TEST_F(EventReportTest, DetailsShowTheSameFiguresAsTheReport) {
  const event_details::Details d = event_details::details(event, packaging, recipes);
  EXPECT_EQ(d.name, "Saturday market");
  EXPECT_EQ(d.dateLine, "Date: Jul 12, 2025");
  EXPECT_EQ(d.channelLine, "Channel: Farmers Market");
  EXPECT_EQ(d.notesLine, "Notes: Sunny");
  auto row = [](const event_details::SummaryRow& r) { return r.label + " " + r.amount; };
  EXPECT_EQ(row(d.estimatedCogs), "Total Est. COGS: $42.00");
  // The label rounds 12.5 to a whole 13, but the amount still uses the exact share: 128 × 0.875 =
  // 112.00.
  EXPECT_EQ(row(d.estimatedRevenue), "Total Est. Revenue (after 13% discount): $112.00");
  // Neither discount nor fees enter here: 128 − 42 = 86.00, although the row above is net of the
  // discount.
  EXPECT_EQ(row(d.estimatedProfit), "Total Est. Profit (if all sell): $86.00");
  EXPECT_EQ(row(d.actualRevenue), "Actual Revenue: $89.25");
  // An assertion that stops the test, because the next line dereferences the optional.
  ASSERT_TRUE(d.miscFees);
  EXPECT_EQ(row(*d.miscFees), "Misc Fees: $15.00");
  EXPECT_EQ(row(d.actualProfit), "Actual Profit: $32.25");
  EXPECT_FALSE(d.actualProfit.isLoss);

  // Cards keep the stored order.
  ASSERT_EQ(d.products.size(), 3u);
  const event_details::ProductCard& banana = d.products[1];
  EXPECT_EQ(banana.productName, "Banana bread");
  EXPECT_EQ(banana.quantityLine, "Quantity: 12.0 (sold: 10.0) loaf");
  EXPECT_TRUE(banana.unsoldLeft);
  EXPECT_EQ(banana.priceLine, "Price per unit: $5.00");
  EXPECT_EQ(banana.estimatedCogsLine, "Est. COGS: $18.00");
  EXPECT_EQ(banana.estimatedRevenueLine, "Est. Revenue: $60.00");
  EXPECT_EQ(banana.estimatedProfitLine, "Est. Profit: $42.00");
  // Per line, the actual figures are before the event discount.
  EXPECT_EQ(banana.actualRevenueLine, "Actual Revenue: $50.00");
  EXPECT_EQ(banana.actualProfitLine, "Actual Profit: $32.00");
  EXPECT_TRUE(d.products[0].unsoldLeft);
  // All 3 apple pies were sold, while 2 of the 4 apricot tarts are left.
  EXPECT_FALSE(d.products[2].unsoldLeft);
}

TEST_F(EventReportTest, DetailsWithoutLinesDiscountOrFees) {
  SaleEvent e = saleEvent("e3", DateTime::local(2025, 2, 1));
  e.notes = "";
  SaleProduct oversold = productLine("Bun", "gone", 2, 5, 1);
  const auto d = event_details::details(e, {}, {});
  EXPECT_EQ(d.notesLine, std::nullopt);
  EXPECT_EQ(d.estimatedRevenue.label, "Total Est. Revenue:");
  EXPECT_EQ(d.miscFees, std::nullopt);
  EXPECT_TRUE(d.products.empty());

  e.productsPrepared = {oversold};
  // Held by value on purpose: the Details object is a temporary, and a reference into its products
  // would dangle after this line.
  const auto card = event_details::details(e, {}, {}).products.at(0);
  // Selling more than was prepared (possible in stored data) is not shown as left over.
  EXPECT_FALSE(card.unsoldLeft);
  // No recipe or cost is known here, so COGS is 0 and the profit equals the revenue of 5 sold ×
  // 1.00.
  EXPECT_EQ(card.actualProfitLine, "Actual Profit: $5.00");
  EXPECT_FALSE(card.actualProfitIsLoss);
}

// The id decides: an update with id "a" replaces the shown event, one with id "b" leaves it as it
// was.
TEST(EventDetailsTest, TakesOnlyAnUpdateOfTheSameEventAndAsksBeforeDeleting) {
  const SaleEvent shown = saleEvent("a", DateTime::local(2025, 1, 1));
  SaleEvent edited = shown;
  edited.name = "Edited";
  EXPECT_EQ(event_details::displayedEventAfterUpdate(shown, edited).name, "Edited");
  EXPECT_EQ(event_details::displayedEventAfterUpdate(shown, saleEvent("b", DateTime::local(2025, 1, 1))).id, "a");
  EXPECT_EQ(event_details::deleteConfirmationText(edited),
            "Are you sure you want to delete \"Edited\"? This action cannot be undone.");
}

}  // namespace
}  // namespace crumbwise
