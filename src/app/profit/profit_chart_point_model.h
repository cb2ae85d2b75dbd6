#pragma once
#include <QAbstractTableModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "analytics/profit_chart.h"

namespace crumbwise::app {

// The line chart's points as a table the line series' model mappers read: one row per period,
// earliest first; column 0 the period position x = 0 … n − 1, then revenue, cost and profit.
class ProfitChartPointModel : public QAbstractTableModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Points come from YearlyProfitViewModel.")

 public:
  enum Column { XColumn = 0, RevenueColumn, CostColumn, ProfitColumn, ColumnCount };

  explicit ProfitChartPointModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void setChart(const ProfitChart& chart);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<std::array<double, 3>> rows_;
};

}  // namespace crumbwise::app
