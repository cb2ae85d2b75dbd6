/*
 * Turns a cursor day, a shown month, day bounds and an optional range into the rows of a month
 * grid. Days are kept as yyyy-MM-dd text, so plain string comparison gives date order, and text is
 * parsed only where a real date is needed. Methods that change state end in refresh(), which
 * rebuilds the cells from the fields and then emits changed(). The cursor and the shown month are
 * separate: paging moves only the month.
 */
#include "common/calendar_model.h"

#include "util/date_time.h"

namespace crumbwise::app {

namespace {

std::string text(const QString& value) { return value.toStdString(); }
QString qs(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

QVariant CalendarCellListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const CalendarCellRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case IsoRole: return row.iso;
    case DayRole: return row.day;
    case InMonthRole: return row.inMonth;
    case AllowedRole: return row.allowed;
    case ChosenRole: return row.chosen;
    case InRangeRole: return row.inRange;
    case CursorRole: return row.cursor;
    case AccessibleNameRole: return row.accessibleName;
    default: return {};
  }
}

QHash<int, QByteArray> CalendarCellListModel::roleNames() const {
  return {{IsoRole, "iso"},         {DayRole, "day"},         {InMonthRole, "inMonth"},
          {AllowedRole, "allowed"}, {ChosenRole, "chosen"},   {InRangeRole, "inRange"},
          {CursorRole, "cursor"},   {AccessibleNameRole, "accessibleName"}};
}

CalendarModel::CalendarModel(QObject* parent) : QObject(parent) {
  const DateTime today = DateTime::now();
  // Passes the default bounds back in, so startAt assigns them to themselves and they stay as they
  // are.
  startAt(qs(today.format("yyyy-MM-dd")), first_, last_);
}

QString CalendarModel::rangeSummary() const {
  const QString none = QStringLiteral("…");
  return (rangeStart_.isEmpty() ? none : rangeStart_) + QStringLiteral("  →  ") +
         (rangeEnd_.isEmpty() ? none : rangeEnd_);
}

QString CalendarModel::title() const { return qs(calendar::monthTitle(year_, month_)); }

QStringList CalendarModel::weekdayNames() const {
  QStringList names;
  for (const std::string& name : calendar::weekdayNames()) names.append(qs(name));
  return names;
}

bool CalendarModel::allowed(const QString& iso) const {
  // Both bounds are allowed. The parse comes first because text that is no date could still sort
  // between them.
  return calendar::parseDay(text(iso)).has_value() && iso >= first_ && iso <= last_;
}

void CalendarModel::startAt(const QString& iso, const QString& first, const QString& last) {
  first_ = first;
  last_ = last;
  rangeStart_.clear();
  rangeEnd_.clear();
  // An unreadable day falls back to the first bound; a readable one outside the bounds is clamped,
  // so 2025-05-20 with a last day of 2025-03-31 becomes 2025-03-31.
  const QString day = calendar::parseDay(text(iso)) ? iso : first;
  cursor_ = qs(calendar::clampDay(text(day), text(first_), text(last_)));
  showMonthOf(cursor_);
  refresh();
}

void CalendarModel::startRangeAt(const QString& start, const QString& end, const QString& first, const QString& last,
                                 const QString& today) {
  startAt(start.isEmpty() ? today : start, first, last);
  // Must follow startAt, which clears both ends. The cells it built lack the range, hence the
  // second refresh.
  rangeStart_ = start;
  rangeEnd_ = end;
  refresh();
}

void CalendarModel::moveCursor(int days) {
  const std::optional<calendar::Day> day = calendar::parseDay(text(cursor_));
  if (!day) return;
  const QString next = qs(calendar::isoOf(calendar::addDays(*day, days)));
  // A step past a bound is refused, not shortened: from 2025-03-28 with last day 2025-03-31,
  // moving 7 days leaves the cursor where it was.
  if (!allowed(next)) return;
  cursor_ = next;
  showMonthOf(cursor_);
  refresh();
}

void CalendarModel::moveMonth(int months) {
  // The bounds don't limit paging, and the next successful moveCursor brings the cursor's month
  // back.
  const calendar::Day first = calendar::addMonths(year_, month_, months);
  year_ = first.year;
  month_ = first.month;
  refresh();
}

bool CalendarModel::clickDay(const QString& iso) {
  if (!allowed(iso)) return false;
  cursor_ = iso;
  refresh();
  return true;
}

void CalendarModel::pickRangeDay(const QString& iso) {
  if (!allowed(iso)) return;
  // The cursor stays put here; only the two ends change, and an end not yet chosen is passed as
  // empty text.
  const calendar::Range next = calendar::rangeAfterClick({text(rangeStart_), text(rangeEnd_)}, text(iso));
  rangeStart_ = qs(next.start);
  rangeEnd_ = qs(next.end);
  refresh();
}

void CalendarModel::takeCursorIfNoStart() {
  if (!rangeStart_.isEmpty()) return;
  rangeStart_ = cursor_;
  refresh();
}

void CalendarModel::showMonthOf(const QString& iso) {
  if (const std::optional<calendar::Day> day = calendar::parseDay(text(iso))) {
    year_ = day->year;
    month_ = day->month;
  }
}

void CalendarModel::refresh() {
  std::vector<CalendarCellRow> rows;
  for (const calendar::Cell& cell : calendar::monthGrid(year_, month_)) {
    CalendarCellRow row;
    row.iso = qs(calendar::isoOf(cell.day));
    row.day = cell.day.day;
    row.inMonth = cell.inMonth;
    row.allowed = row.iso >= first_ && row.iso <= last_;
    row.cursor = row.iso == cursor_;
    row.chosen = row.cursor || row.iso == rangeStart_ || row.iso == rangeEnd_;
    // An empty start sorts before every date, so without the empty checks all days before the end
    // would be marked. With ends on the 8th and 11th, the 9th and 10th are in range.
    row.inRange = !rangeStart_.isEmpty() && !rangeEnd_.isEmpty() && row.iso > rangeStart_ && row.iso < rangeEnd_;
    row.accessibleName = qs(DateTime::local(cell.day.year, cell.day.month, cell.day.day).format("yMMMd"));
    rows.push_back(std::move(row));
  }
  // The rows go in before changed() is emitted, so its handlers find cells that match the other
  // properties.
  cells_.setRows(std::move(rows));
  emit changed();
}

}  // namespace crumbwise::app
