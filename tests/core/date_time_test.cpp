/*
 * Checks DateTime from the outside: reading and writing ISO text, display patterns, calendar steps
 * across clock changes, and turning local fields into an instant. Expected values are fixed
 * strings and numbers, so the local ones hold only in the New York zone set for the process. The
 * last test instead switches TZ from zone to zone, takes the C library's mktime as its reference,
 * and has to put the zone back for whatever runs next.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "storage_test_support.h"
#include "util/date_time.h"

using namespace crumbwise;

// The test binary runs with TZ=America/New_York.

TEST(DateTimeIso, WritesMillisecondsAndMicrosecondsOnlyWhenSet) {
  EXPECT_EQ(DateTime::local(2024, 6, 5, 9, 30).toIso(), "2024-06-05T09:30:00.000");
  EXPECT_EQ(DateTime::local(2024, 6, 5, 9, 30, 1, 7).toIso(), "2024-06-05T09:30:01.007");
  // The last three digits appear only for a non-zero microsecond part: 7 ms and 42 µs give
  // .007042, while 7 ms alone gives .007.
  EXPECT_EQ(DateTime::local(2024, 6, 5, 9, 30, 1, 7, 42).toIso(), "2024-06-05T09:30:01.007042");
  EXPECT_EQ(DateTime::utc(2024, 1, 2, 3, 4, 5, 6).toIso(), "2024-01-02T03:04:05.006Z");
  // One millisecond before the epoch is -1000 microseconds, so the split into second and fraction
  // has to round down, not towards zero, to reach 59.999.
  EXPECT_EQ(DateTime::utc(1969, 12, 31, 23, 59, 59, 999).toIso(), "1969-12-31T23:59:59.999Z");
}

TEST(DateTimeIso, ReadsTheCommonForms) {
  // Text with an offset comes back as UTC: 09:30 at -0500 is 14:30Z. Text without a zone stays
  // local.
  const struct {
    const char* text;
    const char* written;
    bool utc;
  } cases[] = {
      {"2024-06-05T09:30:00.000", "2024-06-05T09:30:00.000", false},
      {"2024-06-05", "2024-06-05T00:00:00.000", false},
      {"2024-06-05T09:30:00.000Z", "2024-06-05T09:30:00.000Z", true},
      {"2024-06-05T09:30:00+02:00", "2024-06-05T07:30:00.000Z", true},
      {"2024-06-05T09:30:00-0500", "2024-06-05T14:30:00.000Z", true},
      {"2024-06-05T09:30:00.123456", "2024-06-05T09:30:00.123456", false},
      {"2024-06-05 09:30", "2024-06-05T09:30:00.000", false},
      {"20240605T093000", "2024-06-05T09:30:00.000", false},
  };
  for (const auto& c : cases) {
    auto d = DateTime::parseIso(c.text);
    ASSERT_TRUE(d.has_value()) << c.text;
    EXPECT_EQ(d->toIso(), c.written) << c.text;
    EXPECT_EQ(d->isUtc(), c.utc) << c.text;
  }
}

TEST(DateTimeIso, RefusesNonDates) {
  for (const char* text : {"", "June 5", "2024-13-01", "2024-06-05T", "2024-06-05T25:00", "2024-06-05Tnoon",
                           "2024-06-05T09:30:00.", "2024-06-05T09:30:00Zjunk"}) {
    EXPECT_FALSE(DateTime::parseIso(text).has_value()) << text;
  }
}

TEST(DateTimeFormat, UsEnglishPatterns) {
  DateTime d = DateTime::local(2025, 7, 12, 15, 45);
  EXPECT_EQ(d.format("yMMMd"), "Jul 12, 2025");
  EXPECT_EQ(d.format("jm"), "3:45 PM");
  EXPECT_EQ(d.format("yMMMM"), "July 2025");
  EXPECT_EQ(d.format("MMMd"), "Jul 12");
  EXPECT_EQ(d.format("yyyy-MM-dd HH:mm"), "2025-07-12 15:45");
  EXPECT_EQ(DateTime::local(2025, 1, 6, 0, 5).format("jm"), "12:05 AM");
  EXPECT_EQ(DateTime::local(2025, 1, 6).format("MMMd"), "Jan 6");
}

TEST(DateTimeCalendar, DaysAcrossDaylightSavingKeepWallClock) {
  // 2024-03-10 is the spring-forward day in New York.
  DateTime d = DateTime::local(2024, 3, 9, 12, 0);
  DateTime next = d.addCalendarDays(1);
  EXPECT_EQ(next.toIso(), "2024-03-10T12:00:00.000");
  // Noon is 17:00 UTC on the 9th but 16:00 UTC on the 10th, so this calendar day is 23 hours long;
  // adding 24 hours would land on 13:00.
  EXPECT_EQ(next.micros() - d.micros(), 23LL * 3600 * 1000000);
  // Only 17 hours have passed since midnight at this point; taking off the 18 hours shown would
  // end at 23:00 on the 9th.
  EXPECT_EQ(DateTime::local(2024, 3, 10, 18, 0).startOfDay().toIso(), "2024-03-10T00:00:00.000");
  EXPECT_EQ(DateTime::local(2024, 6, 5).weekday(), 3);  // a Wednesday
}

TEST(DateTimeCalendar, FieldsAtOnceMatchTheSingleAccessorsInTheirOwnZone) {
  // 01:30 UTC on a Monday is still Sunday evening in New York.
  for (const DateTime& d : {DateTime::utc(2025, 1, 13, 1, 30, 15), DateTime::utc(2025, 1, 13, 1, 30, 15).toLocal()}) {
    const DateTime::Fields f = d.fields();
    EXPECT_EQ(f.year, d.year());
    EXPECT_EQ(f.month, d.month());
    EXPECT_EQ(f.day, d.day());
    EXPECT_EQ(f.hour, d.hour());
    EXPECT_EQ(f.minute, d.minute());
    EXPECT_EQ(f.second, d.second());
    EXPECT_EQ(f.weekday, d.weekday());
  }
  EXPECT_EQ(DateTime::utc(2025, 1, 13, 1, 30).fields().weekday, 1);
  // Weekdays count from Monday as 1 to Sunday as 7.
  EXPECT_EQ(DateTime::utc(2025, 1, 13, 1, 30).toLocal().fields().weekday, 7);
}

// Local fields become an instant without mktime where the offset is steady; the result must be
// mktime's everywhere, also on the days the clock jumps (repeated, skipped and whole skipped days,
// half-hour shifts) and for fields out of range (24:00).
TEST(DateTimeCalendar, LocalFieldsGiveMktimesInstantInEveryZone) {
  for (const char* zone : {"America/New_York", "Europe/London", "Australia/Lord_Howe", "America/Santiago",
                           "Pacific/Apia", "Asia/Kolkata", "UTC"}) {
    SCOPED_TRACE(zone);
    testing_support::ScopedEnv tz("TZ", zone);
    tzset();
    int checked = 0;
    for (int year : {2011, 2024}) {
      for (int dayOfYear = 1; dayOfYear <= 366; ++dayOfYear) {
        for (int hour : {0, 1, 2, 3, 12, 23, 24}) {
          for (int minute : {0, 30, 59}) {
            std::tm tm{};
            tm.tm_year = year - 1900;
            tm.tm_mday = dayOfYear;  // normalised into month and day
            tm.tm_hour = hour;
            tm.tm_min = minute;
            // A negative flag leaves it to mktime to work out whether daylight saving applies.
            tm.tm_isdst = -1;
            std::tm fields = tm;
            // The hour is cleared so that 24:00 cannot move the date on; DateTime::local gets the
            // plain day together with the raw hour. Day 60 becomes February 29 in 2024 but March 1
            // in 2011, and day 366 of 2011 becomes January 1, 2012.
            fields.tm_hour = 0;
            timegm(&fields);  // the calendar day, for DateTime::local
            const std::time_t expected = mktime(&tm);
            const DateTime d = DateTime::local(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, hour, minute);
            ASSERT_EQ(d.micros(), static_cast<std::int64_t>(expected) * 1000000)
                << year << " day " << dayOfYear << " " << hour << ":" << minute;
            ++checked;
          }
        }
      }
    }
    EXPECT_EQ(checked, 2 * 366 * 7 * 3);
  }
  tzset();  // back to the pinned zone
}
