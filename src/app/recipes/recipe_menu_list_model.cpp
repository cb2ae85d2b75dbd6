/*
 * Presents a list of menu entries to QML, with roles for the label, icon name, action number and
 * divider flag. setEntries() swaps the whole list, and data() converts the requested field when a
 * view asks for it, returning an empty QVariant for a bad index or unknown role.
 */
#include "recipes/recipe_menu_list_model.h"

namespace crumbwise::app {

RecipeMenuListModel::RecipeMenuListModel(QObject* parent) : ListModelBase(parent) {}

void RecipeMenuListModel::setEntries(std::vector<RecipeMenuEntry> entries) {
  replaceRows(entries_, std::move(entries));
}

QVariant RecipeMenuListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const RecipeMenuEntry& entry = entries_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
      return QString::fromStdString(entry.label);
    case IconRole:
      return QString::fromStdString(entry.icon);
    case ActionRole:
      // The entry's whole-number value; -1 for the divider.
      return entry.action ? static_cast<int>(*entry.action) : -1;
    case DividerRole:
      return entry.isDivider();
    default:
      return {};
  }
}

// QML refers to these names as text, so a renamed role fails at run time and not when compiling.
QHash<int, QByteArray> RecipeMenuListModel::roleNames() const {
  return {{LabelRole, "label"}, {IconRole, "iconName"}, {ActionRole, "actionValue"}, {DividerRole, "divider"}};
}

}  // namespace crumbwise::app
