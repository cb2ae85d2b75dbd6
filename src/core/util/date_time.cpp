/*
 * Converts between a count of microseconds since the Unix epoch and calendar fields, in UTC or
 * local time, and reads and prints dates as text. Fields become an instant through build and
 * secondsFromFields, and an instant becomes fields again through fieldsOf. A DateTime stores just
 * the count and a zone flag, so each calendar accessor repeats that conversion. Calendar
 * arithmetic takes the fields apart, changes them and rebuilds, leaving the carrying of
 * out-of-range days to the C library.
 */
#include "util/date_time.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace crumbwise {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1000000;

// Rounds down, where plain division rounds toward zero, so that instants before 1970 fall in the
// right second: for -1 and 1000000, q is 0 with remainder -1 and the signs differ, giving -1. b
// must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Seconds east of UTC in force at that instant, daylight saving included: 7200 for UTC+2.
long offsetAt(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_gmtoff;
}

// mktime's answer for local fields, found without mktime where that is safe. mktime looks at the
// time zone again on every call (a file-system check when TZ is not set), which dominates reading
// thousands of stored dates. Where the offset from UTC is the same for two days either side, the
// fields name exactly one instant; it is found with localtime_r, which uses the zone already
// loaded. Near a change of offset (a repeated or skipped hour) mktime decides, as before.
std::time_t localTimeFromFields(std::tm tm) {
  std::tm asUtc = tm;
  // The local fields are read as if they were UTC, so the guess misses the true instant by the
  // zone's offset, a matter of hours that the two-day checks below comfortably cover.
  const std::time_t guess = timegm(&asUtc);  // also normalises the fields, as mktime would
  const long offset = offsetAt(guess);
  // At UTC+2, 09:30 local gives a guess of 09:30 UTC; taking off 7200 seconds gives 07:30 UTC,
  // which reads back as 09:30 local.
  const std::time_t t = guess - offset;
  std::tm local{};
  localtime_r(&t, &local);
  constexpr std::time_t kDay = 86400;
  // Compared with asUtc, not tm, because asUtc holds the normalised fields: a day 33 in tm would
  // never match what localtime_r returns.
  const bool unique = local.tm_gmtoff == offset && local.tm_year == asUtc.tm_year && local.tm_mon == asUtc.tm_mon &&
                      local.tm_mday == asUtc.tm_mday && local.tm_hour == asUtc.tm_hour &&
                      local.tm_min == asUtc.tm_min && local.tm_sec == asUtc.tm_sec &&
                      offsetAt(t - 2 * kDay) == offset && offsetAt(t - kDay) == offset &&
                      offsetAt(t + kDay) == offset && offsetAt(t + 2 * kDay) == offset;
  if (unique) return t;
  // With -1 mktime works out for itself whether daylight saving applies. tm still has the caller's
  // fields, as timegm changed a copy.
  tm.tm_isdst = -1;
  return mktime(&tm);
}

// Seconds since the epoch for the given fields, read in local time or UTC. Out-of-range fields
// are normalised (month 13 is January of the next year), as mktime does.
std::int64_t secondsFromFields(bool utc, int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so June 2024 is stored as 124 and 5.
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(utc ? timegm(&tm) : localTimeFromFields(tm));
}

std::tm fieldsOf(std::int64_t micros, bool utc) {
  std::time_t secs = static_cast<std::time_t>(floorDiv(micros, kMicrosPerSecond));
  std::tm tm{};
  if (utc) {
    gmtime_r(&secs, &tm);
  } else {
    localtime_r(&secs, &tm);
  }
  return tm;
}

DateTime build(bool utc, int year, int month, int day, int hour, int minute, int second, int ms, int us) {
  std::int64_t secs = secondsFromFields(utc, year, month, day, hour, minute, second);
  // The sub-second parts are added after the conversion and need not stay in range: 1500 ms
  // carries into the next second, and parseIso passes its whole fraction as us, up to 999999.
  return DateTime::fromMicros(secs * kMicrosPerSecond + static_cast<std::int64_t>(ms) * 1000 + us, utc);
}

constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
// Starts on Monday, so the index is weekday() - 1; tm_wday, which starts on Sunday, does not fit.
constexpr std::array<const char*, 7> kWeekdayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                      "Friday", "Saturday", "Sunday"};

// The width counts digits without the sign, so -5 at width 2 gives "-05". Longer numbers are not
// cut.
std::string pad(int value, std::size_t width) {
  std::string s = std::to_string(value < 0 ? -value : value);
  while (s.size() < width) s.insert(s.begin(), '0');
  return value < 0 ? "-" + s : s;
}

// Reads exactly `count` digits at `pos`.
bool readDigits(std::string_view t, std::size_t& pos, std::size_t count, int& out) {
  // pos and out change only when all the digits were read; a failed call leaves both as they were.
  if (pos + count > t.size()) return false;
  int v = 0;
  for (std::size_t i = 0; i < count; ++i) {
    char c = t[pos + i];
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  pos += count;
  out = v;
  return true;
}

}  // namespace

