/*
 * Runs the sales list: it holds the events on display and the current query, and redraw derives
 * the card rows, totals and body state from them. Filter changes update query_, emit
 * filtersChanged and redraw. Editor, details and planner pages are created here as children, and
 * their results come back through takeReturnedEvent or deleteConfirmed. Both of those change the
 * shown list first and then call the opener's callback, so the screen does not wait for the reload
 * that later replaces displayed_.
 */
#include "sales/sales_list_view_model.h"

#include "platform/platform_services.h"
#include "sales/day_text.h"
#include "sales/event_planner_view_model.h"
#include "sales/pushed_page.h"
#include "sales/sale_event_details_view_model.h"
#include "sales/sale_event_editor_view_model.h"
#include "sales/sales_list.h"

namespace crumbwise::app {

namespace {

QUrl salesPage(const char* file) {
  return QUrl(QStringLiteral("qrc:/qt/qml/Crumbwise/Sales/%1").arg(QLatin1String(file)));
}

QString q(const std::string& text) { return QString::fromStdString(text); }
QString q(const std::optional<std::string>& text) { return text ? q(*text) : QString(); }

}  // namespace

SalesListViewModel::SalesListViewModel(QObject* parent)
    : QObject(parent),
      events_({"eventId", "title", "dateLine", "channelLine", "locationLine", "sellerLine", "estimatedHeading",
               "estimatedRevenueLine", "estimatedCogsLine", "estimatedProfitLine", "actualHeading", "discountLine",
               "actualRevenueLine", "actualProfitLine", "actualProfitIsLoss"},
              this) {
  redraw();
}

void SalesListViewModel::setLists(const std::vector<SaleEvent>& events, const std::vector<Recipe>& recipes,
                                  const std::vector<CostCatalogItem>& pantryItems,
                                  const std::vector<PackagingItem>& packagingItems) {
  // Copies the events into a shared vector; callers that already hold one can use the sharing
  // variant and avoid the copy.
  setListsSharingEvents(std::make_shared<const std::vector<SaleEvent>>(events), recipes, pantryItems, packagingItems);
}

void SalesListViewModel::setListsSharingEvents(std::shared_ptr<const std::vector<SaleEvent>> events,
                                               const std::vector<Recipe>& recipes,
                                               const std::vector<CostCatalogItem>& pantryItems,
                                               const std::vector<PackagingItem>& packagingItems) {
  // These go in before redraw because the cards and totals are computed from the recipes and
  // packaging as well as the events.
  recipes_ = recipes;
  pantry_ = pantryItems;
  packaging_ = packagingItems;
  // The home screen hands a fresh list after every load; it is always the stored truth, so the
  // shown copy (which may hold a returned event ahead of the reload) is replaced.
  displayed_ = events ? std::move(events) : std::make_shared<const std::vector<SaleEvent>>();
  // A null list has become an empty one by now, since redraw dereferences displayed_. Open details
  // pages hear of the fresh list only after the list itself has been redrawn.
  redraw();
  emit eventsReplaced();
}

void SalesListViewModel::setCallbacks(EventCallback addOrUpdate, IdCallback remove, NoticeCallback notice) {
  addOrUpdate_ = std::move(addOrUpdate);
  remove_ = std::move(remove);
  notice_ = std::move(notice);
}

void SalesListViewModel::setPlannerServices(DataFolder* folder, SaleEventProvider* provider) {
  // Both pointers are borrowed; openPlanner does nothing until a folder is set.
  folder_ = folder;
  provider_ = provider;
}

QString SalesListViewModel::title() const { return QString::fromUtf8(sales_list::kTitle); }

std::vector<SaleEvent> SalesListViewModel::shownEvents() const { return sales_list::shownEvents(*displayed_, query_); }

// Recomputes everything shown from displayed_, query_, packaging_ and recipes_. Call it after
// changing any of them; nothing else updates the rows or totals.
void SalesListViewModel::redraw() {
  const sales_list::ShownEventCards shown = sales_list::shownEventCards(*displayed_, query_, packaging_, recipes_);
  totals_ = shown.totals;
  std::vector<QVariantList> rows;
  rows.reserve(shown.cards.size());
  for (const sales_list::EventCard& card : shown.cards) {
    // Follows the role order in the constructor. The estimated lines are revenue, COGS and profit
    // here, whereas the details page lists COGS first.
    rows.push_back({q(card.id), q(card.title), q(card.dateLine), q(card.channelLine), q(card.locationLine),
                    q(card.sellerLine), q(card.estimatedHeading), q(card.estimatedLines[0]),
                    q(card.estimatedLines[1]), q(card.estimatedLines[2]), q(card.actualHeading),
                    q(card.discountLine), q(card.actualRevenueLine), q(card.actualProfitLine),
                    card.actualProfitIsLoss});
  }
  events_.setRows(std::move(rows));
  // Both counts are needed to tell an empty list from a filter without matches: no events gives
  // (0, 0), while five events with none matching gives (5, 0).
  bodyState_ = static_cast<int>(sales_list::body(displayed_->size(), shown.cards.size()));
  totalsHeadings_.clear();
  totalsEstimated_.clear();
  totalsActual_.clear();
  for (const sales_list::TotalsColumn& column : sales_list::totalsCard(totals_)) {
    totalsHeadings_ << q(column.heading);
    totalsEstimated_ << q(column.estimated);
    totalsActual_ << q(column.actual);
  }
  // Emitted last, so readers find rows, totals and body state from the same pass.
  emit shownChanged();
}

void SalesListViewModel::setSearchText(const QString& text) {
  // Unchanged text returns early, which spares a redraw when the page writes back the value it
  // just read.
  if (text.toStdString() == query_.searchText) return;
  query_.searchText = text.toStdString();
  emit filtersChanged();
  redraw();
}

QStringList SalesListViewModel::channelChoices() {
  QStringList labels;
  for (const auto& [channel, label] : sales_list::channelFilterChoices()) labels << q(label);
  return labels;
}

int SalesListViewModel::channelIndex() const {
  const auto choices = sales_list::channelFilterChoices();
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].first == query_.channel) return static_cast<int>(i);
  // Falls back to the first filter choice, where the editor's channelIndex returns -1.
  return 0;
}

