/*
 * Presents the profit figures per product to the page. Most roles pass on a ready-made text, while
 * the loss flag and the colour are worked out from the row whenever they are read, so they follow
 * its current figures.
 */
#include "profit/profit_breakdown_list_model.h"

#include <QString>

namespace crumbwise::app {

namespace {
// The length is passed along because a string_view need not end in a null character. Taking a view
// lets one helper serve any text that converts to it.
QString fromStd(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

ProfitBreakdownListModel::ProfitBreakdownListModel(QObject* parent) : ListModelBase(parent) {}

QVariant ProfitBreakdownListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const BreakdownRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case ProductNameRole: return fromStd(row.productName);
    case RecipeIdRole: return fromStd(row.recipeId);
    case UnitsTextRole: return fromStd(row.unitsText);
    case CogsTextRole: return fromStd(row.cogsText);
    case RevenueTextRole: return fromStd(row.revenueText);
    case ProfitTextRole: return fromStd(row.profitText);
    // Stays a bool so that the page can branch on it, unlike the neighbouring roles, which return
    // text.
    case IsLossRole: return row.isLoss();
    case ProfitColourRole: return fromStd(ProductBreakdown::profitColour(row.profit));
    default: return {};
  }
}

QHash<int, QByteArray> ProfitBreakdownListModel::roleNames() const {
  // A role needs an entry here as well as a case in data() before a delegate can read it by name.
  return {{ProductNameRole, "productName"}, {RecipeIdRole, "recipeId"},   {UnitsTextRole, "unitsText"},
          {CogsTextRole, "cogsText"},       {RevenueTextRole, "revenueText"}, {ProfitTextRole, "profitText"},
          {IsLossRole, "isLoss"},           {ProfitColourRole, "profitColour"}};
}

}  // namespace crumbwise::app
