/*
 * Turns the result of computeCostChanges into display rows for three list models: items, recipes
 * and products. setLists() stores the lists and refresh() reads the price history; a new date from
 * choosePreset() or pickSince() works from those stored copies. An accepted change ends in
 * recompute(), which replaces changes_, and then showRows(), which rebuilds the rows from it. Row
 * numbers coming back from the view index straight into changes_, so rows and results must keep
 * the same order. While error_ is set the sections are empty, and copying or sharing answers with
 * the error instead.
 */
#include "pantry/cost_changes_view_model.h"

#include <QDate>
#include <algorithm>

#include "costing/unpriced_note.h"
#include "platform/clipboard_service.h"
#include "platform/share_service.h"
#include "storage/data_folder.h"
#include "storage/storage_error.h"
#include "util/diagnostics.h"
#include "util/format.h"

namespace crumbwise::app {

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// presetIndex_ indexes both this array and the labels of presets(), so the two must keep the same
// order and kPresetCount must match their length. The starting index 1 is Days90, labelled "90
// days".
constexpr SincePreset kPresets[] = {SincePreset::Days30, SincePreset::Days90, SincePreset::OneYear};
constexpr int kPresetCount = 3;
// Days before today a picked "since" may go back to.
constexpr int kPickableYears = 20;

// Rises show as rises only when their text does ("+0.0%" is no rise).
void markDirection(const QString& changeText, bool& rise, bool& fall) {
  // Both flags are assigned, so text that begins with neither sign clears them both. The text has
  // to come from a signed format; without a leading plus a rise goes unmarked.
  rise = changeText.startsWith(QLatin1Char('+'));
  fall = changeText.startsWith(QLatin1Char('-'));
}

// Converted to local time before formatting, since near midnight the UTC day can differ from the
// day the user sees.
QString isoDay(const DateTime& at) { return fromStd(at.toLocal().format("yyyy-MM-dd")); }

}  // namespace

// --- rows ---

QVariant CostChangeItemModel::data(const QModelIndex& index, int role) const {
  // A view can ask with an index that is invalid or past the end; it gets an empty QVariant
  // instead of a read outside rows_.
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const CostChangeItemRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case NameRole: return row.name;
    case KindTextRole: return row.kindText;
    case CostTextRole: return row.costText;
    case ChangeTextRole: return row.changeText;
    case RiseRole: return row.rise;
    case FallRole: return row.fall;
    case NoteRole: return row.note;
    default: return {};
  }
}

// QML delegates bind to these names, so a role needs an entry here as well as a case in data();
// without it a delegate cannot reach the value by name.
QHash<int, QByteArray> CostChangeItemModel::roleNames() const {
  return {{NameRole, "name"}, {KindTextRole, "kindText"}, {CostTextRole, "costText"}, {ChangeTextRole, "changeText"},
          {RiseRole, "rise"}, {FallRole, "fall"},         {NoteRole, "note"}};
}

QVariant CostChangeRecipeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const CostChangeRecipeRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case NameRole: return row.name;
    case CostTextRole: return row.costText;
    case ChangeTextRole: return row.changeText;
    case RiseRole: return row.rise;
    case FallRole: return row.fall;
    case ExpandedRole: return row.expanded;
    case DriverNamesRole: return row.driverNames;
    case DriverFiguresRole: return row.driverFigures;
    case UnpricedNoteRole: return row.unpricedNote;
    // Worked out on request rather than stored: a recipe without drivers has nothing to unfold,
    // whatever its expanded flag says.
    case ExpandableRole: return !row.driverNames.isEmpty();
    default: return {};
  }
}

QHash<int, QByteArray> CostChangeRecipeModel::roleNames() const {
  return {{NameRole, "name"},
          {CostTextRole, "costText"},
          {ChangeTextRole, "changeText"},
          {RiseRole, "rise"},
          {FallRole, "fall"},
          {ExpandedRole, "expanded"},
          {DriverNamesRole, "driverNames"},
          {DriverFiguresRole, "driverFigures"},
          {UnpricedNoteRole, "unpricedNote"},
          {ExpandableRole, "expandable"}};
}