void SalesListViewModel::setChannelIndex(int index) {
  const auto choices = sales_list::channelFilterChoices();
  if (index < 0 || index >= static_cast<int>(choices.size())) return;
  if (choices[static_cast<std::size_t>(index)].first == query_.channel) return;
  query_.channel = choices[static_cast<std::size_t>(index)].first;
  emit filtersChanged();
  redraw();
}

QString SalesListViewModel::dateRangeText() const { return q(sales_list::dateRangeButtonText(query_.dateRange)); }
QString SalesListViewModel::rangeStartIso() const {
  return query_.dateRange ? isoDay(query_.dateRange->start) : QString();
}
QString SalesListViewModel::rangeEndIso() const { return query_.dateRange ? isoDay(query_.dateRange->end) : QString(); }
QString SalesListViewModel::pickerFirstIso() const {
  // The window is worked out from the current time and the chosen range on each read, so it is not
  // fixed when the screen opens.
  return isoDay(sales_list::dateRangePickerWindow(DateTime::now(), query_.dateRange).first);
}
QString SalesListViewModel::pickerLastIso() const {
  return isoDay(sales_list::dateRangePickerWindow(DateTime::now(), query_.dateRange).last);
}

QString SalesListViewModel::pickerTodayIso() const { return isoDay(DateTime::now()); }

void SalesListViewModel::setDateRange(const QString& firstDay, const QString& lastDay) {
  const std::optional<DateTime> first = dayFromIso(firstDay);
  const std::optional<DateTime> last = dayFromIso(lastDay);
  // If either day cannot be read, the previous range stays in force; half a range is never
  // applied.
  if (!first || !last) return;
  query_.dateRange = SalesDateRange::forDays(*first, *last);  // a reversed pick is swapped
  emit filtersChanged();
  redraw();
}

void SalesListViewModel::clearDateRange() {
  query_.dateRange.reset();
  emit filtersChanged();
  redraw();
}

void SalesListViewModel::clearFilters() {
  // Resets search text, channel and date range together, with one signal and one redraw.
  query_ = SalesEventQuery{};
  emit filtersChanged();
  redraw();
}

// Builds a new query instead of adding to the old one, so earlier filters do not carry over. The
// range applies only if both ends parse; otherwise the search text is used without one. Unlike
// setDateRange, the ends are taken as given, without swapping.
void SalesListViewModel::applyDrillDown(const QString& searchText, const QString& rangeStartIso,
                                        const QString& rangeEndIso) {
  const std::optional<DateTime> start = DateTime::parseIso(rangeStartIso.toStdString());
  const std::optional<DateTime> end = DateTime::parseIso(rangeEndIso.toStdString());
  query_ = sales_list::initialQuery(searchText.toStdString(),
                                    start && end ? std::optional<SalesDateRange>(SalesDateRange{*start, *end})
                                                 : std::nullopt);
  emit filtersChanged();
  redraw();
}

void SalesListViewModel::applyDrillDown(const std::string& searchText, const DateTime& rangeStart,
                                        const DateTime& rangeEnd) {
  query_ = sales_list::initialQuery(searchText, SalesDateRange{rangeStart, rangeEnd});
  emit filtersChanged();
  redraw();
}

// Gives the editor its data and the notice route. The saved callback is left to the caller, who
// must set it before the page can save.
SaleEventEditorViewModel* SalesListViewModel::makeEditor(const std::optional<SaleEvent>& event, QObject* parent) {
  auto* editor = new SaleEventEditorViewModel(event, recipes_, packaging_, pantry_, parent);
  editor->setNoticeCallback([this](const QString& text) {
    if (notice_) notice_(text);
  });
  return editor;
}

