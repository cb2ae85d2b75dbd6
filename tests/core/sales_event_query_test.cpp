#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_builders.h"
#include "sales/sales_event_query.h"

namespace crumbwise {
namespace {

using testing_support::idsOf;
using testing_support::productLine;
using testing_support::saleEvent;

class SalesEventQueryTest : public ::testing::Test {
 protected:
  SalesEventQueryTest() {
    SaleEvent stall = saleEvent("stall", DateTime::local(2025, 3, 8, 9), {productLine("Sourdough Loaf", "r", 5, 5, 6)});
    stall.name = "Saturday stall";
    SaleEvent web = saleEvent("web", DateTime::local(2025, 3, 15, 12),
                              {productLine("Croissant Box", "r", 4, 4, 9), productLine("Crème brûlée", "r", 1, 1, 4)},
                              SaleChannel::OnlineOrder);
    web.name = "Web orders";
    web.sellerName = "Avelin";
    SaleEvent popUp = saleEvent("popup", DateTime::local(2025, 4, 1), {}, SaleChannel::PopUp);
    popUp.name = "Pop-up at the farmers market";
    popUp.notes = "Café corner";
    events = {stall, web, popUp};
  }

  std::vector<std::string> shown(const SalesEventQuery& query) const { return idsOf(query.apply(events)); }

  std::vector<SaleEvent> events;
};

TEST_F(SalesEventQueryTest, SearchLooksInNamesNotesPeopleProductsAndTheStoredChannelName) {
  struct Case {
    std::string search;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"", {"popup", "web", "stall"}},
      {"   ", {"popup", "web", "stall"}},
      // The stored name FarmersMarket is searched, so "market" finds the stall too...
      {"market", {"popup", "stall"}},
      // ...but "farmers market" with a blank only finds texts that hold it.
      {"farmers market", {"popup"}},
      {"croissant", {"web"}},
      {"  AVELIN ", {"web"}},
      {"CAFÉ", {"popup"}},
      // Case and accents are ignored the Unicode way, either side.
      {"cafe", {"popup"}},
      {"CRÈME", {"web"}},
      {"creme brulee", {"web"}},
      {"Crème", {"web"}},
      {"popup", {"popup"}},
      {"brioche", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown({c.search, std::nullopt, std::nullopt}), c.expected) << "search \"" << c.search << "\"";
  }
}

TEST_F(SalesEventQueryTest, ChannelAndDateFiltersCombineWithTheSearch) {
  EXPECT_EQ(shown({"", SaleChannel::OnlineOrder, std::nullopt}), std::vector<std::string>{"web"});
  EXPECT_EQ(shown({"market", SaleChannel::FarmersMarket, std::nullopt}), std::vector<std::string>{"stall"});
  EXPECT_EQ(shown({"", SaleChannel::Other, std::nullopt}), std::vector<std::string>{});

  // Picked days cover the whole last day: the 12:00 event of 15 March is in.
  const auto march8to15 = SalesDateRange::forDays(DateTime::local(2025, 3, 8), DateTime::local(2025, 3, 15));
  EXPECT_EQ(shown({"", std::nullopt, march8to15}), (std::vector<std::string>{"web", "stall"}));
  const auto oneDay = SalesDateRange::forDays(DateTime::local(2025, 3, 15), DateTime::local(2025, 3, 15));
  EXPECT_EQ(shown({"", std::nullopt, oneDay}), std::vector<std::string>{"web"});
  EXPECT_EQ(shown({"web", SaleChannel::FarmersMarket, march8to15}), std::vector<std::string>{});
  // Days picked the wrong way round are the same range.
  EXPECT_EQ(SalesDateRange::forDays(DateTime::local(2025, 3, 15), DateTime::local(2025, 3, 8)), march8to15);

  // Both ends of a range belong to it, to the microsecond.
  const SalesDateRange exact{DateTime::local(2025, 3, 8, 9), DateTime::local(2025, 3, 15, 12)};
  EXPECT_EQ(shown({"", std::nullopt, exact}), (std::vector<std::string>{"web", "stall"}));
  const SalesDateRange justInside{exact.start.addMicros(1), exact.end.addMicros(-1)};
  EXPECT_EQ(shown({"", std::nullopt, justInside}), std::vector<std::string>{});
}

TEST_F(SalesEventQueryTest, WholeDaysSurviveTheDaylightSavingChange) {
  // 9 March 2025 has 23 hours in New York.
  const auto range = SalesDateRange::forDays(DateTime::local(2025, 3, 9, 15), DateTime::local(2025, 3, 9, 8));
  EXPECT_EQ(range.start, DateTime::local(2025, 3, 9));
  EXPECT_EQ(range.end, DateTime::local(2025, 3, 10).addMicros(-1));
}

TEST_F(SalesEventQueryTest, EventsOfTheSameMomentKeepTheirOrder) {
  const DateTime noon = DateTime::local(2025, 5, 1, 12);
  const std::vector<SaleEvent> same = {saleEvent("b", noon), saleEvent("a", noon), saleEvent("c", noon.addMicros(1))};
  EXPECT_EQ(idsOf(SalesEventQuery{}.apply(same)), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(SalesEventHeaderTotalsTest, SumsTheStampedFiguresOfEveryEvent) {
  // 10 prepared, 8 sold at 5.00 with a frozen cost of 20 and a 20 % discount, 15 in fees:
  // potential 50, net revenue 32, profit -3. A second event without lines only has fees.
  SaleProduct line = productLine("Loaf", "gone", 10, 8, 5);
  line.cogsForPrepared = 20.0;
  SaleEvent market = saleEvent("m", DateTime::local(2025, 6, 7), {line});
  market.discountPercentage = 0.2;
  market.miscFees = 15.0;
  SaleEvent empty = saleEvent("e", DateTime::local(2025, 6, 8));
  empty.miscFees = 10.0;

  const SalesEventHeaderTotals totals = SalesEventQuery::totals({market, empty}, {}, {});
  EXPECT_EQ(totals, (SalesEventHeaderTotals{50.0, 20.0, 30.0, 32.0, 20.0, -13.0}));
  EXPECT_EQ(SalesEventQuery::totals({}, {}, {}), SalesEventHeaderTotals{});
}

}  // namespace
}  // namespace crumbwise
