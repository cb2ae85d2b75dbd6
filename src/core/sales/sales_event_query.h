#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_channel.h"
#include "records/sale_event.h"
#include "util/date_time.h"

namespace crumbwise {

struct EventFinancials;

// A date filter of the sales list; both ends belong to it.
struct SalesDateRange {
  DateTime start;
  DateTime end;

  // The whole calendar days from `firstDay` to `lastDay`: a picker hands back midnights, and an
  // event recorded at 9:00 on the last chosen day must still be in the range. Days given the wrong
  // way round are swapped (a reversed range would match nothing).
  static SalesDateRange forDays(const DateTime& firstDay, const DateTime& lastDay);

  bool contains(const DateTime& moment) const { return !moment.isBefore(start) && !moment.isAfter(end); }
  bool operator==(const SalesDateRange&) const = default;
};

// The money figures of the sales list's totals card, summed over the shown events.
struct SalesEventHeaderTotals {
  double estimatedRevenue = 0.0;  // potentialRevenueGross
  double estimatedCogs = 0.0;
  double estimatedProfit = 0.0;  // estimatedRevenue - estimatedCogs
  double actualRevenue = 0.0;    // revenueNet
  double actualCogs = 0.0;       // the same amount as estimatedCogs
  double actualProfit = 0.0;     // after misc fees

  bool operator==(const SalesEventHeaderTotals&) const = default;

  // Adds one event's figures; complete() then works out the derived ones. SalesEventQuery::totals
  // and the sales list's one-pass drawing sum through these, in the events' order.
  void add(const EventFinancials& event);
  void complete();
};

// The filters of the sales list.
struct SalesEventQuery {
  std::string searchText;
  std::optional<SaleChannel> channel;
  std::optional<SalesDateRange> dateRange;

  // The events passing every filter, newest first (events of the same moment keep their order).
  std::vector<SaleEvent> apply(const std::vector<SaleEvent>& events) const;
  // The same, by reference into `events`: nothing is copied.
  std::vector<const SaleEvent*> select(const std::vector<SaleEvent>& events) const;
  bool matches(const SaleEvent& event) const;

  static SalesEventHeaderTotals totals(const std::vector<SaleEvent>& events,
                                       const std::vector<PackagingItem>& packagingItems,
                                       const std::vector<Recipe>& recipes);

 private:
  bool matchesFolded(const SaleEvent& event, const std::string& foldedSearch) const;
};

// The text a search looks in: name, notes, location, seller, the stored channel name (so
// "market" finds every FarmersMarket event) and every product name, joined by blanks and folded
// for searching (foldForSearch: case and accents ignored).
std::string searchableText(const SaleEvent& event);

// Newest first; events of the same moment keep their order.
void sortNewestFirst(std::vector<SaleEvent>& events);

}  // namespace crumbwise