void SalesListViewModel::addEvent() {
  SaleEventEditorViewModel* editor = makeEditor(std::nullopt, this);
  editor->setSavedCallback(
      [this](const SaleEvent& event) { takeReturnedEvent(event, QString::fromUtf8(sales_list::kSavedNotice)); });
  // The new view model is recorded before the page is requested, so page_ already refers to it
  // when the signal is handled.
  replacePage(page_, editor);
  emit pageRequested(salesPage("SaleEventEditorPage.qml"), editor);
}

bool SalesListViewModel::openDetails(const QString& eventId) {
  const std::string id = eventId.toStdString();
  const SaleEvent* found = nullptr;
  for (const SaleEvent& event : *displayed_)
    if (event.id == id) {
      found = &event;
      break;
    }
  // The id may no longer be in the shown list, for example after a reload; the caller gets false
  // and no page is pushed.
  if (!found) return false;
  // The details page takes its own copy of the event, so it does not depend on the vector `found`
  // points into, which the next edit or reload replaces.
  auto* details = new SaleEventDetailsViewModel(*found, recipes_, pantry_, packaging_, this);
  // Without platform services the page gets a null share service, and its share and export actions
  // return false.
  details->setShareService(platform_ ? &platform_->share() : nullptr);
  // An edit passes an empty notice, which takeReturnedEvent treats as none. The delete goes
  // straight to deleteConfirmed because the details page has already asked.
  details->setCallbacks(
      [this](const SaleEvent& event) { takeReturnedEvent(event, QString()); },
      [this](const std::string& id) {
        sales_list::logDeleteRequest(id);
        deleteConfirmed(id);
      });
  // Brings a reloaded version of the event to the open page. With details as the context object,
  // the connection ends when that view model is destroyed. If the event is missing from the new
  // list, the page keeps its last copy.
  connect(this, &SalesListViewModel::eventsReplaced, details, [this, details] {
    for (const SaleEvent& event : *displayed_)
      if (event.id == details->displayedEvent().id) details->showEvent(event);
  });
  connect(details, &SaleEventDetailsViewModel::bulkCalculatorRequested, this,
          &SalesListViewModel::bulkCalculatorRequested);
  replacePage(page_, details);
  emit pageRequested(salesPage("SaleEventDetailsPage.qml"), details);
  return true;
}

void SalesListViewModel::openPlanner() {
  if (!folder_) return;
  // The folder is passed by reference and so was checked above; the provider is handed on as a
  // pointer and may be null here.
  auto* planner = new EventPlannerViewModel(*folder_, provider_, recipes_, pantry_, packaging_, this);
  planner->setCallbacks(
      [this](const SaleEvent& event) {
        takeReturnedEvent(event, QString::fromUtf8(sales_list::kCreatedFromPlannerNotice));
      },
      [this](const QString& text) {
        if (notice_) notice_(text);
      });
  replacePage(page_, planner);
  emit pageRequested(salesPage("EventPlannerPage.qml"), planner);
}

void SalesListViewModel::takeReturnedEvent(const SaleEvent& event, const QString& notice) {
  // The helper returns two things: the list to show and the finalized event. The finalized one
  // goes to the opener, not the event as it came in.
  sales_list::ReturnedEvent returned = sales_list::takeReturnedEvent(*displayed_, event, packaging_, pantry_, recipes_);
  // The old vector may be shared with whoever supplied it, so it is replaced and not modified.
  displayed_ = std::make_shared<const std::vector<SaleEvent>>(std::move(returned.displayed));
  redraw();
  // Called after the shown list is updated: if the callback delivers a fresh list at once, that
  // list stands and is not overwritten. Without a callback the event is shown but nothing is
  // stored and no notice appears.
  const bool saved = addOrUpdate_ && addOrUpdate_(returned.finalized);
  if (saved && !notice.isEmpty() && notice_) notice_(notice);
}

void SalesListViewModel::requestDelete(const QString& eventId) {
  const std::string id = eventId.toStdString();
  sales_list::logDeleteRequest(id);
  // Holds one id at a time; a second request before the answer replaces the first, together with
  // its message.
  pendingDelete_ = id;
  deleteMessage_ = q(sales_list::deleteConfirmationText(*displayed_, id));
  emit deleteDialogChanged();
}

void SalesListViewModel::answerDelete(bool confirmed) {
  if (!pendingDelete_) return;
  // Copied out before the reset, which destroys the stored string. Clearing it before acting also
  // means a repeated answer finds nothing pending.
  const std::string id = *pendingDelete_;
  pendingDelete_.reset();
  emit deleteDialogChanged();
  if (!confirmed) return;
  deleteConfirmed(id);
}

// Shared end of both delete paths, the list's own dialog and the details page; it asks nothing, so
// callers must have the confirmation already.
void SalesListViewModel::deleteConfirmed(const std::string& id) {
  displayed_ = std::make_shared<const std::vector<SaleEvent>>(sales_list::_removeDisplayedSaleEventById(*displayed_, id));
  redraw();
  // The card is gone from the screen by now whatever the callback returns; the result decides only
  // whether the deleted notice appears.
  const bool deleted = remove_ && remove_(id);
  if (deleted && notice_) notice_(QString::fromUtf8(sales_list::kDeletedNotice));
}

}  // namespace crumbwise::app
