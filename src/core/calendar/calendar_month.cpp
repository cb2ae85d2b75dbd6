/*
 * Does the date arithmetic of a month calendar by turning dates into day counts and back, which
 * lets steps across months and years need no special cases. Days also travel as ISO text, and the
 * range functions compare that text directly.
 */
#include "calendar/calendar_month.h"

#include <array>
#include <cstdio>

namespace crumbwise::calendar {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long daysFromCivil(int y, int m, int d) {
  // Years are counted from March, so the leap day falls at the end and does not shift the other
  // months. 1970-01-01 becomes year 1969, era 4, year of era 369 and day 306; the sum is 719468,
  // and subtracting that gives 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

Day civilFromDays(long z) {
  z += 719468;
  // Division truncates toward zero, so negative values are shifted first to round down.
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. The last term matters on day 146096, the end
  // of an era: without it the year would come out as 400 instead of 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return Day{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

}  // namespace

std::optional<Day> parseDay(const std::string& iso) {
  if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return std::nullopt;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (iso[i] < '0' || iso[i] > '9') return std::nullopt;
  }
  const Day day{std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)), std::stoi(iso.substr(8, 2))};
  // The month is checked first because daysInMonth uses it as a table index. "2023-02-29" is
  // refused here.
  if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > daysInMonth(day.year, day.month)) return std::nullopt;
  return day;
}

std::string isoOf(const Day& day) {
  char text[16];
  // Zero padding makes text order equal date order for years 0 to 9999, which rangeAfterClick and
  // clampDay rely on.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
  return text;
}

Day addDays(const Day& day, int days) { return civilFromDays(daysFromCivil(day.year, day.month, day.day) + days); }

Day addMonths(int year, int month, int months) {
  // Counts months from year 0. January 2024 minus one month is 24287, which gives year 2023 and
  // month 12.
  const int index = year * 12 + (month - 1) + months;
  const int y = index >= 0 ? index / 12 : (index - 11) / 12;
  return Day{y, index - y * 12 + 1, 1};
}

int weekdayOf(const Day& day) {
  // With Sunday as 0, Thursday is 4. Five days before 1970-01-01 the remainder is -1, corrected
  // below to 6, a Saturday.
  const long w = (daysFromCivil(day.year, day.month, day.day) + 4) % 7;  // 1970-01-01 was a Thursday
  return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string monthTitle(int year, int month) {
  static constexpr std::array<const char*, 12> kNames = {"January", "February", "March",     "April",
                                                         "May",     "June",     "July",      "August",
                                                         "September", "October", "November", "December"};
  return std::string(kNames[static_cast<std::size_t>(month - 1)]) + " " + std::to_string(year);
}

const std::vector<std::string>& weekdayNames() {
  static const std::vector<std::string> names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return names;
}

std::vector<Cell> monthGrid(int year, int month) {
  const Day first{year, month, 1};
  const Day start = addDays(first, -weekdayOf(first));
  std::vector<Cell> cells;
  // Up to 6 leading days plus 31 make 37, more than five weeks, so six full weeks fit every month.
  // June 2024 starts on a Saturday, so its grid runs from May 26 to July 6.
  cells.reserve(42);
  for (int i = 0; i < 42; ++i) {
    const Day day = addDays(start, i);
    cells.push_back({day, day.year == year && day.month == month});
  }
  return cells;
}

Range rangeAfterClick(const Range& range, const std::string& clicked) {
  // An empty end marks a range still being picked. A click on a finished range starts a new one,
  // and clicking the start day again gives a one-day range.
  if (range.start.empty() || !range.end.empty()) return {clicked, ""};
  if (clicked < range.start) return {clicked, range.start};
  return {range.start, clicked};
}

std::string clampDay(const std::string& iso, const std::string& first, const std::string& last) {
  if (iso < first) return first;
  if (iso > last) return last;
  return iso;
}

}  // namespace crumbwise::calendar