DateTime DateTime::fromMicros(std::int64_t microsSinceEpoch, bool utc) {
  DateTime d;
  d.micros_ = microsSinceEpoch;
  d.utc_ = utc;
  return d;
}

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second, int millisecond,
                         int microsecond) {
  return build(false, year, month, day, hour, minute, second, millisecond, microsecond);
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second, int millisecond,
                       int microsecond) {
  return build(true, year, month, day, hour, minute, second, millisecond, microsecond);
}

DateTime DateTime::now() {
  auto now = std::chrono::system_clock::now();
  // Anything finer than a microsecond is dropped here.
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  return fromMicros(static_cast<std::int64_t>(us), false);
}

// Works left to right, with pos marking the next unread character; each part that does not fit
// ends the parse with nullopt.
std::optional<DateTime> DateTime::parseIso(std::string_view text) {
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!readDigits(text, pos, 4, year)) return std::nullopt;
  // The character after the year picks the form: "2024-06-05" and "20240605" are both read, but
  // "2024-0605" fails for want of the second dash.
  const bool extended = pos < text.size() && text[pos] == '-';
  if (extended) ++pos;
  if (!readDigits(text, pos, 2, month)) return std::nullopt;
  if (extended) {
    if (pos >= text.size() || text[pos] != '-') return std::nullopt;
    ++pos;
  }
  if (!readDigits(text, pos, 2, day)) return std::nullopt;
  // 31 is the limit whatever the month. A day past the month's end is carried over by the later
  // conversion, so 2023-02-30 becomes 2 March.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;

  int micros = 0;
  bool utc = false;
  int offsetMinutes = 0;
  if (pos < text.size()) {
    if (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ') return std::nullopt;
    ++pos;
    if (!readDigits(text, pos, 2, hour)) return std::nullopt;
    bool colon = pos < text.size() && text[pos] == ':';
    if (colon) ++pos;
    if (!readDigits(text, pos, 2, minute)) return std::nullopt;
    // Seconds are optional. Without a colon after the hour, a digit directly after the minutes
    // starts them ("093015"); with one, another colon is needed, so "09:3015" stops here and fails
    // at the final length check.
    if (pos < text.size() && (text[pos] == ':' || (!colon && std::isdigit(static_cast<unsigned char>(text[pos]))))) {
      if (text[pos] == ':') ++pos;
      if (!readDigits(text, pos, 2, second)) return std::nullopt;
      if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        std::size_t start = pos;
        // The first fraction digit is worth 100000 microseconds and each next one a tenth of that:
        // ".25" gives 200000 + 50000. After six digits scale is 0, and further digits are passed
        // over without rounding.
        int scale = 100000;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
          if (scale > 0) {
            micros += (text[pos] - '0') * scale;
            scale /= 10;
          }
          ++pos;
        }
        if (pos == start) return std::nullopt;
      }
    }
    // Hour 24 is accepted and normalised later, so 24:00 becomes midnight of the next day.
    if (hour > 24 || minute > 59 || second > 59) return std::nullopt;
    if (pos < text.size()) {
      char c = text[pos];
      if (c == 'Z' || c == 'z') {
        utc = true;
        ++pos;
      } else if (c == '+' || c == '-') {
        ++pos;
        int oh = 0, om = 0;
        if (!readDigits(text, pos, 2, oh)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') ++pos;
        // The offset's minutes may be missing: "+02" reads as two hours.
        if (pos < text.size() && !readDigits(text, pos, 2, om)) return std::nullopt;
        // "-05:30" gives -(5 * 60 + 30) = -330.
        offsetMinutes = (oh * 60 + om) * (c == '-' ? -1 : 1);
        utc = true;
      }
    }
    // Whatever is left unread, such as a trailing blank, makes the whole text invalid.
    if (pos != text.size()) return std::nullopt;
  }

  if (utc) {
    std::int64_t secs = secondsFromFields(true, year, month, day, hour, minute, second);
    // An offset says how far the written time is ahead of UTC, so it is taken off: 09:30+02:00
    // becomes 07:30 UTC.
    secs -= static_cast<std::int64_t>(offsetMinutes) * 60;
    return fromMicros(secs * kMicrosPerSecond + micros, true);
  }
  return build(false, year, month, day, hour, minute, second, 0, micros);
}

std::string DateTime::toIso() const {
  std::tm tm = fieldsOf(micros_, utc_);
  // Because of the floor this lies in 0..999999 even before 1970: a count of -1 leaves 999999,
  // shown as 999 ms and 999 us.
  std::int64_t sub = micros_ - floorDiv(micros_, kMicrosPerSecond) * kMicrosPerSecond;
  int ms = static_cast<int>(sub / 1000);
  int us = static_cast<int>(sub % 1000);
  std::string out = pad(tm.tm_year + 1900, 4) + "-" + pad(tm.tm_mon + 1, 2) + "-" + pad(tm.tm_mday, 2) + "T" +
                    pad(tm.tm_hour, 2) + ":" + pad(tm.tm_min, 2) + ":" + pad(tm.tm_sec, 2) + "." + pad(ms, 3);
  if (us != 0) out += pad(us, 3);
  if (utc_) out += "Z";
  return out;
}

