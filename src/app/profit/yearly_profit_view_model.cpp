/*
 * Holds the profit screen's state and feeds it to QML. New lists or a changed setting run through
 * one chain: inputs_ is processed into results_, the chart and its point model are built from
 * that, and the breakdown table is built from the raw lists. Each step stores its outcome before
 * its signal goes out, because the getters QML then calls read those members. Settings are saved
 * after the chain has run. In the PDF export a chart capture races a timer, and whichever ends
 * first clears pendingGrab_ and exports, so the other does nothing.
 */
#include "profit/yearly_profit_view_model.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "analytics/profit_report.h"
#include "analytics/profit_screen_text.h"
#include "analytics/profit_visit.h"
#include "onboarding/onboarding_prefs.h"
#include "platform/clipboard_service.h"
#include "platform/share_service.h"
#include "render/pdf_renderer.h"
#include "storage/data_folder.h"
#include "util/diagnostics.h"

namespace crumbwise::app {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString fromStd(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

template <std::size_t N>
QStringList listOf(const std::array<std::string_view, N>& items) {
  QStringList out;
  for (std::string_view item : items) out.append(fromStd(item));
  return out;
}

// Gives -1 for a value that is not in the list, which leaves a QML drop-down without a selection.
template <std::size_t N>
int indexIn(const std::array<std::string_view, N>& items, const std::string& value) {
  for (std::size_t i = 0; i < N; ++i)
    if (items[i] == value) return static_cast<int>(i);
  return -1;
}

QStringList linesOf(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out.append(fromStd(line));
  return out;
}

// Whole milliseconds are kept and the rest is cut: 1,999 microseconds become 1 ms. The UTC or
// local kind of the date carries over.
QDateTime toQDateTime(const DateTime& date) {
  return QDateTime::fromMSecsSinceEpoch(date.micros() / 1000, date.isUtc() ? Qt::UTC : Qt::LocalTime);
}

// How long a chart capture may take before the export goes on without the picture (an item in a
// window that is not being drawn never delivers one).
constexpr int kCaptureTimeoutMs = 3000;

}  // namespace

YearlyProfitViewModel::YearlyProfitViewModel(DataFolder& folder, ShareService& share, ClipboardService& clipboard,
                                             const DateTime& createdAt, QObject* parent)
    : QObject(parent),
      folder_(folder),
      share_(share),
      clipboard_(clipboard),
      store_(folder),
      settings_(ProfitSettings::defaults(createdAt)) {
  captureTimeout_.setSingleShot(true);
  connect(&captureTimeout_, &QTimer::timeout, this, [this] {
    // An empty pendingGrab_ means the capture has already ended and exported, so a late time-out
    // must not export again.
    if (!pendingGrab_) return;
    // Clearing the grab before exporting makes a picture that still arrives fail the check in its
    // ready handler.
    finishCapture();
    ProfitReport::logChartCaptureFailure("the chart was not drawn in time");
    exportPdfWith(std::nullopt);
  });
  // Runs the whole chain once with empty lists, so the getters have built results to read before
  // the first setLists.
  _loadPrefs();
}

// --- lists and processing ---

void YearlyProfitViewModel::setLists(const std::vector<Recipe>& recipes, const std::vector<SaleEvent>& saleEvents,
                                     const std::vector<PackagingItem>& packagingItems) {
  // Copies the caller's events once into a shared list that this object then keeps alive.
  setListsSharingEvents(recipes, std::make_shared<const std::vector<SaleEvent>>(saleEvents), packagingItems);
}

void YearlyProfitViewModel::setListsSharingEvents(const std::vector<Recipe>& recipes,
                                                  std::shared_ptr<const std::vector<SaleEvent>> saleEvents,
                                                  const std::vector<PackagingItem>& packagingItems) {
  recipes_ = recipes;
  // A null pointer becomes an empty list, because the rest of the class dereferences saleEvents_
  // without a check.
  saleEvents_ = saleEvents ? std::move(saleEvents) : std::make_shared<const std::vector<SaleEvent>>();
  packagingItems_ = packagingItems;
  // Built from the members once all three are assigned; the saleEvents parameter may already have
  // been moved from here.
  inputs_ = ProfitInputs(*saleEvents_, recipes_, packagingItems_);
  ++inputRebuilds_;
  _processData();
}

void YearlyProfitViewModel::_loadPrefs() {
  try {
    settings_ = store_.load(settings_);
  } catch (const std::exception& e) {
    // The defaults stay; the next change tries the store again.
    diag::log(std::string("Could not read the profit settings: ") + e.what());
  }
  // Stands outside the try block so that the figures are also built when loading failed.
  _processData();
}

// A failed write is only reported. The changed settings stay in force in memory, and the next
// change saves the full set again.
void YearlyProfitViewModel::_savePrefs() {
  try {
    store_.save(settings_);
  } catch (const std::exception& e) {
    emit noticeRequested(QStringLiteral("Could not save your changes: ") + QString::fromStdString(e.what()));
  }
}

// The order matters: publishChart reads results_, so that must be replaced first. The breakdown
// does not use results_ but works from the lists and settings, which is why a new sort can rebuild
// it alone.
void YearlyProfitViewModel::_processData() {
  results_ = ProfitAnalytics::processData(inputs_, settings_);
  emit resultsChanged();
  publishChart();
  rebuildBreakdown();
}

void YearlyProfitViewModel::publishChart() {
  chart_ = ProfitChart::build(results_, settings_);
  // The points are replaced before chartChanged, so a handler that reads the labels or axis range
  // finds them matching the rows.
  chartPoints_.setChart(chart_);
  emit chartChanged();
}

// Builds the table for the period that the view and anchor date select, under the current mode,
// channel and sort_. The row model gets a copy in the same order as breakdown_.rows, so a row
// number from QML fits both.
void YearlyProfitViewModel::rebuildBreakdown() {
  breakdown_ = ProductBreakdown::build(*saleEvents_, recipes_, packagingItems_, settings_.view(), settings_.anchorDate,
                                       settings_.isNet(), settings_.channelFilter(), sort_);
  breakdownRows_.setRows(breakdown_.rows);
  emit breakdownChanged();
}

void YearlyProfitViewModel::changeSettings(const ProfitSettings& next) {
  // Both comparisons need the old settings, so they come before the assignment below.
  const bool reprocess = ProfitSettings::changeNeedsProcessing(settings_, next);
  const bool restyle = next.chartStyle != settings_.chartStyle;
  settings_ = next;
  emit settingsChanged();
  // Processing also publishes the chart, so a new style needs its own call only when no figures
  // change. Handlers of settingsChanged have run by now and still saw the old results.
  if (reprocess) {
    _processData();
  } else if (restyle) {
    publishChart();
  }
  // Saving comes last, so a slow or failing store does not keep the screen from showing the
  // change.
  _savePrefs();
}

// --- settings bar ---

QStringList YearlyProfitViewModel::timeframes() const { return listOf(ProfitSettings::kTimeframes); }
QStringList YearlyProfitViewModel::channels() const { return listOf(ProfitSettings::kChannels); }
QStringList YearlyProfitViewModel::modes() const { return listOf(ProfitSettings::kModes); }

// These are display texts, unlike the stored values in kChartStyles, but in the same order, which
// lets selectChartStyle turn an item's index back into a value.
QStringList YearlyProfitViewModel::chartStyleItems() const {
  QStringList out;
  for (std::string_view style : ProfitSettings::kChartStyles) out.append(fromStd(ProfitScreenText::chartStyleItem(style)));
  return out;
}

QString YearlyProfitViewModel::timeframe() const { return fromStd(settings_.timeframe); }
QString YearlyProfitViewModel::channel() const { return fromStd(settings_.channel); }
QString YearlyProfitViewModel::mode() const { return fromStd(settings_.mode); }
QString YearlyProfitViewModel::chartStyle() const { return fromStd(settings_.chartStyle); }
int YearlyProfitViewModel::timeframeIndex() const { return indexIn(ProfitSettings::kTimeframes, settings_.timeframe); }
int YearlyProfitViewModel::channelIndex() const { return indexIn(ProfitSettings::kChannels, settings_.channel); }
int YearlyProfitViewModel::modeIndex() const { return indexIn(ProfitSettings::kModes, settings_.mode); }
int YearlyProfitViewModel::chartStyleIndex() const { return indexIn(ProfitSettings::kChartStyles, settings_.chartStyle); }

// The day is read off in local time first, because the stored anchor may be in UTC, where the same
// moment can fall on another date.
QDateTime YearlyProfitViewModel::anchorDate() const {
  const DateTime local = settings_.anchorDate.toLocal();
  return QDateTime(QDate(local.year(), local.month(), local.day()), QTime(0, 0));
}

QString YearlyProfitViewModel::anchorButtonText() const {
  return fromStd(ProfitScreenText::anchorButtonText(settings_.anchorDate));
}

QDateTime YearlyProfitViewModel::firstPickableDate() const {
  return toQDateTime(ProfitScreenText::firstPickableDate());
}

QDateTime YearlyProfitViewModel::lastPickableDate() const { return toQDateTime(ProfitScreenText::lastPickableDate()); }

void YearlyProfitViewModel::setTimeframe(const QString& timeframe) {
  const std::string value = timeframe.toStdString();
  // Returning on an unchanged value spares a needless store write and keeps a two-way QML binding
  // from firing again. The other setters follow the same pattern.
  if (!ProfitSettings::isTimeframe(value) || value == settings_.timeframe) return;
  ProfitSettings next = settings_;
  next.timeframe = value;
  changeSettings(next);
}

void YearlyProfitViewModel::setChannel(const QString& channel) {
  const std::string value = channel.toStdString();
  if (!ProfitSettings::isChannel(value) || value == settings_.channel) return;
  ProfitSettings next = settings_;
  next.channel = value;
  changeSettings(next);
}

void YearlyProfitViewModel::setMode(const QString& mode) {
  const std::string value = mode.toStdString();
  if (!ProfitSettings::isMode(value) || value == settings_.mode) return;
  ProfitSettings next = settings_;
  next.mode = value;
  changeSettings(next);
}

void YearlyProfitViewModel::setChartStyle(const QString& chartStyle) {
  const std::string value = chartStyle.toStdString();
  if (!ProfitSettings::isChartStyle(value) || value == settings_.chartStyle) return;
  ProfitSettings next = settings_;
  next.chartStyle = value;
  changeSettings(next);
}

void YearlyProfitViewModel::selectChartStyle(int index) {
  if (index < 0 || index >= static_cast<int>(ProfitSettings::kChartStyles.size())) return;
  setChartStyle(fromStd(ProfitSettings::kChartStyles[static_cast<std::size_t>(index)]));
}

void YearlyProfitViewModel::setAnchorDay(const QDate& date) {
  if (!date.isValid()) return;
  const DateTime picked = DateTime::local(date.year(), date.month(), date.day());
  // A day outside the pickable range is ignored, not moved to the nearest limit, so the old anchor
  // stays.
  if (picked.isBefore(ProfitScreenText::firstPickableDate()) || picked.isAfter(ProfitScreenText::lastPickableDate()))
    return;
  if (picked == settings_.anchorDate) return;
  ProfitSettings next = settings_;
  next.anchorDate = picked;
  changeSettings(next);
}

// --- contents ---

QString YearlyProfitViewModel::title() const { return fromStd(ProfitScreenText::kTitle); }
QString YearlyProfitViewModel::emptyTitle() const { return fromStd(ProfitScreenText::kEmptyTitle); }
QString YearlyProfitViewModel::emptyBody() const { return fromStd(ProfitScreenText::kEmptyBody); }
QString YearlyProfitViewModel::aggregatedNote() const { return fromStd(ProfitScreenText::kAggregatedNote); }
QString YearlyProfitViewModel::retrospectiveNote() const { return fromStd(ProfitScreenText::kRetrospectiveNote); }
QString YearlyProfitViewModel::detailsTitle() const { return fromStd(ProfitScreenText::kDetailsTitle); }
QString YearlyProfitViewModel::detailsNote() const { return fromStd(ProfitScreenText::kDetailsNote); }
QString YearlyProfitViewModel::shareButtonText() const { return fromStd(ProfitScreenText::kShareButton); }
QString YearlyProfitViewModel::exportButtonText() const { return fromStd(ProfitScreenText::kExportButton); }
QString YearlyProfitViewModel::footerText() const { return fromStd(ProfitScreenText::kFooter); }
QString YearlyProfitViewModel::topProfitHeading() const { return fromStd(ProfitScreenText::kTopProfitHeading); }
QString YearlyProfitViewModel::topUnitsHeading() const { return fromStd(ProfitScreenText::kTopUnitsHeading); }
QString YearlyProfitViewModel::chartCaption() const { return fromStd(ProfitChart::kCaption); }
QString YearlyProfitViewModel::copyCsvToolTip() const { return fromStd(ProductBreakdown::kCopyTooltip); }

// Looks at the full list of sale events, not at results_, so the current timeframe, channel and
// anchor play no part in it.
bool YearlyProfitViewModel::showsEmptyState() const { return ProfitScreenText::showsEmptyState(*saleEvents_); }

// The totals are summed anew from results_ at each read, so nothing cached can go stale. Cards 0,
// 1 and 2 are revenue, cost and profit; the index is unchecked, and the header's getters pass just
// these.
QString YearlyProfitViewModel::cardText(int card, bool label) const {
  const auto cards =
      ProfitScreenText::summaryCards(ProfitAnalytics::computeSummaryTotals(results_), settings_.isNet());
  const auto& c = cards[static_cast<std::size_t>(card)];
  return fromStd(label ? c.label : c.value);
}

QStringList YearlyProfitViewModel::topProfitLines() const { return linesOf(ProfitScreenText::topProfitLines(results_)); }
QStringList YearlyProfitViewModel::topUnitsLines() const { return linesOf(ProfitScreenText::topUnitsLines(results_)); }

void YearlyProfitViewModel::setDetailsExpanded(bool expanded) {
  if (expanded == detailsExpanded_) return;
  detailsExpanded_ = expanded;
  emit detailsExpandedChanged();
}

// --- chart ---

QStringList YearlyProfitViewModel::periodLabels() const { return linesOf(chart_.periodLabels); }

// The index is unchecked and must be 0, 1 or 2, as the header's getters pass it.
QVariantList YearlyProfitViewModel::seriesValues(int series) const {
  QVariantList out;
  for (double value : chart_.series[static_cast<std::size_t>(series)].values) out.append(value);
  return out;
}

QString YearlyProfitViewModel::valueLabelFormat() const { return fromStd(ProfitChart::valueLabelFormat(chart_.axisTop)); }
int YearlyProfitViewModel::periodLabelAngle() const {
  // A "yyyy-MM-dd" key in 10-point type needs about 80 of width.
  const std::size_t count = chart_.periodLabels.size();
  // A chart 600 wide gives 7 periods about 86 each and keeps the labels level, while 10 periods
  // get 60 each and turn them. The count test comes first to avoid dividing by zero.
  return count > 0 && chart_.width / static_cast<double>(count) < 80 ? -45 : 0;
}

QString YearlyProfitViewModel::revenueLegend() const { return fromStd(chart_.series[0].legendLabel); }
QString YearlyProfitViewModel::costLegend() const { return fromStd(chart_.series[1].legendLabel); }
QString YearlyProfitViewModel::profitLegend() const { return fromStd(chart_.series[2].legendLabel); }
QString YearlyProfitViewModel::tooltipText(qreal value) const { return fromStd(ProfitChart::tooltipText(value)); }

QString YearlyProfitViewModel::pointTooltip(int series, qreal x) const {
  // An empty chart must leave here, since size() - 1 below would wrap around to a huge number. A
  // NaN would pass through clamp, and casting it to an index is undefined.
  if (series < 0 || series > 2 || chart_.periodLabels.empty() || !std::isfinite(x)) return {};
  const auto& values = chart_.series[static_cast<std::size_t>(series)].values;
  // With 4 periods, x = 1.6 picks index 2, while x = 9 is held at 3 and x = -0.7 at 0.
  const double nearest = std::clamp(std::round(x), 0.0, static_cast<double>(values.size() - 1));
  return tooltipText(values[static_cast<std::size_t>(nearest)]);
}

// --- breakdown table ---

QString YearlyProfitViewModel::breakdownTitle() const { return fromStd(breakdown_.title); }
QString YearlyProfitViewModel::breakdownFooter() const { return fromStd(breakdown_.footer); }

QStringList YearlyProfitViewModel::breakdownHeaders() const {
  QStringList out;
  for (const std::string& header : breakdown_.headers) out.append(fromStd(header));
  return out;
}

void YearlyProfitViewModel::tapHeader(int column) {
  const BreakdownSort next = sort_.afterHeaderTap(column);
  // A tap that leaves the sort as it was causes no rebuild and no signal.
  if (next == sort_) return;
  sort_ = next;
  // Results and chart do not depend on the sort, so only the table is rebuilt. The sort is not
  // part of the settings and is not stored.
  rebuildBreakdown();
}

// The CSV comes from the breakdown as last built, so it follows the sort on screen. The notice
// appears only after the clipboard took the text; a failure goes to the log.
void YearlyProfitViewModel::copyCsv() {
  if (!clipboard_.setText(fromStd(breakdown_.csv()))) {
    diag::log("Could not put the product breakdown on the clipboard.");
    return;
  }
  emit noticeRequested(fromStd(ProductBreakdown::kCopiedNotice));
}

void YearlyProfitViewModel::drillDown(int row) {
  if (row < 0 || row >= static_cast<int>(breakdown_.rows.size())) return;
  lastDrillDown_ = breakdown_.drillDown(breakdown_.rows[static_cast<std::size_t>(row)]);
  const ProfitDrillDown& d = *lastDrillDown_;
  // The period's end is the first moment after it, so a period ending at 00:00:00.000 on 1 January
  // is handed over as 23:59:59.999 on 31 December.
  emit productDrillDownRequested(fromStd(d.searchText), fromStd(d.recipeId), toQDateTime(d.rangeStart),
                                 toQDateTime(d.period.end).addMSecs(-1));
}

// --- exports ---

QString YearlyProfitViewModel::reportText() const {
  return fromStd(ProfitReport::_generateProfitReportText(results_, settings_));
}

void YearlyProfitViewModel::shareReport() { share_.shareText(reportText(), fromStd(ProfitReport::kShareSubject)); }

// Each early exit still exports, just without the picture. Otherwise the grab completes on a later
// frame, so this returns before the PDF exists.
void YearlyProfitViewModel::exportPdf(QQuickItem* chartArea) {
  if (!chartArea || !chartArea->isVisible() || !chartArea->window() || chartArea->width() <= 0 ||
      chartArea->height() <= 0) {
    ProfitReport::logChartCaptureFailure("no chart is shown");
    exportPdfWith(std::nullopt);
    return;
  }
  const QSharedPointer<QQuickItemGrabResult> grab = chartArea->grabToImage();
  if (!grab) {
    ProfitReport::logChartCaptureFailure("the chart could not be grabbed");
    exportPdfWith(std::nullopt);
    return;
  }
  // Kept until the picture or the time-out, whichever comes first, exports once.
  pendingGrab_ = grab;
  // The lambda takes a plain pointer because the connection belongs to the result itself; a shared
  // pointer in it would keep the result alive for good. The pointer serves to recognise this
  // capture.
  connect(grab.data(), &QQuickItemGrabResult::ready, this, [this, result = grab.data()] {
    // Fails after a time-out, and also when a newer exportPdf call has replaced the grab, so an
    // outdated picture is dropped.
    if (pendingGrab_.data() != result) return;
    const QImage image = result->image();
    finishCapture();
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
      ProfitReport::logChartCaptureFailure(image.isNull() ? "nothing painted yet" : "the picture could not be encoded");
      exportPdfWith(std::nullopt);
      return;
    }
    // The size is given explicitly because PNG data contains zero bytes.
    exportPdfWith(std::string(png.constData(), static_cast<std::size_t>(png.size())));
  });
  // Starting a running timer begins the count anew, so a second export request gets the full
  // waiting time.
  captureTimeout_.start(kCaptureTimeoutMs);
}

