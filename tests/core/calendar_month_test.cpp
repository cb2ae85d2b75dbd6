/*
 * Table-driven checks of the calendar's date arithmetic, from single days up to the range a user
 * picks. Days are written as ISO text, turned into Day values by parseDay and back by isoOf, so
 * most expectations read as plain dates. The month grid and the weekday function are checked
 * against each other, and the range tests work on the text form directly. The tests share no
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar_month.h"

namespace crumbwise::calendar {
namespace {

TEST(CalendarMonth, DaysParseAndMoveAcrossMonthsYearsAndLeapDays) {
  struct Case {
    const char* from;
    int days;
    const char* to;
  };
  // Each start date must be valid, since the parsed result is dereferenced unchecked. The last two
  // rows cover the century rule: 2000 divides by 400 and has a 29 February, while 1900 does not
  // and has none.
  for (const Case& c : std::vector<Case>{{"2025-03-08", 1, "2025-03-09"},
                                         {"2025-03-31", 1, "2025-04-01"},
                                         {"2025-12-29", 7, "2026-01-05"},
                                         {"2024-02-28", 1, "2024-02-29"},
                                         {"2023-02-28", 1, "2023-03-01"},
                                         {"2025-01-03", -7, "2024-12-27"},
                                         {"2025-03-09", -1, "2025-03-08"},  // the US clock change
                                         {"2000-03-01", -1, "2000-02-29"},
                                         {"1900-03-01", -1, "1900-02-28"}}) {
    EXPECT_EQ(isoOf(addDays(*parseDay(c.from), c.days)), c.to) << c.from << " " << c.days;
  }
  // Covers well-formed dates that do not exist, such as 29 February 2025, as well as missing zero
  // padding, a two-digit year, empty text and a stray letter.
  for (const char* bad : {"2025-02-29", "2025-13-01", "2025-00-10", "2025-1-01", "25-01-01", "", "2025-01-0x"}) {
    EXPECT_FALSE(parseDay(bad).has_value()) << bad;
  }
}

TEST(CalendarMonth, MonthMovesAndTitles) {
  EXPECT_EQ(addMonths(2025, 1, -1), (Day{2024, 12, 1}));
  EXPECT_EQ(addMonths(2025, 12, 1), (Day{2026, 1, 1}));
  // Going back 27 months is two years and three months: March 2025 to March 2023, then to December
  // 2022.
  EXPECT_EQ(addMonths(2025, 3, -27), (Day{2022, 12, 1}));
  EXPECT_EQ(addMonths(2025, 3, 0), (Day{2025, 3, 1}));
  EXPECT_EQ(monthTitle(2025, 3), "March 2025");
  EXPECT_EQ(monthTitle(2026, 12), "December 2026");
}

TEST(CalendarMonth, GridStartsOnTheSundayOnOrBeforeTheFirst) {
  struct Case {
    int year, month;
    const char* first;
    const char* last;
    int inMonth;
  };
  for (const Case& c : std::vector<Case>{{2025, 3, "2025-02-23", "2025-04-05", 31},   // starts on a Saturday
                                         {2026, 2, "2026-02-01", "2026-03-14", 28},   // starts on a Sunday
                                         {2024, 2, "2024-01-28", "2024-03-09", 29}}) {
    const std::vector<Cell> cells = monthGrid(c.year, c.month);
    // Six weeks of seven days, whatever the month needs: February 2026 fills exactly four, and the
    // rest is March. The assertion stops the test before front() and back() could touch an empty
    // vector.
    ASSERT_EQ(cells.size(), 42u);
    EXPECT_EQ(isoOf(cells.front().day), c.first);
    EXPECT_EQ(isoOf(cells.back().day), c.last);
    EXPECT_EQ(weekdayOf(cells.front().day), 0);
    int inMonth = 0;
    for (const Cell& cell : cells) inMonth += cell.inMonth;
    EXPECT_EQ(inMonth, c.inMonth);
  }
  // Weekdays count from Sunday as 0, so Thursday is 4. The second date lies before 1970, where the
  // day count is negative.
  EXPECT_EQ(weekdayOf(Day{1970, 1, 1}), 4);
  EXPECT_EQ(weekdayOf(Day{1969, 12, 28}), 0);
}

TEST(CalendarMonth, RangeClicksAndClamping) {
  struct Case {
    Range before;
    const char* clicked;
    Range after;
  };
  // The first click sets the start and the second closes the range, swapping the ends if it is
  // earlier. Clicking the same day gives a one-day range, and a click on a closed range starts a
  // new one.
  for (const Case& c : std::vector<Case>{{{"", ""}, "2025-03-08", {"2025-03-08", ""}},
                                         {{"2025-03-08", ""}, "2025-03-15", {"2025-03-08", "2025-03-15"}},
                                         {{"2025-03-15", ""}, "2025-03-08", {"2025-03-08", "2025-03-15"}},
                                         {{"2025-03-08", ""}, "2025-03-08", {"2025-03-08", "2025-03-08"}},
                                         {{"2025-03-08", "2025-03-15"}, "2025-04-01", {"2025-04-01", ""}}}) {
    EXPECT_EQ(rangeAfterClick(c.before, c.clicked), c.after) << c.clicked;
  }
  EXPECT_EQ(clampDay("1999-05-01", "2000-01-01", "2100-01-01"), "2000-01-01");
  EXPECT_EQ(clampDay("2101-05-01", "2000-01-01", "2100-01-01"), "2100-01-01");
  EXPECT_EQ(clampDay("2025-05-01", "2000-01-01", "2100-01-01"), "2025-05-01");
}

}  // namespace
}  // namespace crumbwise::calendar
