#pragma once
#include <QString>
#include <optional>

#include "util/date_time.h"

namespace crumbwise::app {

// Days cross into QML as "yyyy-MM-dd": a JavaScript Date would shift a local midnight by the
// zone offset on its way through.
inline QString isoDay(const DateTime& day) {
  return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

// Local midnight of a "yyyy-MM-dd" day; none for anything else.
inline std::optional<DateTime> dayFromIso(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('-'));
  if (parts.size() != 3) return std::nullopt;
  bool okY = false, okM = false, okD = false;
  const int y = parts[0].toInt(&okY), m = parts[1].toInt(&okM), d = parts[2].toInt(&okD);
  if (!okY || !okM || !okD || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  const DateTime day = DateTime::local(y, m, d);
  if (day.month() != m || day.day() != d) return std::nullopt;  // 2025-02-30
  return day;
}

}  // namespace crumbwise::app
