/*
 * Filters, sorts and totals sale events for the list. SalesEventQuery folds its search text once
 * per selection, tests each event against channel, dates and text, and orders the survivors by
 * date; apply copies what select only points to. Totals build up through add, one event at a time,
 * and complete must follow the last add to fill the derived figures.
 */
#include "sales/sales_event_query.h"

#include <algorithm>

#include "costing/profit_rollup.h"
#include "util/finite_figures.h"
#include "util/format.h"
#include "util/text_fold.h"

namespace crumbwise {

SalesDateRange SalesDateRange::forDays(const DateTime& firstDay, const DateTime& lastDay) {
  // Swapping the arguments puts them in order, so the function calls itself at most once.
  if (lastDay.startOfDay().isBefore(firstDay.startOfDay())) return forDays(lastDay, firstDay);
  // For 1 to 31 July the range runs from 1 July 00:00 to 31 July 23:59:59.999999.
  const DateTime start = firstDay.startOfDay();
  // The next midnight by the calendar (days are not always 24 hours long), less one microsecond.
  return {start, lastDay.startOfDay().addCalendarDays(1).addMicros(-1)};
}

// The blanks keep the end of one part from running into the start of the next and forming a false
// match.
std::string searchableText(const SaleEvent& event) {
  std::string text = event.name;
  for (const auto* part : {&event.notes, &event.locationName, &event.sellerName}) {
    text += ' ';
    text += part->value_or("");
  }
  text += ' ';
  text += saleChannelName(event.channel);
  for (const SaleProduct& line : event.productsPrepared) {
    text += ' ';
    text += line.productName;
  }
  return foldForSearch(text);
}

void sortNewestFirst(std::vector<SaleEvent>& events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const SaleEvent& a, const SaleEvent& b) { return a.eventDate.isAfter(b.eventDate); });
}

bool SalesEventQuery::matches(const SaleEvent& event) const { return matchesFolded(event, foldForSearch(trim(searchText))); }

// The search text must already be trimmed and folded, as searchableText is, or the two would not
// compare alike. The searchable text is built last, and only when there is something to search
// for.
bool SalesEventQuery::matchesFolded(const SaleEvent& event, const std::string& foldedSearch) const {
  if (channel && event.channel != *channel) return false;
  if (dateRange && !dateRange->contains(event.eventDate)) return false;
  return foldedSearch.empty() || searchableText(event).find(foldedSearch) != std::string::npos;
}

std::vector<SaleEvent> SalesEventQuery::apply(const std::vector<SaleEvent>& events) const {
  std::vector<SaleEvent> out;
  for (const SaleEvent* event : select(events)) out.push_back(*event);
  return out;
}

// The pointers refer into `events`, which must outlive the result and must not be resized
// meanwhile.
std::vector<const SaleEvent*> SalesEventQuery::select(const std::vector<SaleEvent>& events) const {
  const std::string q = foldForSearch(trim(searchText));
  std::vector<const SaleEvent*> out;
  for (const SaleEvent& event : events) {
    if (matchesFolded(event, q)) out.push_back(&event);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const SaleEvent* a, const SaleEvent* b) { return a->eventDate.isAfter(b->eventDate); });
  return out;
}

SalesEventHeaderTotals SalesEventQuery::totals(const std::vector<SaleEvent>& events,
                                               const std::vector<PackagingItem>& packagingItems,
                                               const std::vector<Recipe>& recipes) {
  SalesEventHeaderTotals t;
  for (const SaleEvent& event : events) t.add(computeStampedEventFinancials(event, packagingItems, recipes));
  t.complete();
  return t;
}

void SalesEventHeaderTotals::add(const EventFinancials& f) {
  estimatedRevenue = addFinite(estimatedRevenue, f.potentialRevenueGross, "The total estimated revenue");
  estimatedCogs = addFinite(estimatedCogs, f.cogs, "The total cost of goods");
  actualRevenue = addFinite(actualRevenue, f.revenueNet, "The total actual revenue");
  actualProfit = addFinite(actualProfit, f.profit, "The total actual profit");
}

// With revenue 500 and cost 180, estimated profit becomes 320 and the actual cost 180. Actual
// profit is not derived here, since add already sums it from each event.
void SalesEventHeaderTotals::complete() {
  actualCogs = estimatedCogs;
  estimatedProfit = finiteOrZero(estimatedRevenue - estimatedCogs, "The total estimated profit");
}

}  // namespace crumbwise
