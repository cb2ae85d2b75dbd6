#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_channel.h"
#include "records/sale_event.h"
#include "sales/sales_event_query.h"
#include "util/date_time.h"

// The Sales tab's list: its words and figures (event cards, the totals card, the filter bar, the
// empty states, the delete confirmation) and what it does with the events it shows.
namespace crumbwise::sales_list {

inline constexpr const char* kTitle = "My Sales Events";
inline constexpr const char* kPlannerTooltip = "Open Event Planner";
inline constexpr const char* kAddButton = "Add Sale Event";
inline constexpr const char* kNoEvents = "No sales events yet.";
inline constexpr const char* kNoEventsHint = "Record an event to track revenue, cost, and profit.";
inline constexpr const char* kNoMatches = "No matching sales events.";
inline constexpr const char* kSavedNotice = "Sale event saved.";
inline constexpr const char* kCreatedFromPlannerNotice = "Sale event created from planner.";
inline constexpr const char* kDeletedNotice = "Sale event deleted.";
inline constexpr const char* kSearchHint = "Search events, products, notes…";
inline constexpr const char* kChannelLabel = "Channel";
inline constexpr const char* kAllChannels = "All channels";
inline constexpr const char* kAnyDates = "Any dates";
inline constexpr const char* kClearFilters = "Clear filters";
inline constexpr const char* kDeleteTitle = "Delete Sale Event";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kDelete = "Delete";

// One event card.
struct EventCard {
  std::string id;
  std::string title;        // the event name
  std::string dateLine;     // "Jul 12, 2025"
  std::string channelLine;  // "Channel: Farmers Market"
  std::optional<std::string> locationLine;
  std::optional<std::string> sellerLine;
  std::string estimatedHeading;  // "📈 Estimated:"
  std::array<std::string, 3> estimatedLines;  // revenue, COGS, profit
  std::string actualHeading;                  // "✅ Actual:"
  std::optional<std::string> discountLine;    // "• Discount: 20%", only with a discount
  std::string actualRevenueLine;
  std::string actualProfitLine;
  bool actualProfitIsLoss = false;  // dark red instead of dark green
};

EventCard eventCard(const SaleEvent& event, const std::vector<PackagingItem>& packagingItems,
                    const std::vector<Recipe>& recipes);

// What the list shows for `query`: the cards of the shown events, newest first, and the totals
// over them, as shownEvents, eventCard and SalesEventQuery::totals give them, in one pass that
// copies no event and works out each event's figures once (histories of thousands of events).
struct ShownEventCards {
  std::vector<EventCard> cards;
  SalesEventHeaderTotals totals;
};
ShownEventCards shownEventCards(const std::vector<SaleEvent>& displayed, const SalesEventQuery& query,
                                const std::vector<PackagingItem>& packagingItems, const std::vector<Recipe>& recipes);

// One column of the totals card, amounts in the US currency style.
struct TotalsColumn {
  std::string heading;     // "Revenue", "COGS", "Profit"
  std::string estimated;   // "Est: $1,234.50"
  std::string actual;      // "Act: -$12.00"
};
std::array<TotalsColumn, 3> totalsCard(const SalesEventHeaderTotals& totals);

// What the body shows.
enum class Body { NoEvents, NoMatches, Events };
Body body(std::size_t displayedCount, std::size_t shownCount);

// The shown list: the displayed events through the query, newest first.
std::vector<SaleEvent> shownEvents(const std::vector<SaleEvent>& displayed, const SalesEventQuery& query);

// The filters the list starts with: the initial search text trimmed, and the initial range.
SalesEventQuery initialQuery(const std::optional<std::string>& searchText,
                             const std::optional<SalesDateRange>& dateRange);

// The stored name with a blank before each capital that follows a lower-case letter.
std::string _labelForChannel(SaleChannel channel);
// The filter bar's label: a blank before every capital but the first.
std::string _channelLabel(SaleChannel channel);
// The channel drop-down: "All channels" (no channel) and the seven channels in order.
std::vector<std::pair<std::optional<SaleChannel>, std::string>> channelFilterChoices();

// "7/5/25": month/day/two-digit year without leading zeros.
std::string _fmtShort(const DateTime& date);
// "Any dates", or "7/1/25 → 7/31/25".
std::string dateRangeButtonText(const std::optional<SalesDateRange>& range);

// The dates the range picker offers: 1 January five years before `now`'s year to 1 January five
// years after, widened to hold the current range when one lies outside (a range from analytics).
struct PickerWindow {
  DateTime first;
  DateTime last;
};
PickerWindow dateRangePickerWindow(const DateTime& now, const std::optional<SalesDateRange>& current);

// Whether the list must take a fresh copy of new inputs: equal lengths and, for every event of b,
// the last event of a with its id has the same name, date (instant and zone kind) and discount.
bool _haveSameSaleEventSummaries(const std::vector<SaleEvent>& a, const std::vector<SaleEvent>& b);

// Replaces the first event with the same id, or appends; an event without an id changes nothing.
std::vector<SaleEvent> _upsertDisplayedSaleEvent(std::vector<SaleEvent> displayed, const SaleEvent& event);
// Removes every event with that id; an empty id changes nothing.
std::vector<SaleEvent> _removeDisplayedSaleEventById(std::vector<SaleEvent> displayed, const std::string& id);

// An event handed back by the editor, the details screen or the planner: its cost snapshot
// finalized, and the displayed list with it in place of the event with its id (or added).
struct ReturnedEvent {
  SaleEvent finalized;
  std::vector<SaleEvent> displayed;
};
ReturnedEvent takeReturnedEvent(std::vector<SaleEvent> displayed, const SaleEvent& event,
                                const std::vector<PackagingItem>& packagingItems,
                                const std::vector<CostCatalogItem>& pantryItems, const std::vector<Recipe>& recipes);

// Writes "📢 MySalesEventsScreen received delete for <id>" to the diagnostic console.
void logDeleteRequest(const std::string& id);
// "Are you sure you want to delete “Saturday market”?", or "… delete this event?" when the id is not
// displayed or its name is blank.
std::string deleteConfirmationText(const std::vector<SaleEvent>& displayed, const std::string& id);

}  // namespace crumbwise::sales_list
