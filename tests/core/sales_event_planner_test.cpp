/*
 * Checks the event planner's calendar and its plans: the six-week month grid, moving between
 * months, finding and describing the plans of a day, the dialog that creates or edits a plan, and
 * turning a plan into a sales event. Plans are matched to days by calendar date, whatever the time
 * of day. The dialog holds raw texts and choices and cleans them up on saving, so its tests set
 * fields first and then inspect the plan that _save() returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sales/event_planner.h"

namespace crumbwise {
namespace {

namespace planner = event_planner;

// Leaves the plan all-day with no time, location or notes; tests that need a timed plan must clear
// allDay themselves.
PlannedEvent plan(std::string id, DateTime date, std::string title = "Market") {
  PlannedEvent p;
  p.id = std::move(id);
  p.title = std::move(title);
  p.date = date;
  return p;
}

TEST(EventPlannerGridTest, SixWeeksFromTheSundayOnOrBeforeTheFirst) {
  struct Case {
    DateTime month;
    DateTime firstCell;
    DateTime lastCell;
  };
  // The last cell is 41 days after the first: 1 June plus 41 days is 12 July. For March 2025 the
  // grid steps back six days from Saturday to Sunday, 23 February.
  const std::vector<Case> cases = {
      // June 2025 starts on a Sunday.
      {DateTime::local(2025, 6, 1), DateTime::local(2025, 6, 1), DateTime::local(2025, 7, 12)},
      // March 2025 starts on a Saturday, and loses an hour on the 9th.
      {DateTime::local(2025, 3, 1), DateTime::local(2025, 2, 23), DateTime::local(2025, 4, 5)},
      // February 2026: four weeks of 28 days from Sunday the 1st, then two of March.
      {DateTime::local(2026, 2, 1), DateTime::local(2026, 2, 1), DateTime::local(2026, 3, 14)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(planner::_firstDayInGrid(c.month), c.firstCell) << c.month.toIso();
    const std::vector<DateTime> days = planner::_daysForMonthGrid(c.month);
    ASSERT_EQ(days.size(), 42u);
    EXPECT_EQ(days.back(), c.lastCell) << c.month.toIso();
    for (std::size_t i = 1; i < days.size(); ++i) {
      // Days must be stepped by the calendar, not by 24 hours. Where clocks go forward on 9 March,
      // 24 hours after that midnight is 01:00 on the 10th, and the hour check below would fail.
      EXPECT_EQ(days[i], days[i - 1].addCalendarDays(1)) << days[i].toIso();
      EXPECT_EQ(days[i].hour(), 0) << days[i].toIso();
    }
  }
  EXPECT_TRUE(planner::isInMonth(DateTime::local(2025, 3, 31, 23), DateTime::local(2025, 3, 1)));
  EXPECT_FALSE(planner::isInMonth(DateTime::local(2025, 2, 23), DateTime::local(2025, 3, 1)));
}

TEST(EventPlannerGridTest, MonthNavigationAndTitles) {
  EXPECT_EQ(planner::monthOf(DateTime::local(2025, 7, 12, 15)), DateTime::local(2025, 7, 1));
  EXPECT_EQ(planner::_monthTitle(DateTime::local(2025, 7, 1)), "July 2025");
  EXPECT_EQ(planner::nextMonth(DateTime::local(2025, 12, 1)), DateTime::local(2026, 1, 1));
  EXPECT_EQ(planner::previousMonth(DateTime::local(2025, 1, 1)), DateTime::local(2024, 12, 1));
  // The result is the first of the next month whatever the starting day, so 31 January does not
  // spill over into March.
  EXPECT_EQ(planner::nextMonth(DateTime::local(2025, 1, 31)), DateTime::local(2025, 2, 1));
}

TEST(EventPlannerDayTest, PlansOfADayAndTheirCards) {
  PlannedEvent morning = plan("m", DateTime::local(2025, 7, 12), "Morning market");
  morning.allDay = false;
  morning.time = PlannedTime{9, 5};
  morning.location = "Square";
  morning.notes = "Tent";
  // Neither all-day nor given a time, a state of its own: its card shows a dash where an all-day
  // plan says so. Its empty location gives no line at all, just like an absent one.
  PlannedEvent untimed = plan("u", DateTime::local(2025, 7, 12), "Delivery");
  untimed.allDay = false;
  untimed.location = "";
  const PlannedEvent other = plan("o", DateTime::local(2025, 7, 13));
  const std::vector<PlannedEvent> plans = {morning, untimed, other};

  // Asking at 18:00 still finds plans dated midnight, and they come back in the order of the list.
  const auto onDay = planner::_eventsOn(plans, DateTime::local(2025, 7, 12, 18));
  ASSERT_EQ(onDay.size(), 2u);
  EXPECT_EQ(onDay[0].id, "m");
  EXPECT_EQ(onDay[1].id, "u");
  EXPECT_TRUE(planner::_hasEvents(plans, DateTime::local(2025, 7, 13)));
  EXPECT_FALSE(planner::_hasEvents(plans, DateTime::local(2025, 7, 14)));
  EXPECT_EQ(planner::noPlansText(DateTime::local(2025, 7, 2)), "No plans on 7/2. Tap + to add.");

  const planner::PlanCard timed = planner::planCard(morning);
  EXPECT_EQ(timed.title, "Morning market");
  EXPECT_EQ(timed.timeLine, "Time: 09:05");
  EXPECT_EQ(timed.locationLine, "Location: Square");
  EXPECT_EQ(timed.notesLine, "Tent");
  const planner::PlanCard noTime = planner::planCard(untimed);
  EXPECT_EQ(noTime.timeLine, "Time: —");
  EXPECT_EQ(noTime.locationLine, std::nullopt);
  EXPECT_EQ(noTime.notesLine, std::nullopt);
  EXPECT_EQ(planner::planCard(other).timeLine, "All day");
}

TEST(EventPlannerDialogTest, ANewPlanNeedsATitleAndIsAllDayUntilATimeIsSet) {
  planner::PlanDialog dialog(std::nullopt, DateTime::local(2025, 7, 5, 14));
  EXPECT_EQ(dialog.title(), "New Planned Event");
  EXPECT_EQ(dialog.dateButtonText(), "2025-07-05");
  EXPECT_TRUE(dialog.allDay);
  EXPECT_EQ(dialog.timeButtonText(), "Pick time");
  // With no time picked yet, the picker starts at the moment passed in.
  EXPECT_EQ(dialog.timePickerStart(DateTime::local(2025, 7, 5, 16, 20)), (PlannedTime{16, 20}));
  EXPECT_EQ(dialog.datePickerFirst(), DateTime::local(2000, 1, 1));
  EXPECT_EQ(dialog.datePickerLast(), DateTime::local(2100, 1, 1));

  dialog.titleText = "   ";
  // A title of spaces only is refused, and no plan is returned.
  EXPECT_EQ(dialog._save(), std::nullopt);

  dialog.titleText = "  Harvest fair ";
  dialog.locationText = "  ";
  dialog.notesText = " Bring cash ";
  // The hour of the picked day is dropped; the saved date is midnight.
  dialog._pickDate(DateTime::local(2025, 7, 14, 11));
  dialog._pickTime({10, 30});
  EXPECT_EQ(dialog.timeButtonText(), "10:30");
  // All-day plans drop the picked time.
  std::optional<PlannedEvent> saved = dialog._save();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->id.size(), 36u);
  EXPECT_EQ(saved->title, "Harvest fair");
  EXPECT_EQ(saved->date, DateTime::local(2025, 7, 14));
  EXPECT_EQ(saved->time, std::nullopt);
  EXPECT_TRUE(saved->allDay);
  EXPECT_EQ(saved->location, std::nullopt);
  EXPECT_EQ(saved->notes, "Bring cash");

  dialog.allDay = false;
  // The dialog still holds the picked time after the all-day save left it out, so clearing allDay
  // brings 10:30 back without picking again.
  EXPECT_EQ(dialog._save()->time, (PlannedTime{10, 30}));
}

TEST(EventPlannerDialogTest, EditingKeepsTheIdAndClearsWhatWasEmptied) {
  PlannedEvent existing = plan("p1", DateTime::local(2025, 7, 14), "Fair");
  existing.allDay = false;
  existing.time = PlannedTime{10, 30};
  existing.location = "Park";
  // The second argument is only a starting day for new plans; an existing plan keeps its own date,
  // as the button text shows.
  planner::PlanDialog dialog(existing, DateTime::local(2025, 1, 1));
  EXPECT_EQ(dialog.title(), "Edit Planned Event");
  EXPECT_EQ(dialog.dateButtonText(), "2025-07-14");
  EXPECT_EQ(dialog.locationText, "Park");
  EXPECT_EQ(dialog.timeButtonText(), "10:30");

  // An emptied field has to clear the stored value. Falling back to the existing plan here would
  // bring Park back.
  dialog.locationText = "";
  dialog.allDay = true;
  const PlannedEvent saved = dialog._save().value();
  EXPECT_EQ(saved.id, "p1");
  EXPECT_EQ(saved.location, std::nullopt);
  EXPECT_EQ(saved.time, std::nullopt);
  EXPECT_TRUE(saved.allDay);
}

TEST(EventPlannerConvertTest, APlanBecomesAFarmersMarketEventAtMidnightWithOneEmptyLine) {
  PlannedEvent p = plan("p1", DateTime::local(2025, 7, 14), "  Harvest fair ");
  p.allDay = false;
  // The sales event does not take over this time: its date below is midnight, not 10:30.
  p.time = PlannedTime{10, 30};
  p.location = " Park ";
  p.notes = "  ";
  const SaleEvent event = planner::_convertToSaleEvent(p);
  EXPECT_EQ(event.id.size(), 36u);
  // The event gets an id of its own, so plan and event remain separate records.
  EXPECT_NE(event.id, p.id);
  EXPECT_EQ(event.name, "Harvest fair");
  EXPECT_EQ(event.eventDate, DateTime::local(2025, 7, 14));
  EXPECT_EQ(event.channel, SaleChannel::FarmersMarket);
  EXPECT_EQ(event.locationName, "Park");
  EXPECT_EQ(event.notes, std::nullopt);
  EXPECT_EQ(event.sellerName, std::nullopt);
  EXPECT_EQ(event.discountPercentage, 0.0);
  EXPECT_EQ(event.miscFees, std::nullopt);
  ASSERT_EQ(event.productsPrepared.size(), 1u);
  const SaleProduct& line = event.productsPrepared[0];
  EXPECT_EQ(line.recipeId, "");
  EXPECT_EQ(line.quantity, 0.0);
  EXPECT_EQ(line.itemsPerPackage, 1);
  // The cost is absent rather than 0, as nothing has been priced yet.
  EXPECT_EQ(line.cogsForPrepared, std::nullopt);
}

}  // namespace
}  // namespace crumbwise
