/*
 * Checks what the sales list displays and how its in-memory list of events changes. The first
 * tests compare cards, totals, filter labels and picker limits with exact strings and dates. The
 * next ones follow the list through an event being returned, replaced or removed; the helpers take
 * the displayed list and give back a new one, keeping its stored order, while sorting by date is
 * left to the step that picks the shown events. The last test runs generated data through the
 * one-pass function and compares it with filtering, card building and summing done separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_builders.h"
#include "generate/synthetic_data.h"
#include "sales/sales_list.h"
#include "util/diagnostics.h"

namespace crumbwise {
namespace {

using testing_support::idsOf;
using testing_support::productLine;
using testing_support::saleEvent;
namespace list = sales_list;

// Estimated figures ignore discount and fees: 10 × 5 = 50, less the stamped cost of 20, is 30.
// Actual ones use the 8 sold: 40 × 0.875 = 35.00, then 35 − 20 − 25 = −10.00.
TEST(SalesListCardTest, ShowsEstimatedAndActualFiguresOfTheStampedLines) {
  SaleProduct line = productLine("Loaf", "gone", 10, 8, 5);
  line.cogsForPrepared = 20.0;
  SaleEvent event = saleEvent("m", DateTime::local(2025, 7, 12, 9, 30), {line});
  event.name = "Saturday market";
  event.discountPercentage = 0.125;
  event.miscFees = 25.0;
  event.locationName = "Town square";
  // A seller name of blanks counts as none, so the card has no seller line.
  event.sellerName = "  ";

  const list::EventCard card = list::eventCard(event, {}, {});
  EXPECT_EQ(card.id, "m");
  EXPECT_EQ(card.title, "Saturday market");
  EXPECT_EQ(card.dateLine, "Jul 12, 2025");
  EXPECT_EQ(card.channelLine, "Channel: Farmers Market");
  EXPECT_EQ(card.locationLine, "Location: Town square");
  EXPECT_EQ(card.sellerLine, std::nullopt);
  EXPECT_EQ(card.estimatedHeading, "📈 Estimated:");
  EXPECT_EQ(card.estimatedLines,
            (std::array<std::string, 3>{"• Revenue: $50.00", "• COGS:     $20.00", "• Profit:   $30.00"}));
  EXPECT_EQ(card.actualHeading, "✅ Actual:");
  // 12.5 % shows without decimals, rounded half away from zero.
  EXPECT_EQ(card.discountLine, "• Discount: 13%");
  EXPECT_EQ(card.actualRevenueLine, "• Revenue: $35.00");
  // On this card the minus follows the dollar sign, unlike on the totals card.
  EXPECT_EQ(card.actualProfitLine, "• Profit:   $-10.00");
  EXPECT_TRUE(card.actualProfitIsLoss);

  // Run again with 20 % to show that a share without a fraction keeps its value in the label.
  event.discountPercentage = 0.2;
  event.miscFees.reset();
  EXPECT_EQ(list::eventCard(event, {}, {}).discountLine, "• Discount: 20%");
  // A discount of zero hides its line, just as a missing one would be expected to. Without fees
  // the profit is 40 − 20 = 20.00.
  event.discountPercentage = 0;
  const list::EventCard plain = list::eventCard(event, {}, {});
  EXPECT_EQ(plain.discountLine, std::nullopt);
  EXPECT_EQ(plain.actualProfitLine, "• Profit:   $20.00");
  EXPECT_FALSE(plain.actualProfitIsLoss);

  // A loss that rounds to zero shows as zero, in the colour of zero.
  event.miscFees = 20.004;
  // 40 − 20 − 20.004 = −0.004 rounds to 0.00. The loss flag has to follow the rounded amount, or a
  // card reading $0.00 would be coloured as a loss.
  const list::EventCard nearlyEven = list::eventCard(event, {}, {});
  EXPECT_EQ(nearlyEven.actualProfitLine, "• Profit:   $0.00");
  EXPECT_FALSE(nearlyEven.actualProfitIsLoss);
  // Now the result is −0.006, which rounds to −0.01 and is a loss again.
  event.miscFees = 20.006;
  EXPECT_TRUE(list::eventCard(event, {}, {}).actualProfitIsLoss);
}

// The card prints the totals it is given and recomputes nothing: 1,000.00 less 20.00 is not
// −12.00, yet −12.00 is what appears. Here thousands are grouped and the minus stands before the
// dollar sign.
TEST(SalesListCardTest, TotalsCardUsesTheUsCurrencyStyleAndTheSameCogsTwice) {
  const auto columns = list::totalsCard({1234.5, 20.0, 1214.5, 1000.0, 20.0, -12.0});
  EXPECT_EQ(columns[0].heading, "Revenue");
  EXPECT_EQ(columns[0].estimated, "Est: $1,234.50");
  EXPECT_EQ(columns[0].actual, "Act: $1,000.00");
  EXPECT_EQ(columns[1].heading, "COGS");
  EXPECT_EQ(columns[1].estimated, "Est: $20.00");
  EXPECT_EQ(columns[1].actual, "Act: $20.00");
  EXPECT_EQ(columns[2].heading, "Profit");
  EXPECT_EQ(columns[2].estimated, "Est: $1,214.50");
  EXPECT_EQ(columns[2].actual, "Act: -$12.00");
}

// The labels must stand in the order of kAllSaleChannels, since the loop pairs both by index.
TEST(SalesListFilterBarTest, ChannelLabelsDatesAndPickerWindow) {
  const std::vector<std::string> labels = {"Farmers Market", "Online Order",      "Personal Request", "Local Shop",
                                           "Pop Up",         "Wholesale Account", "Other"};
  const auto choices = list::channelFilterChoices();
  ASSERT_EQ(choices.size(), 8u);
  // The first choice carries no channel, which a query takes as no channel filter, so each real
  // channel sits one place later than in kAllSaleChannels.
  EXPECT_EQ(choices[0].first, std::nullopt);
  EXPECT_EQ(choices[0].second, "All channels");
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(choices[i + 1].first, kAllSaleChannels[i]);
    EXPECT_EQ(choices[i + 1].second, labels[i]);
    EXPECT_EQ(list::_labelForChannel(kAllSaleChannels[i]), labels[i]);
  }

  // Month and day have no leading zero, but the year is cut to two digits and keeps its own: 2009
  // becomes 09.
  EXPECT_EQ(list::_fmtShort(DateTime::local(2025, 7, 5, 23, 59)), "7/5/25");
  EXPECT_EQ(list::_fmtShort(DateTime::local(2009, 12, 31)), "12/31/09");
  EXPECT_EQ(list::dateRangeButtonText(std::nullopt), "Any dates");
  // The range ends in the last microsecond of 31 July, so the text still names the 31st and not 1
  // August.
  EXPECT_EQ(list::dateRangeButtonText(SalesDateRange::forDays(DateTime::local(2025, 7, 1), DateTime::local(2025, 7, 31))),
            "7/1/25 → 7/31/25");

  const DateTime now = DateTime::local(2025, 7, 12, 15);
  // The window runs from 1 January five years back to 1 January five years ahead, so 2025 gives
  // 2020 to 2030.
  const auto window = list::dateRangePickerWindow(now, std::nullopt);
  EXPECT_EQ(window.first, DateTime::local(2020, 1, 1));
  EXPECT_EQ(window.last, DateTime::local(2030, 1, 1));
  // A range handed in from elsewhere stays pickable.
  const auto wide = list::dateRangePickerWindow(
      now, SalesDateRange::forDays(DateTime::local(2012, 3, 4), DateTime::local(2031, 5, 6)));
  // Each end is widened to the day of the given range at midnight, although the range itself runs
  // to the end of 6 May.
  EXPECT_EQ(wide.first, DateTime::local(2012, 3, 4));
  EXPECT_EQ(wide.last, DateTime::local(2031, 5, 6));
}

// The first number counts the events there are, the second those left after filtering. The two
// kinds of empty list are told apart so that a filter without matches does not read as having no
// events.
TEST(SalesListStateTest, BodyInitialQueryAndShownList) {
  EXPECT_EQ(list::body(0, 0), list::Body::NoEvents);
  EXPECT_EQ(list::body(3, 0), list::Body::NoMatches);
  EXPECT_EQ(list::body(3, 1), list::Body::Events);

  // The search text is trimmed on entry, and a text of blanks becomes an empty search.
  EXPECT_EQ(list::initialQuery(std::string("  Croissant "), std::nullopt).searchText, "Croissant");
  EXPECT_EQ(list::initialQuery(std::string("   "), std::nullopt).searchText, "");
  const auto range = SalesDateRange::forDays(DateTime::local(2025, 1, 1), DateTime::local(2025, 1, 31));
  EXPECT_EQ(list::initialQuery(std::nullopt, range).dateRange, range);

  const std::vector<SaleEvent> displayed = {saleEvent("old", DateTime::local(2025, 1, 2)),
                                            saleEvent("new", DateTime::local(2025, 3, 2))};
  // An empty query still sorts, newest first, although the displayed list is stored the other way
  // round.
  EXPECT_EQ(idsOf(list::shownEvents(displayed, {})), (std::vector<std::string>{"new", "old"}));
}

TEST(SalesListStateTest, SameSummariesCompareNameDateWithZoneAndDiscountOfTheLastEventWithTheId) {
  const DateTime local = DateTime::local(2025, 6, 1, 9);
  const SaleEvent a = saleEvent("a", local);
  const SaleEvent b = saleEvent("b", local);
  // Copies the base event and applies one edit, so a row differs from it in just the field under
  // test.
  auto changed = [&](auto edit) {
    SaleEvent e = a;
    edit(e);
    return e;
  };
  struct Case {
    const char* what;
    std::vector<SaleEvent> before, after;
    bool same;
  };
  // Rows with equal counts must be decided by id and fields. The UTC row is the same instant, yet
  // counts as changed because the zone is compared too; the notes row stays the same because notes
  // are no part of the summary.
  const std::vector<Case> cases = {
      {"both empty", {}, {}, true},
      {"same events in another order", {a, b}, {b, a}, true},
      {"one more", {a}, {a, b}, false},
      {"unknown id", {a}, {b}, false},
      {"renamed", {a}, {changed([](SaleEvent& e) { e.name = "Renamed"; })}, false},
      {"same instant as UTC", {a}, {changed([&](SaleEvent& e) { e.eventDate = local.toUtc(); })}, false},
      {"new discount", {a}, {changed([](SaleEvent& e) { e.discountPercentage = 0.1; })}, false},
      {"other fields", {a}, {changed([](SaleEvent& e) { e.notes = "rain"; })}, true},
      // The last of a repeated id is the one compared.
      {"repeated id, last renamed", {a, changed([](SaleEvent& e) { e.name = "X"; })}, {a, a}, false},
  };
  // The row's description is printed on failure, since the line number is the same for all rows.
  for (const Case& c : cases) EXPECT_EQ(list::_haveSameSaleEventSummaries(c.before, c.after), c.same) << c.what;
}

TEST(SalesListStateTest, UpsertReplacesTheFirstMatchOrAppendsAndRemoveTakesEveryMatch) {
  const DateTime day = DateTime::local(2025, 6, 1);
  SaleEvent renamed = saleEvent("a", day);
  renamed.name = "Renamed";
  // The id "a" appears twice on purpose, to show that replacing stops at the first match while
  // removing does not.
  const std::vector<SaleEvent> displayed = {saleEvent("a", day), saleEvent("b", day), saleEvent("a", day)};

  const auto upserted = list::_upsertDisplayedSaleEvent(displayed, renamed);
  EXPECT_EQ(idsOf(upserted), (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(upserted[0].name, "Renamed");
  EXPECT_EQ(upserted[2].name, "Market a");
  EXPECT_EQ(idsOf(list::_upsertDisplayedSaleEvent(displayed, saleEvent("c", day))),
            (std::vector<std::string>{"a", "b", "a", "c"}));
  // An event with an empty id is neither matched nor appended, and below an empty id removes
  // nothing, so the size stays 3.
  EXPECT_EQ(list::_upsertDisplayedSaleEvent(displayed, saleEvent("", day)).size(), 3u);

  EXPECT_EQ(idsOf(list::_removeDisplayedSaleEventById(displayed, "a")), std::vector<std::string>{"b"});
  EXPECT_EQ(list::_removeDisplayedSaleEventById(displayed, "").size(), 3u);
}

// Stamping comes before the list update, so the finalized event and the entry in the list carry
// the same figures. The net revenue is 2 sold × 3.00 × 0.5 = 3.00; the package size of 2 does not
// multiply it.
TEST(SalesListStateTest, AReturnedEventIsFinalizedBeforeItIsShown) {
  SaleProduct line = productLine("Roll", "rolls", 4, 2, 3);
  line.itemsPerPackage = 2;
  Recipe rolls = testing_support::recipe("rolls", "Rolls", {}, 8);
  const std::vector<SaleEvent> displayed = {saleEvent("old", DateTime::local(2025, 1, 1))};
  SaleEvent returned = saleEvent("new", DateTime::local(2025, 2, 1), {line});
  returned.discountPercentage = 0.5;

  const list::ReturnedEvent r = list::takeReturnedEvent(displayed, returned, {}, {}, {rolls});
  // A recipe without priced ingredients costs 0; the revenues are stamped.
  EXPECT_EQ(r.finalized.productsPrepared.at(0).cogsForPrepared, 0.0);
  EXPECT_EQ(r.finalized.productsPrepared.at(0).actualRevenueNet, 3.0);
  // The new event is appended at the end even though it is the later one, because the displayed
  // list is not sorted here.
  EXPECT_EQ(idsOf(r.displayed), (std::vector<std::string>{"old", "new"}));
  EXPECT_EQ(r.displayed[1].productsPrepared.at(0).actualRevenueNet, 3.0);
}

// The text is looked up by id in the displayed list. An unknown id falls back to the same neutral
// wording as a blank name, so the question can still be asked.
TEST(SalesListStateTest, DeleteRequestIsLoggedAndAsksByTheTrimmedNameOrThisEvent) {
  const DateTime day = DateTime::local(2025, 6, 1);
  SaleEvent named = saleEvent("n", day);
  named.name = "  Saturday market ";
  SaleEvent blank = saleEvent("b", day);
  blank.name = "  ";
  const std::vector<SaleEvent> displayed = {named, blank};

  EXPECT_EQ(list::deleteConfirmationText(displayed, "n"), "Are you sure you want to delete “Saturday market”?");
  EXPECT_EQ(list::deleteConfirmationText(displayed, "b"), "Are you sure you want to delete this event?");
  EXPECT_EQ(list::deleteConfirmationText(displayed, "gone"), "Are you sure you want to delete this event?");

  // The capture has to exist before the call, or the line would not be collected.
  diag::Capture capture;
  list::logDeleteRequest("n");
  EXPECT_EQ(capture.lines(), std::vector<std::string>{"📢 MySalesEventsScreen received delete for n"});
}

}  // namespace
}  // namespace crumbwise

namespace crumbwise {
namespace {

// The one-pass cards and totals of a long history are exactly what the separate steps give.
TEST(SalesListShownCardsTest, EqualTheCardsAndTotalsOfTheShownEvents) {
  // The filter values below are taken from generated events, so the queries look for things the
  // data does contain; the first query stays empty and covers the unfiltered list.
  const SyntheticData data = generateSyntheticData(400, 5);
  std::vector<SalesEventQuery> queries(4);
  queries[1].searchText = data.events[7].name.substr(0, 4);
  queries[2].channel = data.events[3].channel;
  queries[3].dateRange = SalesDateRange::forDays(data.events[20].eventDate, data.events[20].eventDate.addCalendarDays(90));
  for (const SalesEventQuery& query : queries) {
    const std::vector<SaleEvent> shown = sales_list::shownEvents(data.events, query);
    // This call gets the unfiltered events and the query, and must do its own filtering and
    // sorting to match the list above.
    const sales_list::ShownEventCards cards =
        sales_list::shownEventCards(data.events, query, data.packaging, data.recipes);
    EXPECT_EQ(cards.totals, SalesEventQuery::totals(shown, data.packaging, data.recipes));
    // Stops the test on unequal sizes, because the loop indexes both lists with the same i.
    ASSERT_EQ(cards.cards.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const sales_list::EventCard expected = sales_list::eventCard(shown[i], data.packaging, data.recipes);
      // Comparing ids position by position also checks the order of the cards.
      EXPECT_EQ(cards.cards[i].id, expected.id);
      EXPECT_EQ(cards.cards[i].estimatedLines, expected.estimatedLines);
      EXPECT_EQ(cards.cards[i].actualRevenueLine, expected.actualRevenueLine);
      EXPECT_EQ(cards.cards[i].actualProfitLine, expected.actualProfitLine);
      EXPECT_EQ(cards.cards[i].discountLine, expected.discountLine);
    }
  }
}

}  // namespace
}  // namespace crumbwise
