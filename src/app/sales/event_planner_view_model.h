#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "sales/event_planner.h"
#include "sales/planned_event_store.h"
#include "sales/sales_row_model.h"

namespace crumbwise {
class SaleEventProvider;
}

namespace crumbwise::app {

// The plan dialog: its fields, the date and time buttons and save.
class PlanDialogForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The planner opens the dialog.")
  Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString titleText READ titleText WRITE setTitleText NOTIFY changed)
  Q_PROPERTY(QString locationText READ locationText WRITE setLocationText NOTIFY changed)
  Q_PROPERTY(QString notesText READ notesText WRITE setNotesText NOTIFY changed)
  Q_PROPERTY(bool allDay READ allDay WRITE setAllDay NOTIFY changed)
  Q_PROPERTY(QString dateButtonText READ dateButtonText NOTIFY changed)
  Q_PROPERTY(QString dateIso READ dateButtonText NOTIFY changed)
  Q_PROPERTY(QString datePickerFirstIso READ datePickerFirstIso NOTIFY changed)
  Q_PROPERTY(QString datePickerLastIso READ datePickerLastIso NOTIFY changed)
  Q_PROPERTY(QString timeButtonText READ timeButtonText NOTIFY changed)
  Q_PROPERTY(int timePickerHour READ timePickerHour NOTIFY changed)
  Q_PROPERTY(int timePickerMinute READ timePickerMinute NOTIFY changed)

 public:
  using SaveCallback = std::function<void(const PlannedEvent&)>;
  explicit PlanDialogForm(QObject* parent = nullptr) : QObject(parent) {}

  void openFor(std::optional<PlannedEvent> existing, const DateTime& presetDay, SaveCallback onSave);
  bool isOpen() const { return dialog_.has_value(); }
  QString title() const;
  QString titleText() const;
  void setTitleText(const QString& text);
  QString locationText() const;
  void setLocationText(const QString& text);
  QString notesText() const;
  void setNotesText(const QString& text);
  bool allDay() const { return dialog_ && dialog_->allDay; }
  void setAllDay(bool allDay);
  QString dateButtonText() const;
  QString datePickerFirstIso() const;
  QString datePickerLastIso() const;
  QString timeButtonText() const;
  int timePickerHour() const;
  int timePickerMinute() const;

  Q_INVOKABLE void pickDate(const QString& day);
  Q_INVOKABLE void pickTime(int hour, int minute);
  // Closes with the plan; an empty title keeps the dialog open. True when it closed.
  Q_INVOKABLE bool save();
  Q_INVOKABLE void cancel();

 signals:
  void openChanged();
  void changed();

 private:
  std::optional<event_planner::PlanDialog> dialog_;
  SaveCallback onSave_;
};

// The event planner: the month grid, the selected day's plans, the plan dialog, delete and the
// conversion of a plan into a sale event through the editor.
class EventPlannerViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The sales list opens the planner.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged)
  Q_PROPERTY(QStringList weekdayHeader READ weekdayHeader CONSTANT)
  // 42 cells: dayNumber, inMonth, selected, hasEvents, dateIso, dayName ("Jul 12, 2025", read out).
  Q_PROPERTY(crumbwise::app::SalesRowModel* days READ days CONSTANT)
  // The selected day's plans: planId, title, timeLine, locationLine, notesLine.
  Q_PROPERTY(crumbwise::app::SalesRowModel* plans READ plans CONSTANT)
  Q_PROPERTY(QString noPlansText READ noPlansText NOTIFY monthChanged)
  Q_PROPERTY(crumbwise::app::PlanDialogForm* dialog READ dialog CONSTANT)
  Q_PROPERTY(QStringList actionLabels READ actionLabels CONSTANT)
  Q_PROPERTY(QString actionsTooltip READ actionsTooltip CONSTANT)

 public:
  using EventCallback = std::function<void(const SaleEvent&)>;
  using NoticeCallback = std::function<void(const QString&)>;

  EventPlannerViewModel(DataFolder& folder, SaleEventProvider* provider, std::vector<Recipe> recipes,
                        std::vector<CostCatalogItem> pantryItems, std::vector<PackagingItem> packagingItems,
                        QObject* parent = nullptr, DateTime today = DateTime::now());

  // The sales list's handling of a converted event, and where notices go.
  void setCallbacks(EventCallback converted, NoticeCallback notice);

  QString title() const;
  QString monthTitle() const;
  static QStringList weekdayHeader();
  SalesRowModel* days() { return &days_; }
  SalesRowModel* plans() { return &plans_; }
  QString noPlansText() const;
  PlanDialogForm* dialog() { return &dialog_; }
  static QStringList actionLabels();
  QString actionsTooltip() const;
  const std::vector<PlannedEvent>& storedPlans() const { return items_; }

  Q_INVOKABLE void previousMonth();
  Q_INVOKABLE void nextMonth();
  // A cell of the grid (0..41).
  Q_INVOKABLE void selectDay(int cell);
  // The add button (selected day), or a long press on a cell.
  Q_INVOKABLE void addPlan();
  Q_INVOKABLE void addPlanOn(int cell);
  // Rows of the day's plan list.
  Q_INVOKABLE void editPlan(int row);
  Q_INVOKABLE void deletePlan(int row);
  Q_INVOKABLE void convertPlan(int row);

 signals:
  void monthChanged();
  void closeRequested();
  void pageRequested(const QUrl& page, QObject* viewModel);

 private:
  void reload();
  void redraw();
  // Runs a store change; a store that cannot be written shows a notice and keeps the plans shown.
  template <typename Change>
  void change(Change&& run);
  void finishConversion(const SaleEvent& event, const std::string& planId);
  std::vector<PlannedEvent> dayPlans() const;

  PlannedEventStore store_;
  SaleEventProvider* provider_ = nullptr;
  std::vector<Recipe> recipes_;
  std::vector<CostCatalogItem> pantry_;
  std::vector<PackagingItem> packaging_;
  std::vector<PlannedEvent> items_;
  DateTime month_;
  DateTime selected_;
  SalesRowModel days_;
  SalesRowModel plans_;
  PlanDialogForm dialog_;
  EventCallback converted_;
  NoticeCallback notice_;
  // The view-model of the page pushed from here last; the next push replaces it, since a new
  // page can only be opened once that one has left the stack.
  QPointer<QObject> page_;
};

}  // namespace crumbwise::app
