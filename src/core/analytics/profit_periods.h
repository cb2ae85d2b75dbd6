#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "analytics/profit_settings.h"
#include "costing/profit_rollup.h"
#include "util/date_time.h"

namespace crumbwise {

// Period keys of the analytics (Monday weeks, calendar months, calendar years), their order, and
// the anchor period that the breakdown table and the PDF report cover. Dates are read in their own
// zone; every period starts at local midnight.
struct ProfitPeriods {
  // Midnight of the date's calendar day moved back to the Monday of its week.
  static DateTime _startOfWeek(const DateTime& date);

  // The period key of a date: the week's Monday as "yyyy-MM-dd", the month as "yyyy-MM", or the
  // year as "yyyy".
  static std::string _formatDate(const DateTime& date, ProfitView view);
  // The same from the date's calendar fields (one time-zone conversion for all three views).
  static std::string keyOf(const DateTime::Fields& date, ProfitView view);

  // The first instant of the period a key names; used only to put keys in order (a key that does
  // not read as one sorts last).
  static DateTime _keyToStartDate(std::string_view key, ProfitView view);

  // The keys earliest first.
  static std::vector<std::string> chronological(std::vector<std::string> keys, ProfitView view);

  // The period holding `anchor`: Monday to the next Monday, the first of the month to the first of
  // the next, 1 January to the next 1 January; local midnight at both ends, end excluded.
  static ProfitRange anchorRange(ProfitView view, const DateTime& anchor);
};

}  // namespace crumbwise
