/*
 * Serves folder chips to QML as a flat list model. New chips arrive as a whole set, and reads go
 * by row and role through a bounds-checked lookup.
 */
#include "recipes/folder_chip_list_model.h"

namespace crumbwise::app {

FolderChipListModel::FolderChipListModel(QObject* parent) : ListModelBase(parent) {}

void FolderChipListModel::setChips(std::vector<FolderChip> chips) { replaceRows(chips_, std::move(chips)); }

const FolderChip* FolderChipListModel::at(int row) const {
  if (row < 0 || row >= count()) return nullptr;
  return &chips_[static_cast<std::size_t>(row)];
}

QVariant FolderChipListModel::data(const QModelIndex& index, int role) const {
  const FolderChip* chip = at(index.row());
  // An invalid index has row -1, so at() has already returned null for it; both cases end in an
  // invalid QVariant.
  if (!index.isValid() || chip == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
      return QString::fromStdString(chip->label);
    case SelectedRole:
      return chip->selected;
    default:
      return {};
  }
}

QHash<int, QByteArray> FolderChipListModel::roleNames() const {
  return {{LabelRole, "label"}, {SelectedRole, "selected"}};
}

}  // namespace crumbwise::app
