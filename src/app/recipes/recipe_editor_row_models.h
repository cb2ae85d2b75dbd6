#pragma once
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "common/list_model_base.h"

namespace crumbwise::app {

// One ingredient line as the editor's row shows it: the picker's and drop-downs' positions, the
// "Qty" text and the messages under the fields (empty when none).
struct IngredientEditorRow {
  std::string lineId;
  int pickerIndex = -1;  // in the view-model's picker names; -1 for no selection
  int sectionIndex = 0;
  std::string quantityText;
  std::vector<std::string> unitChoices;
  int unitIndex = -1;
  std::string ingredientError, quantityError, unitError;
  std::string costText;  // "$0.45", "not priced", or empty before a pantry item is chosen
  bool priced = true;

  bool operator==(const IngredientEditorRow&) const = default;
};

class IngredientEditorRowListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from RecipeEditorViewModel.")

 public:
  enum Role {
    LineIdRole = Qt::UserRole + 1,
    PickerIndexRole,
    SectionIndexRole,
    QuantityTextRole,
    UnitChoicesRole,
    UnitIndexRole,
    IngredientErrorRole,
    QuantityErrorRole,
    UnitErrorRole,
    CostTextRole,
    PricedRole,
  };

  explicit IngredientEditorRowListModel(QObject* parent = nullptr);
  void setRows(std::vector<IngredientEditorRow> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<IngredientEditorRow>& rows() const { return rows_; }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<IngredientEditorRow> rows_;
};

// One sale option as the editor's boxed row shows it: the three shown fields and their messages.
struct SaleOptionEditorRow {
  std::string name, itemsPerPackage, price;
  std::string nameError, itemsPerPackageError, priceError;
  std::string costText;  // cost per package and margin at the running cost; empty when unknown
  bool loss = false;

  bool operator==(const SaleOptionEditorRow&) const = default;
};

class SaleOptionEditorRowListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from RecipeEditorViewModel.")

 public:
  enum Role {
    NameRole = Qt::UserRole + 1,
    ItemsPerPackageRole,
    PriceRole,
    NameErrorRole,
    ItemsPerPackageErrorRole,
    PriceErrorRole,
    CostTextRole,
    LossRole,
  };

  explicit SaleOptionEditorRowListModel(QObject* parent = nullptr);
  void setRows(std::vector<SaleOptionEditorRow> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<SaleOptionEditorRow>& rows() const { return rows_; }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<SaleOptionEditorRow> rows_;
};

}  // namespace crumbwise::app
