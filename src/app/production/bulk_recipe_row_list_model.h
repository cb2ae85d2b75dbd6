#pragma once
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"

namespace crumbwise::app {

// The recipe rows of the bulk calculator as shown: sorted, filtered by the search, each with the
// text its Qty field holds.
class BulkRecipeRowListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from BulkCalculatorViewModel.")

 public:
  enum Role {
    RecipeIdRole = Qt::UserRole + 1,
    NameRole,
    YieldTextRole,     // "Yield: 12.0 loaves"
    BatchesTextRole,   // event mode: "Batches: 3"
    QuantityTextRole,  // normal mode: the Qty field's text
    QuantityErrorRole,  // the message under the Qty field, or empty
  };

  struct Row {
    QString recipeId, name, yieldText, batchesText, quantityText, quantityError;
    bool operator==(const Row&) const = default;
  };

  explicit BulkRecipeRowListModel(QObject* parent = nullptr) : ListModelBase(parent) {}

  void setRows(std::vector<Row> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<Row>& rows() const { return rows_; }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> rows_;
};

}  // namespace crumbwise::app
