#pragma once
#include <optional>
#include <string>
#include <vector>

namespace crumbwise::calendar {

// The date pickers' arithmetic on plain calendar days (no time of day, no time zone), so that a
// day never moves with daylight saving. Days are written "yyyy-MM-dd".

struct Day {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;

  bool operator==(const Day&) const = default;
  auto operator<=>(const Day&) const = default;
};

// "2025-03-08"; a text that is not a real day gives none.
std::optional<Day> parseDay(const std::string& iso);
std::string isoOf(const Day& day);

// `days` later (earlier when negative), across months and years.
Day addDays(const Day& day, int days);
// The first day of the month `months` after (or before) the given one.
Day addMonths(int year, int month, int months);
// 0 = Sunday .. 6 = Saturday.
int weekdayOf(const Day& day);

// "March 2025"
std::string monthTitle(int year, int month);
// "Sun" .. "Sat", the columns of the grid.
const std::vector<std::string>& weekdayNames();

// One cell of a month's grid: six weeks from the Sunday on or before the first of the month.
struct Cell {
  Day day;
  bool inMonth = false;
  bool operator==(const Cell&) const = default;
};
std::vector<Cell> monthGrid(int year, int month);

// What the date-range picker holds after a click on `clicked`: the first click (or a click after a
// whole range) starts a new range, the next one ends it, in either order. Empty texts mean unset.
struct Range {
  std::string start;
  std::string end;
  bool operator==(const Range&) const = default;
};
Range rangeAfterClick(const Range& range, const std::string& clicked);

// `iso` moved into first..last (both "yyyy-MM-dd").
std::string clampDay(const std::string& iso, const std::string& first, const std::string& last);

}  // namespace crumbwise::calendar
