#pragma once
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "common/list_model_base.h"
#include "records/recipe.h"
#include "recipes/recipes_list.h"

namespace crumbwise::app {

// The recipe cards the list shows, in display order, with their texts ready to show.
class RecipeCardListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from RecipesListViewModel.")

 public:
  enum Role {
    RecipeIdRole = Qt::UserRole + 1,
    TitleRole,
    FolderLineRole,   // "Folder: Cookies", empty when not filed
    DescriptionRole,  // empty when the recipe has none
    InFolderRole,
  };

  explicit RecipeCardListModel(QObject* parent = nullptr);

  // `recipes` in display order; the texts come from the folders as they are now.
  void setRecipes(const std::vector<Recipe>& recipes, const RecipeFolders& folders);
  const Recipe* at(int row) const;

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  struct Row {
    std::string id;
    RecipeCardTexts texts;
    bool operator==(const Row&) const = default;
  };
  std::vector<Recipe> recipes_;
  std::vector<Row> rows_;
};

}  // namespace crumbwise::app
