#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "calendar/calendar_month.h"
#include "common/list_model_base.h"

namespace crumbwise::app {

// One day of the shown month's grid, as the calendar draws it.
struct CalendarCellRow {
  QString iso;
  int day = 1;
  bool inMonth = false;
  bool allowed = false;   // within first..last
  bool chosen = false;    // the cursor or an end of the range
  bool inRange = false;   // strictly between the range's ends
  bool cursor = false;
  QString accessibleName;  // "Mar 8, 2025"

  bool operator==(const CalendarCellRow&) const = default;
};

class CalendarCellListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Cells come from CalendarModel.")

 public:
  enum Role {
    IsoRole = Qt::UserRole + 1,
    DayRole,
    InMonthRole,
    AllowedRole,
    ChosenRole,
    InRangeRole,
    CursorRole,
    AccessibleNameRole,
  };

  explicit CalendarCellListModel(QObject* parent = nullptr) : ListModelBase(parent) {}
  void setRows(std::vector<CalendarCellRow> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<CalendarCellRow>& rows() const { return rows_; }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<CalendarCellRow> rows_;
};

// The state of a date picker's month: the cursor day, the shown month, the days that may be
// chosen and, for the range picker, the chosen range. The page only draws the cells and passes on
// keys and clicks.
class CalendarModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString cursorIso READ cursorIso NOTIFY changed)
  Q_PROPERTY(QString firstIso READ firstIso NOTIFY changed)
  Q_PROPERTY(QString lastIso READ lastIso NOTIFY changed)
  Q_PROPERTY(QString rangeStartIso READ rangeStartIso NOTIFY changed)
  Q_PROPERTY(QString rangeEndIso READ rangeEndIso NOTIFY changed)
  // "…  →  …" with the range's ends.
  Q_PROPERTY(QString rangeSummary READ rangeSummary NOTIFY changed)
  Q_PROPERTY(bool hasRangeStart READ hasRangeStart NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QStringList weekdayNames READ weekdayNames CONSTANT)
  Q_PROPERTY(crumbwise::app::CalendarCellListModel* cells READ cells CONSTANT)

 public:
  explicit CalendarModel(QObject* parent = nullptr);

  QString cursorIso() const { return cursor_; }
  QString firstIso() const { return first_; }
  QString lastIso() const { return last_; }
  QString rangeStartIso() const { return rangeStart_; }
  QString rangeEndIso() const { return rangeEnd_; }
  QString rangeSummary() const;
  bool hasRangeStart() const { return !rangeStart_.isEmpty(); }
  QString title() const;
  QStringList weekdayNames() const;
  CalendarCellListModel* cells() { return &cells_; }
  int shownYear() const { return year_; }
  int shownMonth() const { return month_; }

  // One day: the cursor at `iso` moved into first..last, its month shown.
  Q_INVOKABLE void startAt(const QString& iso, const QString& first, const QString& last);
  // A range: the cursor at its start, else at `today`.
  Q_INVOKABLE void startRangeAt(const QString& start, const QString& end, const QString& first, const QString& last,
                                const QString& today);
  // Arrow keys: the cursor `days` on, when that day may be chosen; its month is shown.
  Q_INVOKABLE void moveCursor(int days);
  // Page keys and the arrows of the title: another month, the cursor kept.
  Q_INVOKABLE void moveMonth(int months);
  // A click on a day: true when it may be chosen (the cursor moves there).
  Q_INVOKABLE bool clickDay(const QString& iso);
  // The range picker's click order: a first click starts a range, the next ends it.
  Q_INVOKABLE void pickRangeDay(const QString& iso);
  // Enter with no start chosen takes the cursor's day.
  Q_INVOKABLE void takeCursorIfNoStart();
  Q_INVOKABLE bool allowed(const QString& iso) const;

 signals:
  void changed();

 private:
  void showMonthOf(const QString& iso);
  void refresh();

  QString cursor_, first_ = QStringLiteral("2000-01-01"), last_ = QStringLiteral("2100-01-01");
  QString rangeStart_, rangeEnd_;
  int year_ = 2025;
  int month_ = 1;
  CalendarCellListModel cells_;
};

}  // namespace crumbwise::app
