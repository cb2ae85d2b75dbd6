/*
 * Builds what the sales list displays and maintains the list of events behind it. A
 * SalesEventQuery narrows the displayed events, shownEventCards turns the result into cards and
 * totals, and smaller functions supply the filter labels, picker limits and delete question.
 * Events coming back from other screens pass through takeReturnedEvent, which finalizes them
 * before placing them in the list. The list functions take their vector by value and return the
 * changed one, so the caller has to keep the result.
 */
#include "sales/sales_list.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "costing/event_snapshot.h"
#include "costing/profit_rollup.h"
#include "util/diagnostics.h"
#include "util/format.h"

namespace crumbwise::sales_list {
namespace {

// Text of blanks only counts as missing, so the card leaves out its location or seller line.
bool isBlank(const std::optional<std::string>& text) { return !text || trim(*text).empty(); }

}  // namespace

namespace {

// Shared by eventCard and shownEventCards, so a single card and a card in the list read the same
// for the same figures.
EventCard cardOf(const SaleEvent& event, const EventFinancials& f) {
  EventCard card;
  card.id = event.id;
  card.title = event.name;
  card.dateLine = event.eventDate.format("yMMMd");
  card.channelLine = "Channel: " + _labelForChannel(event.channel);
  if (!isBlank(event.locationName)) card.locationLine = "Location: " + *event.locationName;
  if (!isBlank(event.sellerName)) card.sellerLine = "Seller: " + *event.sellerName;
  card.estimatedHeading = "📈 Estimated:";
  // Estimated profit is taken from gross revenue, before any discount, whereas the actual lines
  // below use net revenue and the profit already worked out in `f`.
  card.estimatedLines = {"• Revenue: " + formatMoney(f.potentialRevenueGross), "• COGS:     " + formatMoney(f.cogs),
                         "• Profit:   " + formatMoney(f.potentialRevenueGross - f.cogs)};
  card.actualHeading = "✅ Actual:";
  // The discount is a fraction, so 0.2 is shown as "20%".
  if (f.discount > 0) card.discountLine = "• Discount: " + formatFixed(f.discount * 100, 0) + "%";
  card.actualRevenueLine = "• Revenue: " + formatMoney(f.revenueNet);
  card.actualProfitLine = "• Profit:   " + formatMoney(f.profit);
  card.actualProfitIsLoss = showsNegative(f.profit);
  return card;
}

}  // namespace

EventCard eventCard(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                    const std::vector<Recipe>& recipes) {
  return cardOf(event, computeStampedEventFinancials(event, packagingItems, recipes));
}

ShownEventCards shownEventCards(const std::vector<SaleEvent>& displayed, const SalesEventQuery& query,
                                const std::vector<PackagingItem>& packagingItems, const std::vector<Recipe>& recipes) {
  // Both lookup tables are built once, before the loop, and reused for each event instead of
  // searching the lists again.
  const PackagingById packaging = packagingById(packagingItems);
  const RecipesById recipeTable = recipesById(recipes);
  ShownEventCards shown;
  // These pointers refer into `displayed`, which stays unchanged for the whole call.
  const std::vector<const SaleEvent*> events = query.select(displayed);
  shown.cards.reserve(events.size());
  for (const SaleEvent* event : events) {
    const EventFinancials f = computeStampedEventFinancials(*event, packaging, recipeTable);
    shown.totals.add(f);
    shown.cards.push_back(cardOf(*event, f));
  }
  // Has to come after the loop, because estimated profit and actual cost are set from the finished
  // sums.
  shown.totals.complete();
  return shown;
}

std::array<TotalsColumn, 3> totalsCard(const SalesEventHeaderTotals& t) {
  auto column = [](const char* heading, double estimated, double actual) {
    return TotalsColumn{heading, "Est: " + formatCurrency(estimated), "Act: " + formatCurrency(actual)};
  };
  return {column("Revenue", t.estimatedRevenue, t.actualRevenue), column("COGS", t.estimatedCogs, t.actualCogs),
          column("Profit", t.estimatedProfit, t.actualProfit)};
}

// The displayed count is tested first, since an empty list also shows nothing: 0 and 0 give
// NoEvents, 12 and 0 give NoMatches.
Body body(std::size_t displayedCount, std::size_t shownCount) {
  if (displayedCount == 0) return Body::NoEvents;
  return shownCount == 0 ? Body::NoMatches : Body::Events;
}

std::vector<SaleEvent> shownEvents(const std::vector<SaleEvent>& displayed, const SalesEventQuery& query) {
  return query.apply(displayed);
}

// The channel is left unset, so the list starts with all channels.
SalesEventQuery initialQuery(const std::optional<std::string>& searchText,
                             const std::optional<SalesDateRange>& dateRange) {
  SalesEventQuery query;
  if (searchText) query.searchText = trim(*searchText);
  query.dateRange = dateRange;
  return query;
}

// "FarmersMarket" becomes "Farmers Market": the M is a capital after a lower-case s. Capitals in a
// row stay together.
std::string _labelForChannel(SaleChannel channel) {
  const std::string name = saleChannelName(channel);
  std::string label;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // std::isupper and std::islower are undefined for negative values, which a plain char can
    // hold, hence the cast to unsigned char.
    const auto c = static_cast<unsigned char>(name[i]);
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]))) label += ' ';
    label += name[i];
  }
  return label;
}

