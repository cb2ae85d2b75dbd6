/*
 * Declares the list model that owns the chips and lends out single ones by row.
 */
#pragma once
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"
#include "recipes/recipe_folders.h"

namespace crumbwise::app {

// The folder chip bar: "All" first, then one chip per folder.
class FolderChipListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from RecipesListViewModel.")

 public:
  // Starting above Qt::UserRole keeps these values clear of Qt's built-in roles.
  enum Role { LabelRole = Qt::UserRole + 1, SelectedRole };

  explicit FolderChipListModel(QObject* parent = nullptr);

  void setChips(std::vector<FolderChip> chips);
  // Null outside 0..count()-1. The pointer leads into chips_, so don't hold it across setChips.
  const FolderChip* at(int row) const;

  int count() const override { return static_cast<int>(chips_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<FolderChip> chips_;
};

}  // namespace crumbwise::app