QVariant CostChangeProductModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const CostChangeProductRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case TitleRole: return row.title;
    case CostTextRole: return row.costText;
    case MarginTextRole: return row.marginText;
    case KeepPriceTextRole: return row.keepPriceText;
    case MarginFellRole: return row.marginFell;
    case UnpricedRole: return row.unpriced;
    case UnpricedTextRole: return row.unpricedText;
    default: return {};
  }
}

QHash<int, QByteArray> CostChangeProductModel::roleNames() const {
  return {{TitleRole, "title"},
          {CostTextRole, "costText"},
          {MarginTextRole, "marginText"},
          {KeepPriceTextRole, "keepPriceText"},
          {MarginFellRole, "marginFell"},
          {UnpricedRole, "unpriced"},
          {UnpricedTextRole, "unpricedText"}};
}

// --- the page ---

CostChangesViewModel::CostChangesViewModel(DataFolder& folder, ShareService& share, ClipboardService& clipboard,
                                           const DateTime& today, QObject* parent)
    : QObject(parent),
      folder_(folder),
      share_(share),
      clipboard_(clipboard),
      today_(today.toLocal()) {
  // today_ and the default presetIndex_ are already set at this point, so the date follows from
  // them. Nothing is computed yet; the first figures come with setLists().
  since_ = sinceOfPreset(kPresets[presetIndex_], today_);
}

QStringList CostChangesViewModel::presets() const {
  return {QStringLiteral("30 days"), QStringLiteral("90 days"), QStringLiteral("1 year")};
}

QString CostChangesViewModel::sinceText() const {
  return QStringLiteral("Since %1").arg(fromStd(since_.toLocal().format("yMMMd")));
}

QString CostChangesViewModel::pickButtonText() const {
  // A negative presetIndex_ marks a picked day. choosePreset() brings the prompt back by storing
  // an index of 0 or more.
  return presetIndex_ < 0 ? fromStd(since_.toLocal().format("yMMMd")) : QStringLiteral("Pick a date");
}

QString CostChangesViewModel::sinceIso() const { return isoDay(since_); }
QString CostChangesViewModel::lastPickableIso() const { return isoDay(today_); }
QString CostChangesViewModel::firstPickableIso() const {
  // The range opens on 1 January rather than on today's day and month: with today in 2025 the
  // first pickable day is 2005-01-01.
  return fromStd(DateTime::local(today_.year() - kPickableYears, 1, 1).format("yyyy-MM-dd"));
}

void CostChangesViewModel::setLists(const std::vector<CostCatalogItem>& pantry,
                                    const std::vector<PackagingItem>& packaging, const std::vector<Recipe>& recipes) {
  // Copies are kept so that a later change of date can be computed without asking the caller for
  // the lists again.
  pantry_ = pantry;
  packaging_ = packaging;
  recipeList_ = recipes;
  refresh();
}

void CostChangesViewModel::refresh() {
  try {
    // The history is cached in history_, so changing the date does not read the data folder again.
    // error_ is cleared only once the read has succeeded.
    history_ = readPriceHistory(folder_);
    error_.clear();
  } catch (const StorageError& e) {
    diag::log(std::string("Could not read the price history: ") + e.what());
    // Dropping the old history keeps outdated figures from standing beside the error. recompute()
    // still runs after a failure, because its changed() signal is also what tells QML to read
    // error again.
    history_.reset();
    error_ = QStringLiteral("Could not read the price history: %1").arg(fromStd(e.what()));
  }
  recompute();
}

