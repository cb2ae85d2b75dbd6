#pragma once
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"
#include "records/packaging_item.h"

namespace crumbwise::app {

// Packaging items in display order (lower-cased name), with the card texts ready to show.
class PantryPackagingListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from PantryViewModel.")

 public:
  enum Role {
    ItemIdRole = Qt::UserRole + 1,
    NameRole,
    CostTextRole,  // "Cost: $0.25 each"
  };

  explicit PantryPackagingListModel(QObject* parent = nullptr);

  // Takes a sorted copy; the caller's list is left as it is.
  void setItems(const std::vector<PackagingItem>& items);
  const std::vector<PackagingItem>& items() const { return items_; }
  const PackagingItem* at(int row) const;

  int count() const override { return static_cast<int>(items_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<PackagingItem> items_;
};

}  // namespace crumbwise::app
