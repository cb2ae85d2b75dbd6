/*
 * Lays a built chart out as table rows for Qt's model mappers. setChart fills a new set of rows
 * and swaps it in within a model reset, and data answers x from the row number and the amounts
 * from the stored rows.
 */
#include "profit/profit_chart_point_model.h"

namespace crumbwise::app {

void ProfitChartPointModel::setChart(const ProfitChart& chart) {
  std::vector<std::array<double, 3>> next(chart.periodLabels.size());
  for (std::size_t i = 0; i < next.size(); ++i) {
    // The indexes are unchecked, so each of the three series needs a value for every period label.
    for (std::size_t s = 0; s < 3; ++s) next[i][s] = chart.series[s].values[i];
  }
  // The mappers rebuild their series on a reset, which is what a new run needs anyway.
  beginResetModel();
  rows_ = std::move(next);
  endResetModel();
}

int ProfitChartPointModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ProfitChartPointModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ProfitChartPointModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  if (index.column() == XColumn) return static_cast<double>(index.row());
  return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column() - 1)];
}

}  // namespace crumbwise::app