void CostChangesViewModel::recompute() {
  // Without the history no "then" is known: the page shows the reason and no figures.
  changes_ = history_ ? computeCostChanges(since_, *history_, pantry_, packaging_, recipeList_) : CostChanges{since_};
  showRows();
}

// Rebuilds the three models from changes_ without computing any figure, so it is enough when only
// the expansion of a recipe changed. Nothing may be filtered or sorted here: toggleRecipe() and
// openItem() use the row number as an index into changes_.
void CostChangesViewModel::showRows() {
  std::vector<CostChangeItemRow> items;
  for (const ItemCostChange& item : changes_.items) {
    CostChangeItemRow row;
    row.name = fromStd(item.name);
    row.kindText = item.kind == PricedItemKind::Pantry ? QStringLiteral("Pantry") : QStringLiteral("Packaging");
    row.costText = fromStd(costPerUnitText(item.costPerUnitThen) + " → " + costPerUnitText(item.costPerUnitNow) +
                           " per unit");
    row.changeText = fromStd(percentText(item.changePercent, true));
    markDirection(row.changeText, row.rise, row.fall);
    if (item.firstKnownPriceUsed) {
      const std::string note = firstKnownPriceNote(changes_.since);
      // Only the first letter is raised and a full stop added, which turns the shared note text
      // into a sentence of its own.
      row.note = fromStd(note).left(1).toUpper() + fromStd(note).mid(1) + QLatin1Char('.');
    }
    items.push_back(std::move(row));
  }
  items_.setRows(std::move(items));

  std::vector<CostChangeRecipeRow> recipes;
  for (const RecipeCostChange& recipe : changes_.recipes) {
    CostChangeRecipeRow row;
    row.name = fromStd(recipe.name);
    row.costText = fromStd("Batch " + formatMoney(recipe.batchCostThen) + " → " + formatMoney(recipe.batchCostNow));
    const QString percent = fromStd(percentText(recipe.changePercent, true));
    row.changeText = QStringLiteral("%1 (%2)").arg(fromStd(signedMoneyText(recipe.change)), percent);
    // The direction follows the signed money text, which is also what changeText begins with, so
    // the marking agrees with the first figure shown.
    markDirection(fromStd(signedMoneyText(recipe.change)), row.rise, row.fall);
    // Expansion is remembered by recipe id, not by row, so it survives a new date or new lists
    // that move the recipe. An id whose recipe is gone simply matches nothing.
    row.expanded = std::find(expanded_.begin(), expanded_.end(), recipe.id) != expanded_.end();
    for (const CostDriver& driver : recipe.drivers) {
      // Names and figures are parallel lists: each driver adds exactly one entry to both, so the
      // same position means the same driver.
      row.driverNames << fromStd(driver.name);
      QString figure = fromStd(signedMoneyText(driver.change));
      // Without a share only the money is shown. A driver of +$0.30 in a change of +$0.42 has a
      // share of 0.30 / 0.42, shown as 71.4%.
      if (driver.share) figure += QStringLiteral(" · %1 of the change").arg(fromStd(percentText(driver.share, false)));
      row.driverFigures << figure;
    }
    row.unpricedNote = fromStd(unpricedNoteText(recipe.unpricedNow));
    recipes.push_back(std::move(row));
  }
  recipes_.setRows(std::move(recipes));

  std::vector<CostChangeProductRow> products;
  for (const ProductCostChange& product : changes_.products) {
    CostChangeProductRow row;
    row.title = fromStd(product.recipeName + " — " + product.label);
    row.costText = fromStd("Cost " + formatMoney(product.costPerPackageThen) + " → " +
                           formatMoney(product.costPerPackageNow) + " · Price " + formatMoney(product.price));
    row.marginText = fromStd("Margin " + percentText(product.marginThen, false) + " → " +
                             percentText(product.marginNow, false));
    if (product.priceToKeepMargin) {
      row.keepPriceText = fromStd("Price to keep margin: " + formatMoney(*product.priceToKeepMargin));
    }
    // Taken from the presence of the price, not from comparing margins, so the flag and
    // keepPriceText always agree. For example, at a price of $5.00 a cost going from $1.20 to
    // $1.35 lowers the margin from 76% to 73%, and 1.35 / 0.24 gives $5.63 as the price that
    // restores 76%.
    row.marginFell = product.priceToKeepMargin.has_value();
    row.unpriced = product.unpriced;
    if (product.unpriced) row.unpricedText = QString::fromUtf8(kNotPricedMark);
    products.push_back(std::move(row));
  }
  products_.setRows(std::move(products));
  // Sent after all three models hold their new rows, so a handler sees them in step with each
  // other and with error_.
  emit changed();
}