std::string _channelLabel(SaleChannel channel) { return saleChannelLabel(channel); }

// The entry without a channel comes first and stands for no channel filter.
std::vector<std::pair<std::optional<SaleChannel>, std::string>> channelFilterChoices() {
  std::vector<std::pair<std::optional<SaleChannel>, std::string>> choices;
  choices.emplace_back(std::nullopt, kAllChannels);
  for (SaleChannel c : kAllSaleChannels) choices.emplace_back(c, _channelLabel(c));
  return choices;
}

std::string _fmtShort(const DateTime& date) {
  const std::string year = std::to_string(date.year());
  // Dropping the first two digits turns 2025 into "25"; a year of one or two digits leaves this
  // part empty.
  return std::to_string(date.month()) + "/" + std::to_string(date.day()) + "/" + (year.size() > 2 ? year.substr(2) : "");
}

std::string dateRangeButtonText(const std::optional<SalesDateRange>& range) {
  if (!range) return kAnyDates;
  return _fmtShort(range->start) + " → " + _fmtShort(range->end);
}

// In 2025 the window runs from 1 January 2020 to 1 January 2030. Each end is widened on its own: a
// range ending late on 3 March 2031 moves only the last date, to midnight of that day.
PickerWindow dateRangePickerWindow(const DateTime& now, const std::optional<SalesDateRange>& current) {
  PickerWindow window{DateTime::local(now.year() - 5, 1, 1), DateTime::local(now.year() + 5, 1, 1)};
  if (current) {
    if (current->start.isBefore(window.first)) window.first = current->start.startOfDay();
    if (current->end.isAfter(window.last)) window.last = current->end.startOfDay();
  }
  return window;
}

// The order of the two lists does not matter, as events are paired by id.
bool _haveSameSaleEventSummaries(const std::vector<SaleEvent>& a, const std::vector<SaleEvent>& b) {
  if (a.size() != b.size()) return false;
  std::unordered_map<std::string, const SaleEvent*> lastById;
  // A later event with the same id overwrites the earlier one, so comparison uses the last. The
  // map points into `a` and lives only for this call.
  for (const SaleEvent& e : a) lastById[e.id] = &e;
  return std::all_of(b.begin(), b.end(), [&](const SaleEvent& e) {
    const auto it = lastById.find(e.id);
    if (it == lastById.end()) return false;
    const SaleEvent& old = *it->second;
    return old.name == e.name && old.eventDate == e.eventDate && old.discountPercentage == e.discountPercentage;
  });
}

// A replaced event keeps its position and a new one goes to the end. The query sorts by date
// afterwards, so position only decides between events of the same moment.
std::vector<SaleEvent> _upsertDisplayedSaleEvent(std::vector<SaleEvent> displayed, const SaleEvent& event) {
  if (event.id.empty()) return displayed;
  const auto it =
      std::find_if(displayed.begin(), displayed.end(), [&](const SaleEvent& e) { return e.id == event.id; });
  if (it != displayed.end()) {
    *it = event;
  } else {
    displayed.push_back(event);
  }
  return displayed;
}

std::vector<SaleEvent> _removeDisplayedSaleEventById(std::vector<SaleEvent> displayed, const std::string& id) {
  if (id.empty()) return displayed;
  // Unlike the upsert, which touches the first match only, this removes duplicates of the id too.
  std::erase_if(displayed, [&](const SaleEvent& e) { return e.id == id; });
  return displayed;
}

ReturnedEvent takeReturnedEvent(std::vector<SaleEvent> displayed, const SaleEvent& event,
                                const std::vector<PackagingItem>& packagingItems,
                                const std::vector<CostCatalogItem>& pantryItems, const std::vector<Recipe>& recipes) {
  // Finalizing comes first so that the list and the returned event carry the same cost snapshot.
  SaleEvent finalized = finalizeEventSnapshot(event, packagingItems, pantryItems, recipes);
  std::vector<SaleEvent> shown = _upsertDisplayedSaleEvent(std::move(displayed), finalized);
  // The list already holds its own copy of the event, so moving `finalized` out leaves the list
  // intact.
  return {std::move(finalized), std::move(shown)};
}

void logDeleteRequest(const std::string& id) { diag::log("📢 MySalesEventsScreen received delete for " + id); }

std::string deleteConfirmationText(const std::vector<SaleEvent>& displayed, const std::string& id) {
  // Sorting a copy leaves the caller's list alone and makes the newest event supply the name if
  // several share the id.
  std::vector<SaleEvent> newestFirst = displayed;
  sortNewestFirst(newestFirst);
  std::string label = "this event";
  for (const SaleEvent& e : newestFirst) {
    if (e.id != id) continue;
    const std::string name = trim(e.name);
    if (!name.empty()) label = "“" + name + "”";
    // The search ends at the first match even when its name is blank, so an older duplicate never
    // lends its name.
    break;
  }
  return "Are you sure you want to delete " + label + "?";
}

}  // namespace crumbwise::sales_list
