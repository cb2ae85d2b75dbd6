#pragma once
#include <QDate>
#include <QDateTime>
#include <QVariantList>
#include <QObject>
#include <QUrl>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSharedPointer>
#include <QTimer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/product_breakdown.h"
#include "analytics/profit_chart.h"
#include "analytics/profit_inputs.h"
#include "analytics/profit_processing.h"
#include "analytics/profit_settings.h"
#include "analytics/profit_settings_store.h"
#include "profit/profit_breakdown_list_model.h"
#include "profit/profit_chart_point_model.h"
#include "records/packaging_item.h"
#include "records/recipe.h"
#include "records/sale_event.h"


namespace crumbwise {
class DataFolder;
class ClipboardService;
class ShareService;
}  // namespace crumbwise

namespace crumbwise::app {

// The Profit tab: the five settings (stored on every change), the summary cards, the chart, the
// top products and the product breakdown table of the anchor period, and the two exports. The
// lists come from the home screen; a settings change only re-runs the processing over the
// figures kept from the last lists, never storage.
class YearlyProfitViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Profit tab's wiring in app_tabs.cpp.")

  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
  Q_PROPERTY(QString emptyBody READ emptyBody CONSTANT)
  Q_PROPERTY(QString aggregatedNote READ aggregatedNote CONSTANT)
  Q_PROPERTY(QString retrospectiveNote READ retrospectiveNote CONSTANT)
  Q_PROPERTY(QString detailsTitle READ detailsTitle CONSTANT)
  Q_PROPERTY(QString detailsNote READ detailsNote CONSTANT)
  Q_PROPERTY(QString shareButtonText READ shareButtonText CONSTANT)
  Q_PROPERTY(QString exportButtonText READ exportButtonText CONSTANT)
  Q_PROPERTY(QString footerText READ footerText CONSTANT)
  Q_PROPERTY(QString topProfitHeading READ topProfitHeading CONSTANT)
  Q_PROPERTY(QString topUnitsHeading READ topUnitsHeading CONSTANT)
  Q_PROPERTY(QString chartCaption READ chartCaption CONSTANT)
  Q_PROPERTY(QString copyCsvToolTip READ copyCsvToolTip CONSTANT)

