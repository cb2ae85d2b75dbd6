/*
 * Supplies the logic behind a month calendar of planned events: grid dates, the plans of a day,
 * card texts, the edit dialog's state and the step from plan to sale event. Moments are turned
 * into local time before their day or month is read, so a plan falls on the day the user's
 * calendar shows. The dialog holds raw text while it is edited and trims it only on saving.
 * Storing a saved plan or a converted event is left to the caller.
 */
#include "sales/event_planner.h"

#include "util/format.h"
#include "util/uuid.h"

namespace crumbwise::event_planner {
namespace {

// Text of nothing but spaces becomes absent, so the cards and the sale event don't carry blank
// notes or locations.
std::optional<std::string> trimmedOrAbsent(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::string t = trim(*text);
  if (t.empty()) return std::nullopt;
  return t;
}

DateTime localDay(const DateTime& moment) { return moment.toLocal().startOfDay(); }

}  // namespace

DateTime monthOf(const DateTime& day) {
  const DateTime local = day.toLocal();
  return DateTime::local(local.year(), local.month(), 1);
}

// Going through monthOf first lets any day of the month be passed in, and working from day 1
// avoids dates such as 31 February. January 2025 steps to December 2024.
DateTime previousMonth(const DateTime& month) {
  const DateTime m = monthOf(month);
  return m.month() == 1 ? DateTime::local(m.year() - 1, 12, 1) : DateTime::local(m.year(), m.month() - 1, 1);
}

DateTime nextMonth(const DateTime& month) {
  const DateTime m = monthOf(month);
  return m.month() == 12 ? DateTime::local(m.year() + 1, 1, 1) : DateTime::local(m.year(), m.month() + 1, 1);
}

std::string _monthTitle(const DateTime& month) { return month.toLocal().format("yMMMM"); }

DateTime _firstDayInGrid(const DateTime& month) {
  const DateTime first = monthOf(month);
  // The remainder makes a Sunday step back 0 days instead of 7. 1 July 2025 is a Tuesday, so the
  // grid goes back 2 days to 29 June; 1 June 2025 is a Sunday and starts its own grid.
  return first.addCalendarDays(-(first.weekday() % 7));
}

std::vector<DateTime> _daysForMonthGrid(const DateTime& month) {
  const DateTime start = _firstDayInGrid(month);
  std::vector<DateTime> days;
  // Six full weeks fit any month: 31 days starting on a Saturday need 6 + 31 = 37 cells, more than
  // five rows hold. A fixed count also keeps the grid the same height.
  days.reserve(42);
  // Counted by the calendar, so a daylight-saving change inside the grid keeps every day at midnight.
  for (int i = 0; i < 42; ++i) days.push_back(start.addCalendarDays(i));
  return days;
}

// Compares calendar fields, not elapsed time: 23:30 and 00:15 the next morning are different days
// though only 45 minutes apart.
bool isSameDay(const DateTime& a, const DateTime& b) {
  const DateTime x = a.toLocal();
  const DateTime y = b.toLocal();
  return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

bool isInMonth(const DateTime& day, const DateTime& month) {
  const DateTime d = day.toLocal();
  const DateTime m = monthOf(month);
  return d.year() == m.year() && d.month() == m.month();
}

std::vector<PlannedEvent> _eventsOn(const std::vector<PlannedEvent>& plans, const DateTime& day) {
  std::vector<PlannedEvent> out;
  for (const PlannedEvent& plan : plans) {
    if (isSameDay(plan.date, day)) out.push_back(plan);
  }
  return out;
}

// Stops at the first match and copies no plans, which suits a check made for each cell of the grid
// better than _eventsOn.
bool _hasEvents(const std::vector<PlannedEvent>& plans, const DateTime& day) {
  for (const PlannedEvent& plan : plans) {
    if (isSameDay(plan.date, day)) return true;
  }
  return false;
}

std::string noPlansText(const DateTime& day) {
  const DateTime d = day.toLocal();
  return "No plans on " + std::to_string(d.month()) + "/" + std::to_string(d.day()) + ". Tap + to add.";
}

PlanCard planCard(const PlannedEvent& plan) {
  PlanCard card;
  card.title = plan.title;
  // All-day is tested first, so a time that is still set on such a plan is not shown.
  if (plan.allDay) {
    card.timeLine = "All day";
  } else {
    card.timeLine = "Time: " + (plan.time ? plan.time->text() : std::string("—"));
  }
  if (plan.location && !plan.location->empty()) card.locationLine = "Location: " + *plan.location;
  if (plan.notes && !plan.notes->empty()) card.notesLine = *plan.notes;
  return card;
}

// The preset day counts only for a new plan; an existing plan's date replaces it below. The body
// reads the member existing_, because the parameter has already been moved from.
PlanDialog::PlanDialog(std::optional<PlannedEvent> existing, const DateTime& presetDay)
    : existing_(std::move(existing)), day_(localDay(presetDay)) {
  if (existing_) {
    titleText = existing_->title;
    locationText = existing_->location.value_or("");
    notesText = existing_->notes.value_or("");
    allDay = existing_->allDay;
    time = existing_->time;
    day_ = existing_->date;
  }
}

std::string PlanDialog::title() const { return existing_ ? "Edit Planned Event" : "New Planned Event"; }

std::string PlanDialog::dateButtonText() const { return day_.format("yyyy-MM-dd"); }

DateTime PlanDialog::datePickerFirst() const {
  const DateTime first = DateTime::local(2000, 1, 1);
  // Widening keeps the current day inside the offered range: a plan dated in 1995 starts the range
  // at its own day, not in 2000.
  return day_.isBefore(first) ? localDay(day_) : first;
}

DateTime PlanDialog::datePickerLast() const {
  const DateTime last = DateTime::local(2100, 1, 1);
  return day_.isAfter(last) ? localDay(day_) : last;
}

void PlanDialog::_pickDate(const DateTime& picked) { day_ = localDay(picked); }

std::string PlanDialog::timeButtonText() const { return time ? time->text() : "Pick time"; }

PlannedTime PlanDialog::timePickerStart(const DateTime& now) const {
  if (time) return *time;
  const DateTime local = now.toLocal();
  return PlannedTime{local.hour(), local.minute()};
}

// Leaves the dialog unchanged, so it can be called again after a refusal. An edited plan keeps its
// id, while a new one gets a fresh id on each successful call.
std::optional<PlannedEvent> PlanDialog::_save() const {
  const std::string trimmedTitle = trim(titleText);
  if (trimmedTitle.empty()) return std::nullopt;
  PlannedEvent plan;
  plan.id = existing_ ? existing_->id : newUuid();
  plan.title = trimmedTitle;
  plan.date = day_;
  // The time is dropped from the saved plan only. The dialog keeps it, so switching all-day off
  // again brings it back.
  plan.time = allDay ? std::nullopt : time;
  plan.allDay = allDay;
  plan.location = trimmedOrAbsent(locationText);
  plan.notes = trimmedOrAbsent(notesText);
  return plan;
}

SaleEvent _convertToSaleEvent(const PlannedEvent& plan) {
  // No id is passed, so the event gets its own new one and is not tied to the plan's id. The title
  // is trimmed again because a plan need not have come through _save.
  SaleEvent event = SaleEvent::create(trim(plan.title), localDay(plan.date), SaleChannel::FarmersMarket,
                                      {SaleProduct::empty()});
  event.notes = trimmedOrAbsent(plan.notes);
  event.locationName = trimmedOrAbsent(plan.location);
  return event;
}

}  // namespace crumbwise::event_planner
