/*
 * Shows planned events on a month grid, edits them through a dialog and turns them into sale
 * events. redraw() refills the day and plan models from items_, month_ and selected_, so a change
 * to one of these has to be followed by it. Edits go through change(), which runs the store
 * operation, copies the store's plans into items_ and redraws. The dialog knows nothing of the
 * store: it hands the finished plan to the callback given to openFor(). A conversion pushes an
 * editor page and comes back through finishConversion().
 */
#include "sales/event_planner_view_model.h"

#include <QUrl>

#include "sales/day_text.h"
#include "sales/plan_conversion.h"
#include "sales/pushed_page.h"
#include "sales/sale_event_editor_view_model.h"
#include "storage/storage_error.h"
#include "util/diagnostics.h"

namespace crumbwise::app {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }
// An absent value becomes a null QString, which QML shows as empty text.
QString q(const std::optional<std::string>& text) { return text ? q(*text) : QString(); }

}  // namespace

// ---- the plan dialog ----

void PlanDialogForm::openFor(std::optional<PlannedEvent> existing, const DateTime& presetDay, SaveCallback onSave) {
  // dialog_ holds a value only while the dialog is open, which is what isOpen() and the getters
  // test. `changed` goes out before `openChanged`, so bindings have read the new fields by the
  // time the dialog appears.
  dialog_.emplace(std::move(existing), presetDay);
  onSave_ = std::move(onSave);
  emit changed();
  emit openChanged();
}

QString PlanDialogForm::title() const { return dialog_ ? q(dialog_->title()) : QString(); }
QString PlanDialogForm::titleText() const { return dialog_ ? q(dialog_->titleText) : QString(); }
QString PlanDialogForm::locationText() const { return dialog_ ? q(dialog_->locationText) : QString(); }
QString PlanDialogForm::notesText() const { return dialog_ ? q(dialog_->notesText) : QString(); }

// Text that arrives after the dialog has closed is dropped, as there is no dialog_ left to write
// into.
void PlanDialogForm::setTitleText(const QString& text) {
  if (!dialog_) return;
  dialog_->titleText = text.toStdString();
  emit changed();
}
void PlanDialogForm::setLocationText(const QString& text) {
  if (!dialog_) return;
  dialog_->locationText = text.toStdString();
  emit changed();
}
void PlanDialogForm::setNotesText(const QString& text) {
  if (!dialog_) return;
  dialog_->notesText = text.toStdString();
  emit changed();
}
void PlanDialogForm::setAllDay(bool allDay) {
  // An unchanged value emits nothing, which keeps a switch bound both ways from setting itself off
  // again.
  if (!dialog_ || dialog_->allDay == allDay) return;
  dialog_->allDay = allDay;
  emit changed();
}

QString PlanDialogForm::dateButtonText() const { return dialog_ ? q(dialog_->dateButtonText()) : QString(); }
QString PlanDialogForm::datePickerFirstIso() const { return dialog_ ? isoDay(dialog_->datePickerFirst()) : QString(); }
QString PlanDialogForm::datePickerLastIso() const { return dialog_ ? isoDay(dialog_->datePickerLast()) : QString(); }
QString PlanDialogForm::timeButtonText() const { return dialog_ ? q(dialog_->timeButtonText()) : QString(); }
int PlanDialogForm::timePickerHour() const { return dialog_ ? dialog_->timePickerStart(DateTime::now()).hour : 0; }
int PlanDialogForm::timePickerMinute() const { return dialog_ ? dialog_->timePickerStart(DateTime::now()).minute : 0; }

void PlanDialogForm::pickDate(const QString& day) {
  if (!dialog_) return;
  // The text must name a real day: "2025-02-30" passes the range checks in dayFromIso but fails
  // its comparison with the built date, so nothing is picked and no signal goes out.
  if (const std::optional<DateTime> picked = dayFromIso(day)) {
    dialog_->_pickDate(*picked);
    emit changed();
  }
}

void PlanDialogForm::pickTime(int hour, int minute) {
  // Both ends are included: 23:59 is taken, while 24:00 and 12:60 are ignored.
  if (!dialog_ || hour < 0 || hour > 23 || minute < 0 || minute > 59) return;
  dialog_->_pickTime(PlannedTime{hour, minute});
  emit changed();
}

bool PlanDialogForm::save() {
  if (!dialog_) return false;
  // Without a plan the dialog stays open with its callback still in place, so the user can correct
  // the input and save again.
  const std::optional<PlannedEvent> plan = dialog_->_save();
  if (!plan) return false;
  // The callback is moved out and the dialog closed before it runs, so a callback that opens the
  // dialog again is not undone here. `plan` is a separate copy and outlives the reset.
  SaveCallback onSave = std::move(onSave_);
  dialog_.reset();
  emit openChanged();
  if (onSave) onSave(*plan);
  return true;
}

