/*
 * Hands the prepared recipe rows to the page by role; the texts arrive finished, so nothing is
 * formatted or checked here.
 */
#include "production/bulk_recipe_row_list_model.h"

namespace crumbwise::app {

QVariant BulkRecipeRowListModel::data(const QModelIndex& index, int role) const {
  // An index outside the current rows gives an empty value instead of reading past the vector.
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case RecipeIdRole:
      return row.recipeId;
    case NameRole:
      return row.name;
    case YieldTextRole:
      return row.yieldText;
    case BatchesTextRole:
      return row.batchesText;
    case QuantityTextRole:
      return row.quantityText;
    case QuantityErrorRole:
      return row.quantityError;
    default:
      return {};
  }
}

QHash<int, QByteArray> BulkRecipeRowListModel::roleNames() const {
  // The QML delegates bind to these names, so renaming one here means changing the page as well.
  return {{RecipeIdRole, "recipeId"},
          {NameRole, "name"},
          {YieldTextRole, "yieldText"},
          {BatchesTextRole, "batchesText"},
          {QuantityTextRole, "quantityText"},
          {QuantityErrorRole, "quantityError"}};
}

}  // namespace crumbwise::app