  // The settings bar.
  Q_PROPERTY(QStringList timeframes READ timeframes CONSTANT)
  Q_PROPERTY(QStringList channels READ channels CONSTANT)
  Q_PROPERTY(QStringList modes READ modes CONSTANT)
  Q_PROPERTY(QStringList chartStyleItems READ chartStyleItems CONSTANT)
  Q_PROPERTY(QString timeframe READ timeframe WRITE setTimeframe NOTIFY settingsChanged)
  Q_PROPERTY(QString channel READ channel WRITE setChannel NOTIFY settingsChanged)
  Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY settingsChanged)
  Q_PROPERTY(QString chartStyle READ chartStyle WRITE setChartStyle NOTIFY settingsChanged)
  Q_PROPERTY(int timeframeIndex READ timeframeIndex NOTIFY settingsChanged)
  Q_PROPERTY(int channelIndex READ channelIndex NOTIFY settingsChanged)
  Q_PROPERTY(int modeIndex READ modeIndex NOTIFY settingsChanged)
  Q_PROPERTY(int chartStyleIndex READ chartStyleIndex NOTIFY settingsChanged)
  // Dates as QDateTime at local midnight, the type QML's date maps to.
  Q_PROPERTY(QDateTime anchorDate READ anchorDate WRITE setAnchorDate NOTIFY settingsChanged)
  Q_PROPERTY(QString anchorButtonText READ anchorButtonText NOTIFY settingsChanged)
  // The anchor day and the pickable days as "yyyy-MM-dd", as the shared date picker takes them.
  Q_PROPERTY(QString anchorIso READ anchorIso WRITE setAnchorIso NOTIFY settingsChanged)
  Q_PROPERTY(QString firstPickableIso READ firstPickableIso CONSTANT)
  Q_PROPERTY(QString lastPickableIso READ lastPickableIso CONSTANT)
  Q_PROPERTY(QDateTime firstPickableDate READ firstPickableDate CONSTANT)
  Q_PROPERTY(QDateTime lastPickableDate READ lastPickableDate CONSTANT)

  // Contents.
  Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY resultsChanged)
  Q_PROPERTY(QString revenueCardLabel READ revenueCardLabel NOTIFY resultsChanged)
  Q_PROPERTY(QString revenueCardValue READ revenueCardValue NOTIFY resultsChanged)
  Q_PROPERTY(QString costCardLabel READ costCardLabel NOTIFY resultsChanged)
  Q_PROPERTY(QString costCardValue READ costCardValue NOTIFY resultsChanged)
  Q_PROPERTY(QString profitCardLabel READ profitCardLabel NOTIFY resultsChanged)
  Q_PROPERTY(QString profitCardValue READ profitCardValue NOTIFY resultsChanged)
  Q_PROPERTY(QStringList topProfitLines READ topProfitLines NOTIFY resultsChanged)
  Q_PROPERTY(QStringList topUnitsLines READ topUnitsLines NOTIFY resultsChanged)
  Q_PROPERTY(bool detailsExpanded READ detailsExpanded WRITE setDetailsExpanded NOTIFY detailsExpandedChanged)

  // The chart.
  Q_PROPERTY(bool chartShowsLines READ chartShowsLines NOTIFY chartChanged)
  Q_PROPERTY(QStringList periodLabels READ periodLabels NOTIFY chartChanged)
  Q_PROPERTY(QVariantList revenueValues READ revenueValues NOTIFY chartChanged)
  Q_PROPERTY(QVariantList costValues READ costValues NOTIFY chartChanged)
  Q_PROPERTY(QVariantList profitValues READ profitValues NOTIFY chartChanged)
  Q_PROPERTY(qreal axisTop READ axisTop NOTIFY chartChanged)
  Q_PROPERTY(qreal axisBottom READ axisBottom NOTIFY chartChanged)
  Q_PROPERTY(qreal chartWidth READ chartWidth NOTIFY chartChanged)
  Q_PROPERTY(qreal chartHeight READ chartHeight CONSTANT)
  Q_PROPERTY(QString valueLabelFormat READ valueLabelFormat NOTIFY chartChanged)
  // The period labels turn when a period's slot is too narrow for a week's key.
  Q_PROPERTY(int periodLabelAngle READ periodLabelAngle NOTIFY chartChanged)
  Q_PROPERTY(QString revenueLegend READ revenueLegend NOTIFY chartChanged)
  Q_PROPERTY(QString costLegend READ costLegend NOTIFY chartChanged)
  Q_PROPERTY(QString profitLegend READ profitLegend NOTIFY chartChanged)
  // Rows x, revenue, cost, profit for the line series' model mappers.
  Q_PROPERTY(crumbwise::app::ProfitChartPointModel* chartPoints READ chartPoints CONSTANT)

  // The product breakdown table of the anchor period.
  Q_PROPERTY(crumbwise::app::ProfitBreakdownListModel* breakdownRows READ breakdownRows CONSTANT)
  Q_PROPERTY(QString breakdownTitle READ breakdownTitle NOTIFY breakdownChanged)
  Q_PROPERTY(QStringList breakdownHeaders READ breakdownHeaders NOTIFY breakdownChanged)
  Q_PROPERTY(int sortColumn READ sortColumn NOTIFY breakdownChanged)
  Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY breakdownChanged)
  Q_PROPERTY(QString breakdownFooter READ breakdownFooter NOTIFY breakdownChanged)

 public:
  // The folder and services must outlive the view-model. `createdAt` is the default anchor.
  YearlyProfitViewModel(DataFolder& folder, ShareService& share, ClipboardService& clipboard, const DateTime& createdAt,
                        QObject* parent = nullptr);

  // New lists from the home screen (after a change of the sale events, recipes or packaging
  // items): the figures are rebuilt from them. Pantry items are not used for any figure.
  void setLists(const std::vector<Recipe>& recipes, const std::vector<SaleEvent>& saleEvents,
                const std::vector<PackagingItem>& packagingItems);
  // The same with the sale events kept as shared, not copied (the home screen's own list).
  void setListsSharingEvents(const std::vector<Recipe>& recipes,
                             std::shared_ptr<const std::vector<SaleEvent>> saleEvents,
                             const std::vector<PackagingItem>& packagingItems);

  QString title() const;
  QString emptyTitle() const;
  QString emptyBody() const;
  QString aggregatedNote() const;
  QString retrospectiveNote() const;
  QString detailsTitle() const;
  QString detailsNote() const;
  QString shareButtonText() const;
  QString exportButtonText() const;
  QString footerText() const;
  QString topProfitHeading() const;
  QString topUnitsHeading() const;
  QString chartCaption() const;
  QString copyCsvToolTip() const;

  QStringList timeframes() const;
  QStringList channels() const;
  QStringList modes() const;
  QStringList chartStyleItems() const;
  QString timeframe() const;
  QString channel() const;
  QString mode() const;
  QString chartStyle() const;
  int timeframeIndex() const;
  int channelIndex() const;
  int modeIndex() const;
  int chartStyleIndex() const;
  QDateTime anchorDate() const;
  QString anchorButtonText() const;
  QDateTime firstPickableDate() const;
  QDateTime lastPickableDate() const;

  // The settings bar: each change is applied, re-processed when it changes the figures, and stored.
  // A value outside its set is ignored.
  void setTimeframe(const QString& timeframe);
  void setChannel(const QString& channel);
  void setMode(const QString& mode);
  void setChartStyle(const QString& chartStyle);
  // A date picked in the anchor date picker becomes the anchor, at the start of that day.
  void setAnchorDate(const QDateTime& picked) { setAnchorDay(picked.date()); }
  QString anchorIso() const { return anchorDate().date().toString(Qt::ISODate); }
  void setAnchorIso(const QString& iso) {
    const QDate day = QDate::fromString(iso, Qt::ISODate);
    if (day.isValid()) setAnchorDay(day);
  }
  QString firstPickableIso() const { return firstPickableDate().date().toString(Qt::ISODate); }
  QString lastPickableIso() const { return lastPickableDate().date().toString(Qt::ISODate); }
  void setAnchorDay(const QDate& date);
  // The chart style drop-down's item at `index`.
  Q_INVOKABLE void selectChartStyle(int index);

  bool showsEmptyState() const;
  QString revenueCardLabel() const { return cardText(0, true); }
  QString revenueCardValue() const { return cardText(0, false); }
  QString costCardLabel() const { return cardText(1, true); }
  QString costCardValue() const { return cardText(1, false); }
  QString profitCardLabel() const { return cardText(2, true); }
  QString profitCardValue() const { return cardText(2, false); }
  QStringList topProfitLines() const;
  QStringList topUnitsLines() const;
  bool detailsExpanded() const { return detailsExpanded_; }
  void setDetailsExpanded(bool expanded);

  bool chartShowsLines() const { return chart_.lines; }
  QStringList periodLabels() const;
  QVariantList revenueValues() const { return seriesValues(0); }
  QVariantList costValues() const { return seriesValues(1); }
  QVariantList profitValues() const { return seriesValues(2); }
  qreal axisTop() const { return chart_.axisTop; }
  qreal axisBottom() const { return chart_.axisBottom; }
  qreal chartWidth() const { return chart_.width; }
  qreal chartHeight() const { return ProfitChart::kHeight; }
  QString valueLabelFormat() const;
  int periodLabelAngle() const;
  QString revenueLegend() const;
  QString costLegend() const;
  QString profitLegend() const;
  ProfitChartPointModel* chartPoints() { return &chartPoints_; }
  // A touched bar or point: its value with two decimals.
  Q_INVOKABLE QString tooltipText(qreal value) const;
  // A point of line `series` (0 revenue, 1 cost, 2 profit) touched at `x`: the value of the
  // nearest period; empty when there is none.
  Q_INVOKABLE QString pointTooltip(int series, qreal x) const;

  ProfitBreakdownListModel* breakdownRows() { return &breakdownRows_; }
  QString breakdownTitle() const;
  QStringList breakdownHeaders() const;
  int sortColumn() const { return breakdown_.sort.column; }
  bool sortAscending() const { return breakdown_.sort.ascending; }
  QString breakdownFooter() const;
  // A tap on a column header: a new sortable column sorts ascending, the current one flips.
  Q_INVOKABLE void tapHeader(int column);
  // The copy button: the table as CSV on the clipboard, then the notice.
  Q_INVOKABLE void copyCsv();
  // A tap on the product name of row `row`: emits productDrillDownRequested.
  Q_INVOKABLE void drillDown(int row);

  // "Share Report": the report text to the share sheet.
  Q_INVOKABLE void shareReport();
  // "Export as PDF": captures `chartArea` as a picture (a null or unpainted item exports without
  // it), builds the PDF and hands it to the share service as "profit_report.pdf". The capture
  // finishes on a later frame; exportFinished tells when the hand-over is done.
  Q_INVOKABLE void exportPdf(QQuickItem* chartArea);
  // The same with the picture already captured (PNG bytes), or without one.
  void exportPdfWith(const std::optional<std::string>& chartPng);

  // Opening the tab counts as a visit for the getting-started checklist; the flag is written
  // only while it is not set.
  void recordVisit();

  const ProfitSettings& settings() const { return settings_; }
  const ProfitResults& results() const { return results_; }
  const ProductBreakdown& breakdown() const { return breakdown_; }
  // What the last drill-down handed over, with the range's end one microsecond before the
  // period's end exactly.
  const std::optional<ProfitDrillDown>& lastDrillDown() const { return lastDrillDown_; }
  QString reportText() const;
  // How many times the figures were rebuilt from new lists (tests: a setting alone rebuilds none).
  int inputRebuilds() const { return inputRebuilds_; }

 signals:
  void settingsChanged();
  void resultsChanged();
  void chartChanged();
  void breakdownChanged();
  void detailsExpandedChanged();
  // A notice for the foot of the screen.
  void noticeRequested(const QString& text);
  // A product name of the breakdown table was tapped: the sales list opens over this screen with
  // `productName` as its search text and the period from `rangeStart` to `rangeEnd` (both
  // included; the end is one millisecond before the period's end, the finest a QDateTime holds;
  // lastDrillDown() has it to the microsecond).
  void productDrillDownRequested(const QString& productName, const QString& recipeId, const QDateTime& rangeStart,
                                 const QDateTime& rangeEnd);
  void exportFinished(bool handedOver);
  // Push `page` over the Profit tab with `viewModel` (the drill-down's sales list).
  void pageRequested(const QUrl& page, QObject* viewModel);

 private:
  void _loadPrefs();
  void _savePrefs();
  void _processData();
  void rebuildBreakdown();
  void publishChart();
  // Applies `next` (from the settings bar), re-processes when needed and stores the settings.
  void changeSettings(const ProfitSettings& next);
  // Ends a chart capture in progress (picture delivered or time-out).
  void finishCapture();
  QString cardText(int card, bool label) const;
  QVariantList seriesValues(int series) const;

  DataFolder& folder_;
  ShareService& share_;
  ClipboardService& clipboard_;
  ProfitSettingsStore store_;
  ProfitSettings settings_;

  // The lists last handed in; the controller hands a list again only when it changed.
  std::vector<Recipe> recipes_;
  std::shared_ptr<const std::vector<SaleEvent>> saleEvents_ = std::make_shared<const std::vector<SaleEvent>>();
  std::vector<PackagingItem> packagingItems_;
  ProfitInputs inputs_;
  int inputRebuilds_ = 0;

  ProfitResults results_;
  ProfitChart chart_;
  ProductBreakdown breakdown_;
  BreakdownSort sort_;
  bool detailsExpanded_ = false;
  std::optional<ProfitDrillDown> lastDrillDown_;

  QSharedPointer<QQuickItemGrabResult> pendingGrab_;
  QTimer captureTimeout_;

  ProfitChartPointModel chartPoints_;
  ProfitBreakdownListModel breakdownRows_;
};

}  // namespace crumbwise::app