void PlanDialogForm::cancel() {
  if (!dialog_) return;
  dialog_.reset();
  // Lets go of the callback and what it captured; a cancelled dialog does not call it.
  onSave_ = nullptr;
  emit openChanged();
}

// ---- the planner ----

EventPlannerViewModel::EventPlannerViewModel(DataFolder& folder, SaleEventProvider* provider,
                                             std::vector<Recipe> recipes, std::vector<CostCatalogItem> pantryItems,
                                             std::vector<PackagingItem> packagingItems, QObject* parent,
                                             DateTime today)
    : QObject(parent),
      store_(folder),
      provider_(provider),
      recipes_(std::move(recipes)),
      pantry_(std::move(pantryItems)),
      packaging_(std::move(packagingItems)),
      month_(event_planner::monthOf(today)),
      selected_(today.startOfDay()),
      days_({"dayNumber", "inMonth", "selected", "hasEvents", "dateIso", "dayName"}, this),
      plans_({"planId", "title", "timeLine", "locationLine", "notesLine"}, this),
      dialog_(this) {
  // month_ and selected_ must be set by now, since reload() ends in redraw(), which builds the
  // grid from them.
  reload();
}

void EventPlannerViewModel::setCallbacks(EventCallback converted, NoticeCallback notice) {
  converted_ = std::move(converted);
  notice_ = std::move(notice);
}

void EventPlannerViewModel::reload() {
  try {
    store_.load();
    items_ = store_.items();
  } catch (const StorageError& error) {
    // The planner stays usable and shows no plans; the store refuses to save over what it could
    // not read.
    diag::log(std::string("⚠️ Could not read the planned events: ") + error.what());
    items_.clear();
  }
  redraw();
}

// The lambdas passed in capture by reference, which works because `run` is called before this
// returns. items_ is copied only after the run succeeds; a StorageError skips the copy, so the
// redraw uses the plans from before.
template <typename Change>
void EventPlannerViewModel::change(Change&& run) {
  try {
    run();
    items_ = store_.items();
  } catch (const StorageError& error) {
    diag::log(std::string("⚠️ Could not save the planned events: ") + error.what());
    if (notice_) notice_(QStringLiteral("Could not save the planned events."));
  }
  redraw();
}

void EventPlannerViewModel::redraw() {
  // The values of a cell follow the order of the names given to days_ in the constructor, and the
  // rows below follow those of plans_. Reordering one side alone would put values under the wrong
  // name.
  std::vector<QVariantList> cells;
  for (const DateTime& day : event_planner::_daysForMonthGrid(month_))
    cells.push_back({day.day(), event_planner::isInMonth(day, month_), event_planner::isSameDay(day, selected_),
                     event_planner::_hasEvents(items_, day), isoDay(day),
                     QString::fromStdString(day.format("yMMMd"))});
  days_.setRows(std::move(cells));
  std::vector<QVariantList> rows;
  for (const PlannedEvent& plan : dayPlans()) {
    const event_planner::PlanCard card = event_planner::planCard(plan);
    rows.push_back({q(plan.id), q(card.title), q(card.timeLine), q(card.locationLine), q(card.notesLine)});
  }
  plans_.setRows(std::move(rows));
  // monthTitle and noPlansText both notify through this signal, so it is needed after a change of
  // the selected day too, not just of the month.
  emit monthChanged();
}

// The rows of plans_ are built from this list, and editPlan, deletePlan and convertPlan index into
// it again. A row number therefore holds only while items_ and selected_ are as they were at the
// last redraw().
std::vector<PlannedEvent> EventPlannerViewModel::dayPlans() const { return event_planner::_eventsOn(items_, selected_); }

QString EventPlannerViewModel::title() const { return QString::fromUtf8(event_planner::kTitle); }
QString EventPlannerViewModel::monthTitle() const { return q(event_planner::_monthTitle(month_)); }
QStringList EventPlannerViewModel::weekdayHeader() {
  QStringList names;
  for (const char* name : event_planner::kWeekdayHeader) names << QString::fromUtf8(name);
  return names;
}
QString EventPlannerViewModel::noPlansText() const { return q(event_planner::noPlansText(selected_)); }
QStringList EventPlannerViewModel::actionLabels() {
  return {QString::fromUtf8(event_planner::kEditAction), QString::fromUtf8(event_planner::kConvertAction),
          QString::fromUtf8(event_planner::kDeleteAction)};
}
QString EventPlannerViewModel::actionsTooltip() const { return QString::fromUtf8(event_planner::kActionsTooltip); }

