#pragma once
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"
#include "records/cost_catalog_item.h"

namespace crumbwise::app {

// Pantry items in display order (lower-cased name), with the card texts ready to show.
class PantryItemListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from PantryViewModel.")

 public:
  enum Role {
    ItemIdRole = Qt::UserRole + 1,
    NameRole,
    BrandTextRole,     // "Brand: …", empty when the item has no brand
    QuantityTextRole,  // "Quantity: 1000.0 g"
    PriceTextRole,     // "Price: $12.99"
    LockedRole,        // protected: shows the lock, hides delete
    DeletableRole,
  };

  explicit PantryItemListModel(QObject* parent = nullptr);

  // Takes a sorted copy; the caller's list is left as it is.
  void setItems(const std::vector<CostCatalogItem>& items);
  const std::vector<CostCatalogItem>& items() const { return items_; }
  const CostCatalogItem* at(int row) const;

  int count() const override { return static_cast<int>(items_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<CostCatalogItem> items_;
};

}  // namespace crumbwise::app
