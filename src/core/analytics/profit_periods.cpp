/*
 * Maps dates to period keys, keys back to start dates, and an anchor date to the range of its
 * week, month or year. Weeks begin on Monday and are found by turning the date into a day count,
 * stepping back and converting again, so they cross month and year ends freely. Sorting parses the
 * keys back into instants instead of comparing their texts.
 */
#include "analytics/profit_periods.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace crumbwise {
namespace {

struct CivilDate {
  int year;
  int month;
  int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms). Plain
// calendar arithmetic: a week never gains or loses an hour across a daylight-saving change.
std::int64_t daysFromCivil(CivilDate d) {
  // January and February count towards the previous year, which puts the leap day at the very end
  // of a counted year.
  const std::int64_t y = static_cast<std::int64_t>(d.year) - (d.month <= 2 ? 1 : 0);
  // Division truncates towards zero, so negative years are shifted first to round down.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (d.month + 9) % 12;
  // Months are numbered from March as 0, and the fraction gives the days before a month: April is
  // 1, and 155 / 5 = 31.
  const std::int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, or 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so 584388
  // + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing by 365. The last term keeps the final day of an era,
  // 146096, in year 399 instead of 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

// Counts on weekday running from 1 for Monday to 7 for Sunday. Wednesday 2025-01-01 has weekday 3,
// so two days come off and the result is 2024-12-30.
CivilDate mondayOf(const DateTime::Fields& f) {
  return civilFromDays(daysFromCivil({f.year, f.month, f.day}) - (f.weekday - 1));
}

// Leading zeros to `width` digits, a minus sign in front of negative values (as the date patterns).
void appendPadded(std::string& out, int value, std::size_t width) {
  // Widened before the sign changes, because negating the lowest int would overflow. The value -5
  // at width 4 becomes "-0005".
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  if (value < 0) out.push_back('-');
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

// Reads an optionally signed whole number at the front of `text`, then drops it and one '-'.
bool readField(std::string_view& text, int& out, bool separatorFollows) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(begin, end, out);
  if (error != std::errc() || next == begin) return false;
  text.remove_prefix(static_cast<std::size_t>(next - begin));
  // The last field must use up the whole text, so trailing characters make the key unreadable.
  if (!separatorFollows) return text.empty();
  if (text.empty() || text.front() != '-') return false;
  text.remove_prefix(1);
  return true;
}

std::optional<CivilDate> parseKey(std::string_view key, ProfitView view) {
  // Parts that a key lacks stay at 1, so "2025" means January 1 and "2025-03" means March 1.
  CivilDate date{0, 1, 1};
  if (!readField(key, date.year, view != ProfitView::yearly)) return std::nullopt;
  if (view == ProfitView::yearly) return date;
  if (!readField(key, date.month, view == ProfitView::weekly)) return std::nullopt;
  if (view == ProfitView::weekly && !readField(key, date.day, false)) return std::nullopt;
  return date;
}

}  // namespace

DateTime ProfitPeriods::_startOfWeek(const DateTime& date) {
  const CivilDate monday = mondayOf(date.fields());
  return DateTime::local(monday.year, monday.month, monday.day);
}

std::string ProfitPeriods::_formatDate(const DateTime& date, ProfitView view) { return keyOf(date.fields(), view); }

std::string ProfitPeriods::keyOf(const DateTime::Fields& f, ProfitView view) {
  std::string key;
  key.reserve(10);
  switch (view) {
    case ProfitView::weekly: {
      // The year and month are those of the Monday, not of the date itself: 2025-01-01 falls under
      // "2024-12-30".
      const CivilDate monday = mondayOf(f);
      appendPadded(key, monday.year, 4);
      key.push_back('-');
      appendPadded(key, monday.month, 2);
      key.push_back('-');
      appendPadded(key, monday.day, 2);
      break;
    }
    case ProfitView::monthly:
      appendPadded(key, f.year, 4);
      key.push_back('-');
      appendPadded(key, f.month, 2);
      break;
    case ProfitView::yearly:
      appendPadded(key, f.year, 4);
      break;
  }
  return key;
}

DateTime ProfitPeriods::_keyToStartDate(std::string_view key, ProfitView view) {
  const std::optional<CivilDate> date = parseKey(key, view);
  // The largest instant puts an unreadable key after the dated ones when sorting.
  if (!date) return DateTime::fromMicros(std::numeric_limits<std::int64_t>::max());
  return DateTime::local(date->year, date->month, date->day);
}

std::vector<std::string> ProfitPeriods::chronological(std::vector<std::string> keys, ProfitView view) {
  // Each key's start once, rather than on every comparison.
  std::vector<std::pair<std::int64_t, std::string>> dated;
  dated.reserve(keys.size());
  for (std::string& key : keys) {
    // Must come before the move on the next line, which takes the text out of the key.
    const std::int64_t start = _keyToStartDate(key, view).micros();
    dated.emplace_back(start, std::move(key));
  }
  // Keys with the same start, unreadable ones included, keep the order they came in.
  std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  keys.clear();
  for (auto& entry : dated) keys.push_back(std::move(entry.second));
  return keys;
}

// The end is the start of the next period and lies outside the range. Both ends are built from
// calendar fields, not by adding hours, so a week with a clock change still ends at local
// midnight.
ProfitRange ProfitPeriods::anchorRange(ProfitView view, const DateTime& anchor) {
  const DateTime::Fields f = anchor.fields();
  switch (view) {
    case ProfitView::weekly: {
      const CivilDate monday = mondayOf(f);
      return {DateTime::local(monday.year, monday.month, monday.day),
              DateTime::local(monday.year, monday.month, monday.day + 7)};
    }
    case ProfitView::monthly:
      return {DateTime::local(f.year, f.month, 1), DateTime::local(f.year, f.month + 1, 1)};
    case ProfitView::yearly:
      break;
  }
  return {DateTime::local(f.year, 1, 1), DateTime::local(f.year + 1, 1, 1)};
}

}  // namespace crumbwise
