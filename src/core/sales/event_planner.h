#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "records/sale_event.h"
#include "sales/planned_event.h"
#include "util/date_time.h"

// The event planner: the month calendar, the plans of a day, the plan dialog and the conversion
// of a plan into a sale event. Days are compared by the local calendar.
namespace crumbwise::event_planner {

inline constexpr const char* kTitle = "Event Planner";
inline constexpr std::array<const char*, 7> kWeekdayHeader = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline constexpr const char* kActionsTooltip = "Actions";
inline constexpr const char* kEditAction = "Edit";
inline constexpr const char* kConvertAction = "Convert to Sale Event…";
inline constexpr const char* kDeleteAction = "Delete";
inline constexpr const char* kCreatedNotice = "Sale event created.";

// Month grid. A month is named by the first day of it at midnight.
DateTime monthOf(const DateTime& day);
DateTime previousMonth(const DateTime& month);
DateTime nextMonth(const DateTime& month);
// "July 2025".
std::string _monthTitle(const DateTime& month);
// The Sunday on or before the first of the month.
DateTime _firstDayInGrid(const DateTime& month);
// 42 days from that Sunday, row by row, seven per row.
std::vector<DateTime> _daysForMonthGrid(const DateTime& month);
// Whether the day belongs to the shown month (neighbouring months' days are drawn faded).
bool isInMonth(const DateTime& day, const DateTime& month);
bool isSameDay(const DateTime& a, const DateTime& b);

// The plans on that day, in store order.
std::vector<PlannedEvent> _eventsOn(const std::vector<PlannedEvent>& plans, const DateTime& day);
bool _hasEvents(const std::vector<PlannedEvent>& plans, const DateTime& day);
// "No plans on 7/12. Tap + to add."
std::string noPlansText(const DateTime& day);

// The lines of a plan's card below its bold title.
struct PlanCard {
  std::string title;
  std::string timeLine;  // "All day", "Time: 09:05" or "Time: —"
  std::optional<std::string> locationLine;  // "Location: …", only when not empty
  std::optional<std::string> notesLine;     // only when not empty
};
PlanCard planCard(const PlannedEvent& plan);

// The plan dialog (`_PlannedEventDialog`).
class PlanDialog {
 public:
  // From `existing`, or for a new plan: empty texts, all-day, no time, on `presetDay`.
  PlanDialog(std::optional<PlannedEvent> existing, const DateTime& presetDay);

  // "New Planned Event" or "Edit Planned Event".
  std::string title() const;

  std::string titleText;
  std::string locationText;
  std::string notesText;
  bool allDay = true;
  std::optional<PlannedTime> time;

  const DateTime& day() const { return day_; }
  // "2025-07-05".
  std::string dateButtonText() const;
  // The dates offered: 1 January 2000 to 1 January 2100, widened to hold the day.
  DateTime datePickerFirst() const;
  DateTime datePickerLast() const;
  void _pickDate(const DateTime& picked);
  // "Pick time" or "09:05"; the button is shown only while all-day is off.
  std::string timeButtonText() const;
  // Where the time picker starts: the set time, else the current time of `now`.
  PlannedTime timePickerStart(const DateTime& now) const;
  void _pickTime(PlannedTime picked) { time = picked; }

  // The plan the dialog closes with; none while the trimmed title is empty (the dialog stays open).
  std::optional<PlannedEvent> _save() const;

 private:
  std::optional<PlannedEvent> existing_;
  DateTime day_;
};

// A new sale event for the plan: its title, its day at midnight (the time is not carried over),
// Farmers Market, its notes and location, and one empty product line. The editor opened with it
// prices every line anew.
SaleEvent _convertToSaleEvent(const PlannedEvent& plan);

}  // namespace crumbwise::event_planner
