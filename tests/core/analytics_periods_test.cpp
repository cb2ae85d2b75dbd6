#include "analytics/profit_periods.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "storage_test_support.h"

namespace crumbwise {
namespace {

TEST(ProfitPeriodsTest, PeriodKeysPerTimeframe) {
  struct Case {
    DateTime date;
    ProfitView view;
    const char* key;
  };
  const Case cases[] = {
      {DateTime::local(2025, 1, 12, 18, 30), ProfitView::weekly, "2025-01-06"},  // Sunday closes the week
      {DateTime::local(2025, 1, 13, 0, 0), ProfitView::weekly, "2025-01-13"},    // Monday opens the next
      {DateTime::local(2025, 1, 1, 9), ProfitView::weekly, "2024-12-30"},        // week across the new year
      {DateTime::local(2024, 3, 1), ProfitView::weekly, "2024-02-26"},           // and across a leap day
      {DateTime::local(2024, 12, 31, 23, 59), ProfitView::monthly, "2024-12"},
      {DateTime::local(2025, 3, 5), ProfitView::monthly, "2025-03"},
      {DateTime::local(2025, 3, 5), ProfitView::yearly, "2025"},
      // A UTC date is grouped by its own calendar day, as written.
      {DateTime::utc(2025, 1, 13, 1, 30), ProfitView::weekly, "2025-01-13"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProfitPeriods::_formatDate(c.date, c.view), c.key) << c.date.toIso();
  }
}

TEST(ProfitPeriodsTest, StartOfWeekIsMondayMidnightLocal) {
  EXPECT_EQ(ProfitPeriods::_startOfWeek(DateTime::local(2025, 1, 12, 18, 30)).toIso(), "2025-01-06T00:00:00.000");
  EXPECT_EQ(ProfitPeriods::_startOfWeek(DateTime::local(2025, 1, 13, 7)).toIso(), "2025-01-13T00:00:00.000");
  // The Sunday of a spring-forward in New York still maps to its own week's Monday at 00:00.
  EXPECT_EQ(ProfitPeriods::_startOfWeek(DateTime::local(2025, 3, 9, 12)).toIso(), "2025-03-03T00:00:00.000");
  EXPECT_EQ(ProfitPeriods::_startOfWeek(DateTime::local(2025, 11, 2, 12)).toIso(), "2025-10-27T00:00:00.000");
}

TEST(ProfitPeriodsTest, KeysSortChronologically) {
  EXPECT_EQ(ProfitPeriods::chronological({"2025-01", "2024-12", "2024-02"}, ProfitView::monthly),
            (std::vector<std::string>{"2024-02", "2024-12", "2025-01"}));
  EXPECT_EQ(ProfitPeriods::chronological({"2025", "2023", "2024"}, ProfitView::yearly),
            (std::vector<std::string>{"2023", "2024", "2025"}));
  EXPECT_EQ(ProfitPeriods::chronological({"2025-01-13", "2024-12-30", "2025-01-06"}, ProfitView::weekly),
            (std::vector<std::string>{"2024-12-30", "2025-01-06", "2025-01-13"}));
  EXPECT_EQ(ProfitPeriods::_keyToStartDate("2025-03", ProfitView::monthly).toIso(), "2025-03-01T00:00:00.000");
  EXPECT_EQ(ProfitPeriods::_keyToStartDate("2025", ProfitView::yearly).toIso(), "2025-01-01T00:00:00.000");
  EXPECT_EQ(ProfitPeriods::_keyToStartDate("2025-03-10", ProfitView::weekly).toIso(), "2025-03-10T00:00:00.000");
  // Years before 1000 keep four digits and still order by time, not by text.
  EXPECT_EQ(ProfitPeriods::chronological({"2025", "0999"}, ProfitView::yearly),
            (std::vector<std::string>{"0999", "2025"}));
}

TEST(ProfitPeriodsTest, AnchorPeriodPerTimeframe) {
  struct Case {
    ProfitView view;
    DateTime anchor;
    const char* start;
    const char* end;
  };
  const Case cases[] = {
      {ProfitView::weekly, DateTime::local(2025, 1, 15, 14), "2025-01-13T00:00:00.000", "2025-01-20T00:00:00.000"},
      {ProfitView::monthly, DateTime::local(2025, 1, 31, 23, 59), "2025-01-01T00:00:00.000",
       "2025-02-01T00:00:00.000"},
      {ProfitView::monthly, DateTime::local(2025, 12, 10), "2025-12-01T00:00:00.000", "2026-01-01T00:00:00.000"},
      {ProfitView::yearly, DateTime::local(2025, 7, 4), "2025-01-01T00:00:00.000", "2026-01-01T00:00:00.000"},
      // Spring-forward week: the period ends at the next Monday's midnight, not an hour off.
      {ProfitView::weekly, DateTime::local(2025, 3, 9, 12), "2025-03-03T00:00:00.000", "2025-03-10T00:00:00.000"},
      {ProfitView::weekly, DateTime::local(2025, 11, 1), "2025-10-27T00:00:00.000", "2025-11-03T00:00:00.000"},
  };
  for (const Case& c : cases) {
    const ProfitRange range = ProfitPeriods::anchorRange(c.view, c.anchor);
    EXPECT_EQ(range.start.toIso(), c.start) << c.anchor.toIso();
    EXPECT_EQ(range.end.toIso(), c.end) << c.anchor.toIso();
  }
}

// Where daylight saving starts at midnight on a Saturday night, seven times 24 hours from Monday
// would end the week at 01:00 and let the next Monday's first hour in.
TEST(ProfitPeriodsTest, WeekEndsAtMidnightWhereTheClockSkipsMidnight) {
  std::string start, end, key;
  {
    testing_support::ScopedEnv zone("TZ", "America/Santiago");
    tzset();
    const ProfitRange week = ProfitPeriods::anchorRange(ProfitView::weekly, DateTime::local(2025, 9, 3, 12));
    start = week.start.toIso();
    end = week.end.toIso();
    key = ProfitPeriods::_formatDate(DateTime::local(2025, 9, 8, 0, 30), ProfitView::weekly);
  }
  tzset();  // back to the pinned zone for the other tests
  EXPECT_EQ(start, "2025-09-01T00:00:00.000");
  EXPECT_EQ(end, "2025-09-08T00:00:00.000");
  EXPECT_EQ(key, "2025-09-08");
}

}  // namespace
}  // namespace crumbwise
