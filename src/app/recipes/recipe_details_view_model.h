#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

#include "pantry/pantry_item_form.h"
#include "records/cost_catalog_item.h"
#include "records/recipe.h"
#include "recipes/recipe_detail_list_models.h"

namespace crumbwise {
class RecipeProvider;
}

namespace crumbwise::app {

class RecipeEditorViewModel;

// The recipe details page: everything buildRecipeDetails gives, the edit button (which opens the
// editor over this page) and the delete confirmation. Costs come from the home screen's pantry and
// follow its changes; a cost that leaves lines out says so and can open their pantry items.
class RecipeDetailsViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the recipes list.")
  Q_PROPERTY(QString recipeId READ recipeId NOTIFY recipeChanged)
  Q_PROPERTY(QString name READ name NOTIFY recipeChanged)
  Q_PROPERTY(QString description READ description NOTIFY recipeChanged)
  // "Yield: 12.0 Servings"
  Q_PROPERTY(QString yieldLine READ yieldLine NOTIFY recipeChanged)
  Q_PROPERTY(crumbwise::app::IngredientDetailListModel* ingredientRows READ ingredientRows CONSTANT)
  // "$12.00"
  Q_PROPERTY(QString totalText READ totalText NOTIFY recipeChanged)
  // What the total leaves out (empty when nothing), and the pantry items that note can open.
  Q_PROPERTY(QString unpricedNote READ unpricedNote NOTIFY recipeChanged)
  Q_PROPERTY(QStringList unpricedItemNames READ unpricedItemNames NOTIFY recipeChanged)
  Q_PROPERTY(crumbwise::app::PantryItemForm* pantryForm READ pantryForm CONSTANT)
  Q_PROPERTY(crumbwise::app::ProfitEstimateListModel* profitEstimates READ profitEstimates CONSTANT)
  Q_PROPERTY(bool hasProfitEstimates READ hasProfitEstimates NOTIFY recipeChanged)
  // "1. Mix the dough", one per instruction
  Q_PROPERTY(QStringList instructions READ instructions NOTIFY recipeChanged)
  Q_PROPERTY(bool deleteDialogOpen READ deleteDialogOpen NOTIFY deleteDialogChanged)
  Q_PROPERTY(QString deleteDialogTitle READ deleteDialogTitle CONSTANT)
  Q_PROPERTY(QString deleteDialogMessage READ deleteDialogMessage NOTIFY recipeChanged)

 public:
  RecipeDetailsViewModel(Recipe recipe, std::vector<CostCatalogItem> pantryItems, RecipeProvider* recipeHolder,
                         QObject* parent = nullptr);

  const Recipe& recipe() const { return recipe_; }
  // Shows `recipe` instead (the list's newer record of it, or the edited one).
  void showRecipe(const Recipe& recipe);
  // The home screen's newer pantry: costs are worked out again, here and in an open editor.
  void setPantryItems(std::vector<CostCatalogItem> pantryItems);
  // Where a pantry item edited from the note goes (the home screen's change operation).
  void setPantryItemSave(std::function<void(const CostCatalogItem&)> save);

  QString recipeId() const { return QString::fromStdString(recipe_.id); }
  QString name() const { return QString::fromStdString(recipe_.name); }
  QString description() const { return QString::fromStdString(recipe_.description); }
  QString yieldLine() const;
  IngredientDetailListModel* ingredientRows() { return &ingredientRows_; }
  QString totalText() const { return QString::fromStdString(details_.totalText); }
  QString unpricedNote() const { return QString::fromStdString(details_.unpricedNote); }
  QStringList unpricedItemNames() const;
  PantryItemForm* pantryForm() { return &pantryForm_; }
  ProfitEstimateListModel* profitEstimates() { return &profitEstimates_; }
  bool hasProfitEstimates() const { return !details_.profitEstimates.empty(); }
  QStringList instructions() const;
  bool deleteDialogOpen() const { return deleteDialogOpen_; }
  QString deleteDialogTitle() const;
  QString deleteDialogMessage() const;

  // The pencil: opens the editor over this page (pushPage).
  Q_INVOKABLE void edit();
  // The bin: asks first.
  Q_INVOKABLE void confirmDelete();
  // The dialog's answer: true for "Delete"; the page then closes.
  Q_INVOKABLE void answerDelete(bool confirmed);
  // Opens the pantry item the note names at `index` (of unpricedItemNames) in pantryForm.
  Q_INVOKABLE void openUnpricedItem(int index);

  RecipeEditorViewModel* editor() const { return editor_; }

 signals:
  void recipeChanged();
  void deleteDialogChanged();
  void noticeRequested(const QString& text);
  void pushPage(const QUrl& page, QObject* viewModel);
  void closeRequested();
  // The recipe was edited and saved; the opener keeps it and hands it to the home screen.
  void updated(const crumbwise::Recipe& recipe);
  // The user confirmed deleting the recipe with this id.
  void deleted(const std::string& recipeId);

 private:
  void rebuild();

  Recipe recipe_;
  std::vector<CostCatalogItem> pantryItems_;
  RecipeProvider* recipeHolder_;
  RecipeDetails details_;
  IngredientDetailListModel ingredientRows_;
  ProfitEstimateListModel profitEstimates_;
  bool deleteDialogOpen_ = false;
  QPointer<RecipeEditorViewModel> editor_;
  PantryItemForm pantryForm_;
  std::function<void(const CostCatalogItem&)> savePantryItem_;
};

}  // namespace crumbwise::app
