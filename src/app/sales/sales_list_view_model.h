#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"
#include "sales/sales_event_query.h"
#include "sales/sales_row_model.h"

namespace crumbwise {
class DataFolder;
class PlatformServices;
class SaleEventProvider;
}  // namespace crumbwise

namespace crumbwise::app {

class SaleEventEditorViewModel;
class SaleEventDetailsViewModel;
class EventPlannerViewModel;

// The Sales tab: the shown events through the filter bar's query, the totals card, the event
// cards, the delete confirmation and the pages it opens (editor, details, planner). It owns no
// records: every returned event is finalized and handed to the add-or-update callback, and deletes
// go to the delete callback; new lists come back through setLists.
class SalesListViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The home screen makes the Sales tab's view-model.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(crumbwise::app::SalesRowModel* events READ events CONSTANT)
  // 0: "No sales events yet.", 1: "No matching sales events.", 2: the list.
  Q_PROPERTY(int bodyState READ bodyState NOTIFY shownChanged)
  Q_PROPERTY(QStringList totalsHeadings READ totalsHeadings NOTIFY shownChanged)
  Q_PROPERTY(QStringList totalsEstimated READ totalsEstimated NOTIFY shownChanged)
  Q_PROPERTY(QStringList totalsActual READ totalsActual NOTIFY shownChanged)
  Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filtersChanged)
  Q_PROPERTY(QStringList channelChoices READ channelChoices CONSTANT)
  // 0 is "All channels", then the seven channels in order.
  Q_PROPERTY(int channelIndex READ channelIndex WRITE setChannelIndex NOTIFY filtersChanged)
  Q_PROPERTY(QString dateRangeText READ dateRangeText NOTIFY filtersChanged)
  // Where the range picker starts and what it offers, as "yyyy-MM-dd".
  Q_PROPERTY(QString rangeStartIso READ rangeStartIso NOTIFY filtersChanged)
  Q_PROPERTY(QString rangeEndIso READ rangeEndIso NOTIFY filtersChanged)
  Q_PROPERTY(QString pickerFirstIso READ pickerFirstIso NOTIFY filtersChanged)
  Q_PROPERTY(QString pickerLastIso READ pickerLastIso NOTIFY filtersChanged)
  Q_PROPERTY(QString pickerTodayIso READ pickerTodayIso NOTIFY filtersChanged)
  Q_PROPERTY(bool deleteDialogOpen READ deleteDialogOpen NOTIFY deleteDialogChanged)
  Q_PROPERTY(QString deleteDialogMessage READ deleteDialogMessage NOTIFY deleteDialogChanged)

 public:
  // Each returns whether the change was saved; success notices wait for it.
  using EventCallback = std::function<bool(const SaleEvent&)>;
  using IdCallback = std::function<bool(const std::string&)>;
  using NoticeCallback = std::function<void(const QString&)>;

  explicit SalesListViewModel(QObject* parent = nullptr);

  // The home screen's lists; the filters stay as they are.
  void setLists(const std::vector<SaleEvent>& events, const std::vector<Recipe>& recipes,
                const std::vector<CostCatalogItem>& pantryItems, const std::vector<PackagingItem>& packagingItems);
  // The same with the events kept as shared, not copied (the home screen's own list).
  void setListsSharingEvents(std::shared_ptr<const std::vector<SaleEvent>> events, const std::vector<Recipe>& recipes,
                             const std::vector<CostCatalogItem>& pantryItems,
                             const std::vector<PackagingItem>& packagingItems);
  // A new pantry alone changes no card or total; the editors opened next take it.
  void setPantryItems(const std::vector<CostCatalogItem>& pantryItems) { pantry_ = pantryItems; }
  void setCallbacks(EventCallback addOrUpdate, IdCallback remove, NoticeCallback notice);
  // What the planner needs to store a converted plan; without them the planner cannot be opened.
  void setPlannerServices(DataFolder* folder, SaleEventProvider* provider);
  // What the details page shares and exports through.
  void setPlatform(PlatformServices* platform) { platform_ = platform; }

  QString title() const;
  SalesRowModel* events() { return &events_; }
  int bodyState() const { return bodyState_; }
  QStringList totalsHeadings() const { return totalsHeadings_; }
  QStringList totalsEstimated() const { return totalsEstimated_; }
  QStringList totalsActual() const { return totalsActual_; }
  // Worked out when asked: the page keeps its rows, not a second copy of the events.
  std::vector<SaleEvent> shownEvents() const;
  const std::vector<SaleEvent>& displayedEvents() const { return *displayed_; }
  const SalesEventHeaderTotals& totals() const { return totals_; }

  QString searchText() const { return QString::fromStdString(query_.searchText); }
  void setSearchText(const QString& text);
  static QStringList channelChoices();
  int channelIndex() const;
  void setChannelIndex(int index);
  QString dateRangeText() const;
  QString rangeStartIso() const;
  QString rangeEndIso() const;
  QString pickerFirstIso() const;
  QString pickerLastIso() const;
  QString pickerTodayIso() const;
  // The range picker's answer: whole days from `firstDay` to `lastDay` ("yyyy-MM-dd").
  Q_INVOKABLE void setDateRange(const QString& firstDay, const QString& lastDay);
  // Cancelling the range picker removes the date filter.
  Q_INVOKABLE void clearDateRange();
  Q_INVOKABLE void clearFilters();

  // The Profit tab's drill-down: the product name as the search text and the period as the date
  // range, both ends included (ProfitDrillDown's searchText, rangeStart and rangeEnd as ISO text).
  Q_INVOKABLE void applyDrillDown(const QString& searchText, const QString& rangeStartIso, const QString& rangeEndIso);
  void applyDrillDown(const std::string& searchText, const DateTime& rangeStart, const DateTime& rangeEnd);

  // "Add Sale Event": asks the page to push a new editor.
  Q_INVOKABLE void addEvent();
  // A card tapped, or the Home tab's recent events: asks the page to push the event's details.
  // False when no displayed event has that id.
  Q_INVOKABLE bool openDetails(const QString& eventId);
  // The title bar's planner button.
  Q_INVOKABLE void openPlanner();

  // A delete asked for from a details page (or a card): opens the confirmation.
  Q_INVOKABLE void requestDelete(const QString& eventId);
  bool deleteDialogOpen() const { return pendingDelete_.has_value(); }
  QString deleteDialogMessage() const { return deleteMessage_; }
  // The dialog's answer: true for "Delete".
  Q_INVOKABLE void answerDelete(bool confirmed);
  // A delete confirmed on a details page: done without asking again.
  void deleteConfirmed(const std::string& eventId);

  // An event back from the editor, the details or the planner: finalized, shown and handed on.
  void takeReturnedEvent(const SaleEvent& event, const QString& notice);

 signals:
  void shownChanged();
  void filtersChanged();
  void deleteDialogChanged();
  // The page pushes `page` with `{ viewModel: viewModel }` on its stack.
  void pageRequested(const QUrl& page, QObject* viewModel);
  // Pages opened from here (details) hear of each new list, so they show the stored event.
  void eventsReplaced();
  // A details page asked for the bulk calculator in event mode (see SaleEventDetailsViewModel).
  void bulkCalculatorRequested(const crumbwise::SaleEvent& event);

 private:
  void redraw();
  SaleEventEditorViewModel* makeEditor(const std::optional<SaleEvent>& event, QObject* parent);

  SalesRowModel events_;
  // The home screen's list, or this page's own while it shows a returned event ahead of the reload.
  std::shared_ptr<const std::vector<SaleEvent>> displayed_ = std::make_shared<const std::vector<SaleEvent>>();
  std::vector<Recipe> recipes_;
  std::vector<CostCatalogItem> pantry_;
  std::vector<PackagingItem> packaging_;
  SalesEventQuery query_;
  SalesEventHeaderTotals totals_;
  int bodyState_ = 0;
  QStringList totalsHeadings_, totalsEstimated_, totalsActual_;
  EventCallback addOrUpdate_;
  IdCallback remove_;
  NoticeCallback notice_;
  DataFolder* folder_ = nullptr;
  SaleEventProvider* provider_ = nullptr;
  PlatformServices* platform_ = nullptr;
  std::optional<std::string> pendingDelete_;
  QString deleteMessage_;
  // The view-model of the page pushed from here last; the next push replaces it, since a new
  // page can only be opened once that one has left the stack.
  QPointer<QObject> page_;
};

}  // namespace crumbwise::app
