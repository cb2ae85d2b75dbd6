#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/cost_catalog_item.h"
#include "records/recipe.h"
#include "recipes/folder_chip_list_model.h"
#include "recipes/move_to_folder_form.h"
#include "recipes/recipe_card_list_model.h"
#include "recipes/recipe_category_store.h"
#include "recipes/recipe_menu_list_model.h"

namespace crumbwise {
class DataFolder;
class RecipeProvider;
}  // namespace crumbwise

namespace crumbwise::app {

class RecipeDetailsViewModel;
class RecipeEditorViewModel;
class RecipeScalerViewModel;

// The Recipes tab: a working copy of the recipes (so a change shows at once), the folders with
// their chip bar and move dialog, each card's menu, and the pages it opens over itself (editor,
// details, scaler), whose view-models it makes as its children. Every change goes to the home
// screen through the callbacks and comes back as a new list.
class RecipesListViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the home screen's tab list.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(crumbwise::app::RecipeCardListModel* cards READ cards CONSTANT)
  Q_PROPERTY(crumbwise::app::FolderChipListModel* chips READ chips CONSTANT)
  // The entries of the card menu last opened (openMenu).
  Q_PROPERTY(crumbwise::app::RecipeMenuListModel* menuEntries READ menuEntries CONSTANT)
  Q_PROPERTY(crumbwise::app::MoveToFolderForm* moveForm READ moveForm CONSTANT)
  // No recipes at all: the empty message instead of the chips and the list.
  Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
  Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
  Q_PROPERTY(QString emptyHint READ emptyHint CONSTANT)
  Q_PROPERTY(QString editTooltip READ editTooltip CONSTANT)
  Q_PROPERTY(QString moreTooltip READ moreTooltip CONSTANT)

 public:
  // Each returns whether the change was saved; success notices wait for it.
  using RecipeCallback = std::function<bool(const Recipe&)>;
  using DeleteCallback = std::function<bool(const std::string& recipeId)>;

  RecipesListViewModel(DataFolder& folder, RecipeProvider* recipeHolder, QObject* parent = nullptr);
  ~RecipesListViewModel() override;

  // The home screen's lists. A new recipe list replaces the working copy and, when it was read from
  // storage (`syncFolders`), drops the folder assignments of recipes it does not hold. The list
  // the tab is built with comes before the first load, so it must not sync: that would drop
  // every stored assignment.
  void setRecipes(const std::vector<Recipe>& recipes, bool syncFolders = true);
  // The home screen's pantry; open pages (editor, details) work their costs out again with it.
  void setPantryItems(const std::vector<CostCatalogItem>& items);
  // Where a pantry item edited from a cost note goes (the home screen's change operation).
  void setPantryItemSave(std::function<void(const CostCatalogItem&)> save) { savePantryItem_ = std::move(save); }
  // update: results of editing; remove: deletions; add: new, cloned and scaled recipes.
  void setCallbacks(RecipeCallback update, DeleteCallback remove, RecipeCallback add);

  const std::vector<Recipe>& displayRecipes() const { return displayRecipes_; }
  const RecipeFolders& folders() const { return store_.folders(); }
  const std::optional<std::string>& selectedFolder() const { return selectedFolder_; }

  QString title() const;
  RecipeCardListModel* cards() { return &cards_; }
  FolderChipListModel* chips() { return &chips_; }
  RecipeMenuListModel* menuEntries() { return &menuEntries_; }
  MoveToFolderForm* moveForm() { return &moveForm_; }
  bool empty() const { return displayRecipes_.empty(); }
  QString emptyTitle() const;
  QString emptyHint() const;
  QString editTooltip() const;
  QString moreTooltip() const;

  // A chip by its position: "All" (0) or a folder.
  Q_INVOKABLE void selectChip(int index);
  // Rows are positions among the shown cards.
  Q_INVOKABLE void openDetails(int row);
  Q_INVOKABLE void editRecipe(int row);
  Q_INVOKABLE void addRecipe();
  // Fills menuEntries for the card at `row`.
  Q_INVOKABLE void openMenu(int row);
  // A menu entry's value (RecipeMenuAction) for the card at `row`.
  Q_INVOKABLE void activateMenuEntry(int row, int action);

  void duplicateRecipe(const Recipe& recipe);
  void openRecipeScaler(const Recipe& recipe);
  void showMoveToFolderDialog(const Recipe& recipe);
  void removeFromFolder(const Recipe& recipe);

  // The page last opened over the list, while it exists.
  QObject* openPage() const { return page_; }

 signals:
  void emptyChanged();
  void noticeRequested(const QString& text);
  // Push `page` over the list with `viewModel`.
  void pushPage(const QUrl& page, QObject* viewModel);

 private:
  const Recipe* recipeAt(int row) const { return cards_.at(row); }
  void upsertDisplayedRecipe(const Recipe& recipe);
  void reloadFolders(bool sync);
  // Whether the assignment was stored.
  bool assignFolder(const std::optional<std::string>& folder, const std::string& recipeId);
  void refresh();
  RecipeEditorViewModel* makeEditor(const std::optional<Recipe>& recipe, bool cloneFlag);
  void openPage(QObject* viewModel, const char* file);

  RecipeCategoryStore store_;
  RecipeProvider* recipeHolder_;
  std::vector<Recipe> displayRecipes_;
  std::vector<CostCatalogItem> pantryItems_;
  std::optional<std::string> selectedFolder_;
  RecipeCallback update_, add_;
  DeleteCallback remove_;
  std::function<void(const CostCatalogItem&)> savePantryItem_;
  RecipeCardListModel cards_;
  FolderChipListModel chips_;
  RecipeMenuListModel menuEntries_;
  MoveToFolderForm moveForm_;
  QPointer<QObject> page_;
  QPointer<RecipeDetailsViewModel> details_;
};

}  // namespace crumbwise::app
