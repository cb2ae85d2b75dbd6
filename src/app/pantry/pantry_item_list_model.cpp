/*
 * Serves the pantry cards from a name-sorted copy of the items, so a row number is a position in
 * this copy, not in the caller's list. setItems() replaces the whole copy, and data() turns one
 * record into finished text or flags through at(), which also does the bounds check.
 */
#include "pantry/pantry_item_list_model.h"

#include "common/name_sort.h"
#include "util/format.h"

namespace crumbwise::app {

PantryItemListModel::PantryItemListModel(QObject* parent) : ListModelBase(parent) {}

void PantryItemListModel::setItems(const std::vector<CostCatalogItem>& items) {
  replaceRecords(items_, sortedByName(items));
}

// The pointer reaches into items_, so use it before the next setItems(). With three items, rows 0
// to 2 give a record; -1 and 3 give nullptr.
const CostCatalogItem* PantryItemListModel::at(int row) const {
  if (row < 0 || row >= count()) return nullptr;
  return &items_[static_cast<std::size_t>(row)];
}

QVariant PantryItemListModel::data(const QModelIndex& index, int role) const {
  const CostCatalogItem* item = at(index.row());
  if (!index.isValid() || item == nullptr) return {};
  switch (role) {
    case ItemIdRole:
      return QString::fromStdString(item->id);
    case Qt::DisplayRole:
    case NameRole:
      return QString::fromStdString(item->name);
    case BrandTextRole:
      // A missing brand and an empty one both give an empty string, not an invalid QVariant.
      if (!item->brandName || item->brandName->empty()) return QString();
      return QStringLiteral("Brand: ") + QString::fromStdString(*item->brandName);
    case QuantityTextRole:
      return QString::fromStdString("Quantity: " + formatShortest(item->quantity) + " " + item->unit);
    case PriceTextRole:
      return QString::fromStdString("Price: " + formatMoney(item->purchasePrice));
    case LockedRole:
      return item->isProtected;
    case DeletableRole:
      return !item->isProtected;
    default:
      return {};
  }
}

QHash<int, QByteArray> PantryItemListModel::roleNames() const {
  return {{ItemIdRole, "itemId"},         {NameRole, "name"},
          {BrandTextRole, "brandText"},   {QuantityTextRole, "quantityText"},
          {PriceTextRole, "priceText"},   {LockedRole, "locked"},
          {DeletableRole, "deletable"}};
}

}  // namespace crumbwise::app