void EventPlannerViewModel::previousMonth() {
  // selected_ stays where it was, so the plan list still shows the earlier day even when the new
  // grid does not contain it.
  month_ = event_planner::previousMonth(month_);
  redraw();
}
void EventPlannerViewModel::nextMonth() {
  month_ = event_planner::nextMonth(month_);
  redraw();
}

void EventPlannerViewModel::selectDay(int cell) {
  // Rebuilds the grid that redraw() showed for month_, so a cell number means the same day in
  // both. With 42 cells, 0 to 41 pass and 42 is refused.
  const std::vector<DateTime> grid = event_planner::_daysForMonthGrid(month_);
  if (cell < 0 || cell >= static_cast<int>(grid.size())) return;
  // A day of a neighbouring month can be selected too; month_ does not follow it, so the grid
  // stays put.
  selected_ = grid[static_cast<std::size_t>(cell)];
  redraw();
}

void EventPlannerViewModel::addPlan() {
  // The callback runs only once the dialog has closed with a plan. Capturing `this` holds because
  // dialog_ is a member of the planner.
  dialog_.openFor(std::nullopt, selected_, [this](const PlannedEvent& plan) { change([&] { store_.upsert(plan); }); });
}

void EventPlannerViewModel::addPlanOn(int cell) {
  const std::vector<DateTime> grid = event_planner::_daysForMonthGrid(month_);
  if (cell < 0 || cell >= static_cast<int>(grid.size())) return;
  // selected_ does not move to this cell, so a plan saved for that day marks the grid but joins
  // the list only if the day is also the selected one.
  dialog_.openFor(std::nullopt, grid[static_cast<std::size_t>(cell)],
                  [this](const PlannedEvent& plan) { change([&] { store_.upsert(plan); }); });
}

void EventPlannerViewModel::editPlan(int row) {
  const std::vector<PlannedEvent> plans = dayPlans();
  if (row < 0 || row >= static_cast<int>(plans.size())) return;
  // The dialog works on a copy, so items_ stays as it is until a save passes the edited plan to
  // upsert.
  dialog_.openFor(plans[static_cast<std::size_t>(row)], selected_,
                  [this](const PlannedEvent& plan) { change([&] { store_.upsert(plan); }); });
}

void EventPlannerViewModel::deletePlan(int row) {
  const std::vector<PlannedEvent> plans = dayPlans();
  if (row < 0 || row >= static_cast<int>(plans.size())) return;
  const std::string id = plans[static_cast<std::size_t>(row)].id;
  change([&] { store_.remove(id); });
}

void EventPlannerViewModel::convertPlan(int row) {
  const std::vector<PlannedEvent> plans = dayPlans();
  if (row < 0 || row >= static_cast<int>(plans.size())) return;
  const PlannedEvent plan = plans[static_cast<std::size_t>(row)];
  // Only a draft event is made here. The stored plan stays until the editor reports a save, so
  // leaving the editor early keeps it.
  auto* editor =
      new SaleEventEditorViewModel(event_planner::_convertToSaleEvent(plan), recipes_, packaging_, pantry_, this);
  editor->setNoticeCallback([this](const QString& text) {
    if (notice_) notice_(text);
  });
  // Captured by value below, because the callback runs after `plan` has gone out of scope.
  const std::string planId = plan.id;
  editor->setSavedCallback([this, planId](const SaleEvent& event) { finishConversion(event, planId); });
  replacePage(page_, editor);
  emit pageRequested(QUrl(QStringLiteral("qrc:/qt/qml/Crumbwise/Sales/SaleEventEditorPage.qml")), editor);
}

// Runs when the editor has saved. With a provider, storeConvertedPlan works on both the provider
// and the plan store; without one the plan is removed here and the event travels on only through
// converted_.
void EventPlannerViewModel::finishConversion(const SaleEvent& event, const std::string& planId) {
  PlanConversionResult result;
  if (provider_) {
    result = storeConvertedPlan(*provider_, store_, event, planId);
  } else {
    change([&] { store_.remove(planId); });
  }
  // storeConvertedPlan uses store_ directly rather than through change(), so items_ has to be
  // copied again before the redraw.
  try {
    items_ = store_.items();
  } catch (const StorageError&) {
  }
  redraw();
  if (result.eventStored && notice_) notice_(QString::fromUtf8(event_planner::kCreatedNotice));
  if (converted_) converted_(event);
  // Comes last, so the notice and converted_ have run before the planner is asked to close.
  emit closeRequested();
}

}  // namespace crumbwise::app
