#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crumbwise {

// An instant in microseconds since the Unix epoch plus whether it is shown in UTC or local time.
// Local calendar fields come from the C library's local time zone (TZ).
class DateTime {
 public:
  DateTime() = default;

  static DateTime fromMicros(std::int64_t microsSinceEpoch, bool utc = false);
  static DateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0, int microsecond = 0);
  static DateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0, int microsecond = 0);
  static DateTime now();

  // ISO-8601: "2024-06-05T09:30:00.000", a date alone (local midnight), fractions of up to
  // microseconds, "Z" or a numeric offset (+02:00, -0500) giving a UTC date-time.
  static std::optional<DateTime> parseIso(std::string_view text);

  // "2024-06-05T09:30:00.000", microseconds appended only when not zero, "Z" when UTC.
  std::string toIso() const;

  std::int64_t micros() const { return micros_; }
  bool isUtc() const { return utc_; }
  DateTime toLocal() const { return fromMicros(micros_, false); }
  DateTime toUtc() const { return fromMicros(micros_, true); }

  // Calendar fields in this date-time's own zone (UTC or local).
  int year() const;
  int month() const;   // 1..12
  int day() const;     // 1..31
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  int microsecond() const;
  int weekday() const;  // 1 = Monday .. 7 = Sunday

  // The calendar fields above from one time-zone conversion, for loops over many dates.
  struct Fields {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int weekday = 4;  // 1 = Monday .. 7 = Sunday
  };
  Fields fields() const;

  DateTime addMicros(std::int64_t delta) const { return fromMicros(micros_ + delta, utc_); }
  // Calendar arithmetic in the date-time's own zone: same wall-clock time, `days` later.
  DateTime addCalendarDays(int days) const;
  // Midnight of the same calendar day, same zone.
  DateTime startOfDay() const;

  // Display patterns, US English: "yMMMd" (Jul 12, 2025), "jm" (3:45 PM), "yMMMM" (January 2025),
  // "MMMd" (Jan 6), "yyyy-MM-dd HH:mm", "yMd" (7/12/2025), "yyyy-MM-dd".
  std::string format(std::string_view pattern) const;

  bool isBefore(const DateTime& o) const { return micros_ < o.micros_; }
  bool isAfter(const DateTime& o) const { return micros_ > o.micros_; }
  bool isAtSameMomentAs(const DateTime& o) const { return micros_ == o.micros_; }
  // Same instant and same zone flag.
  bool operator==(const DateTime& o) const { return micros_ == o.micros_ && utc_ == o.utc_; }

 private:
  std::int64_t micros_ = 0;
  bool utc_ = false;
};

}  // namespace crumbwise