void YearlyProfitViewModel::finishCapture() {
  captureTimeout_.stop();
  // Let go of the result after its signal has returned.
  QTimer::singleShot(0, this, [grab = pendingGrab_] { Q_UNUSED(grab); });
  // The empty pointer is what tells both the time-out and the ready handler that this capture is
  // over.
  pendingGrab_.reset();
}

// The last step of every export path. The document uses the results and settings held at this
// moment, which after a capture is later than the tap. exportFinished goes out on failure too,
// after the notice, so a waiting screen is released either way.
void YearlyProfitViewModel::exportPdfWith(const std::optional<std::string>& chartPng) {
  const doc::Document document =
      ProfitReport::exportDocument(*saleEvents_, recipes_, packagingItems_, results_, settings_, chartPng);
  const QByteArray pdf = renderPdf(document);
  QString error;
  const bool handedOver =
      share_.shareFile(pdf, fromStd(ProfitReport::kPdfFileName), QStringLiteral("application/pdf"), &error);
  if (!handedOver) emit noticeRequested(QStringLiteral("Could not export the PDF: ") + error);
  emit exportFinished(handedOver);
}

// --- visit ---

void YearlyProfitViewModel::recordVisit() {
  try {
    // Read each time: replaying the getting-started guide clears the flag behind this screen.
    const bool visited = readFlag(folder_, kOnboardingVisitedProfitAnalyticsKey);
    ProfitAnalyticsVisit::markVisited(folder_, visited);
  } catch (const std::exception& e) {
    // A storage failure is only logged, so it cannot stop the tab from opening.
    diag::log(std::string("Could not record the profit analytics visit: ") + e.what());
  }
}

}  // namespace crumbwise::app