void CostChangesViewModel::choosePreset(int index) {
  if (index < 0 || index >= kPresetCount) return;
  const DateTime since = sinceOfPreset(kPresets[index], today_);
  // Choosing the current preset again does no work. After a picked day presetIndex_ is -1, so a
  // preset then takes effect even if it lands on the same date.
  if (index == presetIndex_ && since == since_) return;
  presetIndex_ = index;
  since_ = since;
  // Index and date are both stored before the signal, because the texts that depend on it read the
  // two together. The rows follow in recompute().
  emit sinceChanged();
  recompute();
}

void CostChangesViewModel::pickSince(const QString& iso) {
  const QDate day = QDate::fromString(iso, Qt::ISODate);
  // Text that is no real day, such as "2025-02-30", is ignored and the current date stays.
  if (!day.isValid()) return;
  const DateTime since = DateTime::local(day.year(), day.month(), day.day());
  // The picked day counts from its start, so today itself is accepted and tomorrow is the first
  // day refused.
  if (since.isAfter(today_)) return;
  presetIndex_ = -1;
  since_ = since;
  emit sinceChanged();
  recompute();
}

void CostChangesViewModel::toggleRecipe(int row) {
  if (row < 0 || row >= static_cast<int>(changes_.recipes.size())) return;
  const std::string& id = changes_.recipes[static_cast<std::size_t>(row)].id;
  const auto it = std::find(expanded_.begin(), expanded_.end(), id);
  if (it == expanded_.end()) {
    // The id is copied into expanded_, so it does not depend on changes_ staying as it is.
    expanded_.push_back(id);
  } else {
    expanded_.erase(it);
  }
  showRows();
}

void CostChangesViewModel::openItem(int row) {
  if (row < 0 || row >= static_cast<int>(changes_.items.size())) return;
  const ItemCostChange& item = changes_.items[static_cast<std::size_t>(row)];
  // The kind goes along with the id so that the receiver knows whether to look among pantry or
  // packaging prices.
  emit priceHistoryRequested(static_cast<int>(item.kind), fromStd(item.id));
}

void CostChangesViewModel::copyCsv() {
  // Sections without figures would read as "nothing changed".
  if (!error_.isEmpty()) {
    emit noticeRequested(error_);
    return;
  }
  // The text is made from changes_, not from the rows, so it does not matter which recipes are
  // expanded.
  if (!clipboard_.setText(fromStd(costChangesCsv(changes_)))) {
    diag::log("Could not put the cost changes on the clipboard.");
    return;
  }
  emit noticeRequested(QString::fromUtf8(kCopiedNotice));
}

void CostChangesViewModel::share() {
  // Refused for the same reason as in copyCsv(): empty sections would pass for a result.
  if (!error_.isEmpty()) {
    emit noticeRequested(error_);
    return;
  }
  QString error;
  // The service writes its reason into error on failure, and only a failure leads to a notice from
  // here.
  if (!share_.shareText(fromStd(costChangesText(changes_)), QString::fromUtf8(kShareSubject), &error)) {
    emit noticeRequested(QStringLiteral("❌ Could not share the cost changes: %1").arg(error));
  }
}

}  // namespace crumbwise::app
