/*
 * Presents recipes as cards whose texts are worked out once, when the list is set, rather than on
 * each read. Two parallel vectors share the same order: one holds the full records for C++
 * callers, the other the card texts that QML reads by role. Folder changes show up only after
 * setRecipes is called again.
 */
#include "recipes/recipe_card_list_model.h"

namespace crumbwise::app {

RecipeCardListModel::RecipeCardListModel(QObject* parent) : ListModelBase(parent) {}

void RecipeCardListModel::setRecipes(const std::vector<Recipe>& recipes, const RecipeFolders& folders) {
  std::vector<Row> rows;
  rows.reserve(recipes.size());
  for (const Recipe& recipe : recipes) rows.push_back({recipe.id, recipeCardTexts(recipe, folders)});
  // Set before the rows are replaced, so code reacting to the replacement already gets the
  // matching record from at().
  recipes_ = recipes;
  replaceRows(rows_, std::move(rows));
}

const Recipe* RecipeCardListModel::at(int row) const {
  // Returns a pointer into recipes_, which the next setRecipes invalidates.
  if (row < 0 || row >= static_cast<int>(recipes_.size())) return nullptr;
  return &recipes_[static_cast<std::size_t>(row)];
}

QVariant RecipeCardListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case RecipeIdRole:
      return QString::fromStdString(row.id);
    case Qt::DisplayRole:
    case TitleRole:
      return QString::fromStdString(row.texts.title);
    case FolderLineRole:
      // An unfiled recipe reads as an empty string here; InFolderRole is what tells whether a
      // folder line exists.
      return QString::fromStdString(row.texts.folderLine.value_or(""));
    case DescriptionRole:
      return QString::fromStdString(row.texts.description.value_or(""));
    case InFolderRole:
      return row.texts.folderLine.has_value();
    default:
      return {};
  }
}

QHash<int, QByteArray> RecipeCardListModel::roleNames() const {
  return {{RecipeIdRole, "recipeId"},
          {TitleRole, "title"},
          {FolderLineRole, "folderLine"},
          {DescriptionRole, "description"},
          {InFolderRole, "inFolder"}};
}

}  // namespace crumbwise::app