int DateTime::year() const { return fieldsOf(micros_, utc_).tm_year + 1900; }
int DateTime::month() const { return fieldsOf(micros_, utc_).tm_mon + 1; }
int DateTime::day() const { return fieldsOf(micros_, utc_).tm_mday; }
int DateTime::hour() const { return fieldsOf(micros_, utc_).tm_hour; }
int DateTime::minute() const { return fieldsOf(micros_, utc_).tm_min; }
int DateTime::second() const { return fieldsOf(micros_, utc_).tm_sec; }
int DateTime::millisecond() const {
  return static_cast<int>((micros_ - floorDiv(micros_, kMicrosPerSecond) * kMicrosPerSecond) / 1000);
}
int DateTime::microsecond() const {
  // Only the part below the millisecond: a remainder of 123456 gives millisecond() 123 and
  // microsecond() 456.
  return static_cast<int>((micros_ - floorDiv(micros_, kMicrosPerSecond) * kMicrosPerSecond) % 1000);
}
int DateTime::weekday() const {
  int wd = fieldsOf(micros_, utc_).tm_wday;  // 0 = Sunday
  return wd == 0 ? 7 : wd;
}

DateTime::Fields DateTime::fields() const {
  const std::tm tm = fieldsOf(micros_, utc_);
  return Fields{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                tm.tm_wday == 0 ? 7 : tm.tm_wday};
}

DateTime DateTime::addCalendarDays(int days) const {
  std::tm tm = fieldsOf(micros_, utc_);
  // 30 January plus 3 days is passed on as day 33 and comes back as 2 February; negative days work
  // the same way. Adding 86400 seconds per day instead would shift the local hour across a
  // daylight saving change. The sub-second parts go separately because std::tm has no place for
  // them.
  return build(utc_, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday + days, tm.tm_hour, tm.tm_min, tm.tm_sec,
               millisecond(), microsecond());
}

DateTime DateTime::startOfDay() const {
  std::tm tm = fieldsOf(micros_, utc_);
  // Rebuilt from fields, not by subtracting the time of day, since the offset at midnight may
  // differ from the present one.
  return build(utc_, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, 0, 0, 0, 0);
}

std::string DateTime::format(std::string_view pattern) const {
  // Skeletons as named in US English, mapped to explicit patterns.
  std::string_view p = pattern;
  // A skeleton is replaced only when it is the entire pattern; other text is read directly as an
  // explicit pattern.
  if (pattern == "yMMMd") p = "MMM d, y";
  else if (pattern == "jm") p = "h:mm a";
  else if (pattern == "yMMMM") p = "MMMM y";
  else if (pattern == "MMMd") p = "MMM d";
  else if (pattern == "yMd") p = "M/d/y";
  else if (pattern == "yMMMEd") p = "EEE, MMM d, y";
  else if (pattern == "MMMEd") p = "EEE, MMM d";
  else if (pattern == "yMMM") p = "MMM y";

  std::tm tm = fieldsOf(micros_, utc_);
  std::string out;
  std::size_t i = 0;
  while (i < p.size()) {
    char c = p[i];
    if (c == '\'') {  // quoted literal
      std::size_t j = p.find('\'', i + 1);
      // A quote that is never closed runs to the end of the pattern.
      if (j == std::string_view::npos) j = p.size();
      out.append(p.substr(i + 1, j - i - 1));
      i = j + 1;
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      out.push_back(c);
      ++i;
      continue;
    }
    // A run of the same letter is one field, and its length n sets the minimum width or the form
    // of a name.
    std::size_t n = 1;
    while (i + n < p.size() && p[i + n] == c) ++n;
    switch (c) {
      case 'y':
        // Two letters keep the last two digits, so 2025 shows as "25"; other lengths show the full
        // year.
        out += n == 2 ? pad((tm.tm_year + 1900) % 100, 2) : pad(tm.tm_year + 1900, n);
        break;
      case 'M':
        if (n >= 4) out += kMonthNames[static_cast<std::size_t>(tm.tm_mon)];
        else if (n == 3) out += std::string(kMonthNames[static_cast<std::size_t>(tm.tm_mon)]).substr(0, 3);
        else out += pad(tm.tm_mon + 1, n);
        break;
      case 'd':
        out += pad(tm.tm_mday, n);
        break;
      case 'E': {
        std::string name = kWeekdayNames[static_cast<std::size_t>(weekday() - 1)];
        out += n >= 4 ? name : name.substr(0, 3);
        break;
      }
      case 'H':
        out += pad(tm.tm_hour, n);
        break;
      case 'h': {
        // Hours 0 and 12 both show as 12, and 15 shows as 3.
        int h = tm.tm_hour % 12;
        out += pad(h == 0 ? 12 : h, n);
        break;
      }
      case 'm':
        out += pad(tm.tm_min, n);
        break;
      case 's':
        out += pad(tm.tm_sec, n);
        break;
      case 'a':
        out += tm.tm_hour < 12 ? "AM" : "PM";
        break;
      default:
        // Letters without a meaning here are copied as they stand.
        out.append(n, c);
    }
    i += n;
  }
  return out;
}

}  // namespace crumbwise
