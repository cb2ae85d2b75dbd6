/*
 * Keeps a name-sorted copy of the packaging items and formats each one for its card. Rows are
 * positions in that copy, so the same row can mean another item after setItems() puts in a new
 * list.
 */
#include "pantry/pantry_packaging_list_model.h"

#include "common/name_sort.h"
#include "util/format.h"

namespace crumbwise::app {

PantryPackagingListModel::PantryPackagingListModel(QObject* parent) : ListModelBase(parent) {}

void PantryPackagingListModel::setItems(const std::vector<PackagingItem>& items) {
  replaceRecords(items_, sortedByName(items));
}

const PackagingItem* PantryPackagingListModel::at(int row) const {
  if (row < 0 || row >= count()) return nullptr;
  return &items_[static_cast<std::size_t>(row)];
}

QVariant PantryPackagingListModel::data(const QModelIndex& index, int role) const {
  const PackagingItem* item = at(index.row());
  // An invalid index has row -1, for which at() already gives nullptr.
  if (!index.isValid() || item == nullptr) return {};
  switch (role) {
    case ItemIdRole:
      return QString::fromStdString(item->id);
    case Qt::DisplayRole:
    case NameRole:
      return QString::fromStdString(item->name);
    case CostTextRole:
      return QString::fromStdString("Cost: " + formatMoney(item->costPerUnit) + " each");
    default:
      return {};
  }
}

// QML delegates read the roles by these names, so renaming one means changing the delegates too.
QHash<int, QByteArray> PantryPackagingListModel::roleNames() const {
  return {{ItemIdRole, "itemId"}, {NameRole, "name"}, {CostTextRole, "costText"}};
}

}  // namespace crumbwise::app
