/*
 * Exposes the recipe editor's ingredient lines and sale options to QML as two list models. The
 * rows come in fully prepared, with positions, field texts, messages and costs, and are replaced
 * as a whole. Reads pick one field by role and convert it to a Qt type. Nothing is written back
 * through these models, so edits have to reach the rows by another way and return through setRows.
 */
#include "recipes/recipe_editor_row_models.h"

namespace crumbwise::app {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

IngredientEditorRowListModel::IngredientEditorRowListModel(QObject* parent) : ListModelBase(parent) {}

QVariant IngredientEditorRowListModel::data(const QModelIndex& index, int role) const {
  // Rejects rows outside the list before rows_ is indexed: with 4 lines, rows 0 to 3 pass and row
  // 4 gives an invalid QVariant.
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const IngredientEditorRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case LineIdRole:
      return qs(row.lineId);
    case PickerIndexRole:
      // Passed on as it is, including -1 for no selection.
      return row.pickerIndex;
    case SectionIndexRole:
      return row.sectionIndex;
    case QuantityTextRole:
      return qs(row.quantityText);
    // The braces are needed: without them the later case labels would jump past the initialization
    // of units, which C++ forbids.
    case UnitChoicesRole: {
      QStringList units;
      for (const std::string& unit : row.unitChoices) units.append(qs(unit));
      return units;
    }
    case UnitIndexRole:
      return row.unitIndex;
    case IngredientErrorRole:
      // Empty when there is no message, so QML can test the text itself to decide whether to show
      // it.
      return qs(row.ingredientError);
    case QuantityErrorRole:
      return qs(row.quantityError);
    case UnitErrorRole:
      return qs(row.unitError);
    case CostTextRole:
      return qs(row.costText);
    case PricedRole:
      return row.priced;
    default:
      return {};
  }
}

QHash<int, QByteArray> IngredientEditorRowListModel::roleNames() const {
  // A new role needs an entry here as well as a case in data(); without the entry, QML delegates
  // can't reach it by name.
  return {{LineIdRole, "lineId"},
          {PickerIndexRole, "pickerIndex"},
          {SectionIndexRole, "sectionIndex"},
          {QuantityTextRole, "quantityText"},
          {UnitChoicesRole, "unitChoices"},
          {UnitIndexRole, "unitIndex"},
          {IngredientErrorRole, "ingredientError"},
          {QuantityErrorRole, "quantityError"},
          {UnitErrorRole, "unitError"},
          {CostTextRole, "costText"},
          {PricedRole, "priced"}};
}

SaleOptionEditorRowListModel::SaleOptionEditorRowListModel(QObject* parent) : ListModelBase(parent) {}

QVariant SaleOptionEditorRowListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const SaleOptionEditorRow& row = rows_[static_cast<std::size_t>(index.row())];
  // Qt::DisplayRole isn't handled, so generic views that ask for it get an invalid QVariant;
  // readers have to use the named roles.
  switch (role) {
    case NameRole:
      return qs(row.name);
    case ItemsPerPackageRole:
      // Quantity and price go out as text, not as numbers, so QML has to convert them before doing
      // any arithmetic.
      return qs(row.itemsPerPackage);
    case PriceRole:
      return qs(row.price);
    case NameErrorRole:
      return qs(row.nameError);
    case ItemsPerPackageErrorRole:
      return qs(row.itemsPerPackageError);
    case PriceErrorRole:
      return qs(row.priceError);
    case CostTextRole:
      return qs(row.costText);
    case LossRole:
      // A separate flag, so a delegate can mark a loss without parsing the cost text.
      return row.loss;
    default:
      return {};
  }
}

QHash<int, QByteArray> SaleOptionEditorRowListModel::roleNames() const {
  return {{NameRole, "name"},           {ItemsPerPackageRole, "itemsPerPackage"},
          {PriceRole, "price"},         {NameErrorRole, "nameError"},
          {ItemsPerPackageErrorRole, "itemsPerPackageError"}, {PriceErrorRole, "priceError"},
          {CostTextRole, "costText"},   {LossRole, "loss"}};
}

}  // namespace crumbwise::app
