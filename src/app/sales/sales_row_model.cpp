/*
 * Serves a table of ready values to QML by role number: the first role name is Qt::UserRole + 1,
 * the next one more, and data undoes that numbering to find the column.
 */
#include "sales/sales_row_model.h"

namespace crumbwise::app {

SalesRowModel::SalesRowModel(std::vector<QByteArray> roles, QObject* parent)
    : ListModelBase(parent), roles_(std::move(roles)) {}

// Goes through data, so an unknown name or a row out of range gives an invalid QVariant.
QVariant SalesRowModel::value(int row, const QByteArray& role) const {
  for (std::size_t r = 0; r < roles_.size(); ++r)
    if (roles_[r] == role) return data(index(row), Qt::UserRole + 1 + static_cast<int>(r));
  return {};
}

QVariant SalesRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const int column = role - (Qt::UserRole + 1);
  const QVariantList& row = rows_[static_cast<std::size_t>(index.row())];
  // Qt::DisplayRole, which is 0, gives column -257 and stops here.
  if (column < 0 || column >= row.size()) return {};
  return row[column];
}

QHash<int, QByteArray> SalesRowModel::roleNames() const {
  QHash<int, QByteArray> names;
  for (std::size_t r = 0; r < roles_.size(); ++r) names.insert(Qt::UserRole + 1 + static_cast<int>(r), roles_[r]);
  return names;
}

}  // namespace crumbwise::app
