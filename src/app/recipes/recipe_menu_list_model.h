#pragma once
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"
#include "recipes/recipes_list.h"

namespace crumbwise::app {

// The entries of one recipe card's menu, in order; a divider is a row of its own.
class RecipeMenuListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from RecipesListViewModel.")

 public:
  enum Role { LabelRole = Qt::UserRole + 1, IconRole, ActionRole, DividerRole };

  explicit RecipeMenuListModel(QObject* parent = nullptr);

  void setEntries(std::vector<RecipeMenuEntry> entries);
  const std::vector<RecipeMenuEntry>& entries() const { return entries_; }

  int count() const override { return static_cast<int>(entries_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<RecipeMenuEntry> entries_;
};

}  // namespace crumbwise::app
