/*
 * Prepares one item's price history for display: a text for the current price, rows of recorded
 * prices and points for a chart. The constructors set the item before loading, because the rows'
 * cost texts use the unit that setItem() stores. reload() reads the stored history and passes this
 * item's entries to show(), which fills both models and the axis values and then sends one signal
 * for everything. setItem() alone refreshes the name and current price text; rows and chart change
 * on reload().
 */
#include "pantry/price_history_view_model.h"

#include "pricing/cost_changes.h"
#include "storage/data_folder.h"
#include "storage/storage_error.h"
#include "util/diagnostics.h"
#include "util/format.h"

namespace crumbwise::app {

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// Keeps whole milliseconds only: 1,500,999 microseconds become 1,500.
QDateTime toQDateTime(const DateTime& at) { return QDateTime::fromMSecsSinceEpoch(at.micros() / 1000); }

}  // namespace

QVariant PriceHistoryRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const PriceHistoryListRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case DateTextRole:
      return row.dateText;
    case TermsTextRole:
      return row.termsText;
    case CostPerUnitTextRole:
      return row.costPerUnitText;
    case ChangeTextRole:
      return row.changeText;
    case RiseRole:
      return row.rise;
    case FallRole:
      return row.fall;
    case AsFoundRole:
      return row.asFound;
    default:
      return {};
  }
}

QHash<int, QByteArray> PriceHistoryRowModel::roleNames() const {
  return {{DateTextRole, "dateText"},     {TermsTextRole, "termsText"}, {CostPerUnitTextRole, "costPerUnitText"},
          {ChangeTextRole, "changeText"}, {RiseRole, "rise"},           {FallRole, "fall"},
          {AsFoundRole, "asFound"}};
}

void PricePointModel::setPoints(const std::vector<PricePoint>& points) {
  beginResetModel();
  points_.clear();
  points_.reserve(points.size());
  // The date becomes epoch milliseconds held in a double, the same scale toQDateTime() uses, so
  // points and axis ends line up.
  for (const PricePoint& p : points) points_.emplace_back(static_cast<double>(p.date.micros() / 1000), p.costPerUnit);
  endResetModel();
}

int PricePointModel::rowCount(const QModelIndex& parent) const {
  // The table is flat, so a valid parent has no rows below it.
  return parent.isValid() ? 0 : static_cast<int>(points_.size());
}

int PricePointModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant PricePointModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount()) return {};
  const auto& point = points_[static_cast<std::size_t>(index.row())];
  // Column 0 is the time, column 1 the cost per unit.
  return index.column() == 0 ? point.first : point.second;
}

PriceHistoryViewModel::PriceHistoryViewModel(DataFolder& folder, const CostCatalogItem& item, const DateTime& now,
                                             QObject* parent)
    : QObject(parent), folder_(folder), kind_(PricedItemKind::Pantry), id_(item.id), now_(now) {
  setItem(item);
  reload(now);
}

PriceHistoryViewModel::PriceHistoryViewModel(DataFolder& folder, const PackagingItem& item, const DateTime& now,
                                             QObject* parent)
    : QObject(parent), folder_(folder), kind_(PricedItemKind::Packaging), id_(item.id), now_(now) {
  setItem(item);
  reload(now);
}

void PriceHistoryViewModel::setItem(const CostCatalogItem& item) {
  // An item of the other kind or with another id is ignored, leaving the texts as they were.
  if (kind_ != PricedItemKind::Pantry || item.id != id_) return;
  name_ = fromStd(item.name);
  // Must be stored before costText() below, which reads it.
  unit_ = item.unit;
  const PriceEntry entry = priceEntryOf(item, now_);
  current_ = QStringLiteral("Now %1 · %2").arg(costText(item.costPerUnit), fromStd(purchaseTermsText(kind_, entry)));
  emit changed();
}

void PriceHistoryViewModel::setItem(const PackagingItem& item) {
  if (kind_ != PricedItemKind::Packaging || item.id != id_) return;
  name_ = fromStd(item.name);
  current_ = QStringLiteral("Now %1").arg(costText(item.costPerUnit));
  emit changed();
}

// With unit_ "g" a pantry cost ends in " per g"; with no unit the suffix is left out. A packaging
// cost reads like "$0.25 each".
QString PriceHistoryViewModel::costText(double costPerUnit) const {
  if (kind_ == PricedItemKind::Packaging) return fromStd(formatMoney(costPerUnit) + " each");
  return fromStd(costPerUnitText(costPerUnit) + (unit_.empty() ? "" : " per " + unit_));
}

void PriceHistoryViewModel::reload(const DateTime& now) {
  // Stored first, because show() works out the chart points from now_.
  now_ = now;
  try {
    const PriceHistory history = readPriceHistory(folder_);
    error_.clear();
    show(history.entriesOf(kind_, id_));
  } catch (const StorageError& e) {
    // A failed read leaves the message with empty rows, so prices from an earlier load do not stay
    // beside it. error_ is set before show(), whose signal announces it. Exceptions of other types
    // pass through to the caller.
    diag::log(std::string("Could not read the price history: ") + e.what());
    error_ = QStringLiteral("Could not read the price history: %1").arg(fromStd(e.what()));
    show({});
  }
}

void PriceHistoryViewModel::show(const std::vector<PriceEntry>& entries) {
  std::vector<PriceHistoryListRow> rows;
  for (const PriceHistoryRow& row : priceHistoryRows(entries)) {
    PriceHistoryListRow shown;
    shown.dateText = fromStd(row.entry.date.toLocal().format("yMMMd"));
    // The price the item had when its history began, not a change made then.
    if (row.entry.asFound) shown.dateText += QStringLiteral(" · as found");
    shown.termsText = fromStd(purchaseTermsText(kind_, row.entry));
    shown.costPerUnitText = costText(row.entry.costPerUnit);
    if (row.change) {
      shown.changeText = fromStd(percentText(row.change, true));
      // The flags follow the sign in the finished text, so a change written without a sign counts
      // as neither a rise nor a fall.
      shown.rise = shown.changeText.startsWith(QLatin1Char('+'));
      shown.fall = shown.changeText.startsWith(QLatin1Char('-'));
    }
    shown.asFound = row.entry.asFound;
    rows.push_back(std::move(shown));
  }
  rows_.setRows(std::move(rows));

  const std::vector<PricePoint> points = priceStepPoints(entries, now_);
  points_.setPoints(points);
  showsChart_ = !points.empty();
  // Without points the axis values and label formats keep their earlier content, so they mean
  // something only while showsChart_ is true.
  if (showsChart_) {
    const PriceAxis axis = priceAxis(points);
    axisBottom_ = axis.bottom;
    axisTop_ = axis.top;
    // Builds a printf-style format: 2 decimals give "$%.2f".
    valueLabelFormat_ = QStringLiteral("$%.%1f").arg(axis.decimals);
    axisStart_ = toQDateTime(points.front().date);
    axisEnd_ = toQDateTime(points.back().date);
    // A single moment still needs a span to draw across.
    if (axisEnd_ <= axisStart_) axisEnd_ = axisStart_.addDays(1);
    // A span of 89 days still names the day; from 90 days on the labels show month and year.
    dateLabelFormat_ = axisStart_.daysTo(axisEnd_) < 90 ? QStringLiteral("MMM d") : QStringLiteral("MMM yyyy");
  }
  emit changed();
}

}  // namespace crumbwise::app
