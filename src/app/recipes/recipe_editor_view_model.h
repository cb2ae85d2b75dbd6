#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <vector>

#include "pantry/pantry_item_form.h"
#include "records/cost_catalog_item.h"
#include "records/recipe.h"
#include "recipes/recipe_editor_form.h"
#include "recipes/recipe_editor_row_models.h"
#include "recipes/recipe_form_validation.h"
#include "recipes/recipe_running_cost.h"

namespace crumbwise {
class RecipeProvider;
}

namespace crumbwise::app {

// The recipe editor page (add, edit, clone): the form, its rows, the running cost and the field
// messages after a save attempt. Made by the screen that opens it; a saved recipe comes back
// through saved(), after the recipe holder was given it, and the page then closes.
class RecipeEditorViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the screen that opens the editor.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString saveButtonText READ saveButtonText CONSTANT)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
  Q_PROPERTY(QString yieldText READ yieldText WRITE setYieldText NOTIFY yieldTextChanged)
  Q_PROPERTY(QString yieldLabel READ yieldLabel CONSTANT)
  Q_PROPERTY(QString yieldHint READ yieldHint CONSTANT)
  // Empty when the yield unit is not servings-like.
  Q_PROPERTY(QString yieldHelp READ yieldHelp CONSTANT)
  Q_PROPERTY(QString yieldUnitLabel READ yieldUnitLabel CONSTANT)
  Q_PROPERTY(QString yieldUnitText READ yieldUnitText CONSTANT)
  Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
  Q_PROPERTY(QString yieldError READ yieldError NOTIFY errorsChanged)
  // The picker's entries: every pantry item's name, by name compared in lower case, and beside each
  // its brand and unit, so that two items of one name can be told apart.
  Q_PROPERTY(QStringList pickerNames READ pickerNames NOTIFY pickerChanged)
  Q_PROPERTY(QStringList pickerDetails READ pickerDetails NOTIFY pickerChanged)
  Q_PROPERTY(QStringList sections READ sections CONSTANT)
  Q_PROPERTY(crumbwise::app::IngredientEditorRowListModel* ingredientRows READ ingredientRows CONSTANT)
  Q_PROPERTY(crumbwise::app::SaleOptionEditorRowListModel* saleOptionRows READ saleOptionRows CONSTANT)
  // The running figures, shown as the baker types and stored by the save.
  Q_PROPERTY(double totalIngredientCost READ totalIngredientCost NOTIFY costChanged)
  Q_PROPERTY(double costPerServing READ costPerServing NOTIFY costChanged)
  Q_PROPERTY(QString batchCostText READ batchCostText NOTIFY costChanged)
  Q_PROPERTY(QString perUnitCostText READ perUnitCostText NOTIFY costChanged)
  // What the batch cost leaves out (empty when nothing), and the pantry items that note can open.
  Q_PROPERTY(QString unpricedNote READ unpricedNote NOTIFY costChanged)
  Q_PROPERTY(QStringList unpricedItemNames READ unpricedItemNames NOTIFY costChanged)
  // A field differs from what the editor opened with: leaving asks first.
  Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY editedChanged)
  // The sheet that edits a pantry item named by the note, over this page.
  Q_PROPERTY(crumbwise::app::PantryItemForm* pantryForm READ pantryForm CONSTANT)

 public:
  RecipeEditorViewModel(const std::optional<Recipe>& recipe, bool cloneFlag,
                        std::vector<CostCatalogItem> pantryItems, RecipeProvider* recipeHolder,
                        QObject* parent = nullptr);

  const RecipeEditorForm& form() const { return form_; }
  const RunningCost& runningCost() const { return cost_; }

  // The home screen's newer pantry: the picker, the rows and the running cost follow it.
  void setPantryItems(std::vector<CostCatalogItem> pantryItems);
  // Where a pantry item edited from the note goes (the home screen's change operation).
  void setPantryItemSave(std::function<void(const CostCatalogItem&)> save);

  QString title() const { return QString::fromStdString(editorTitle(form_)); }
  QString saveButtonText() const { return QString::fromStdString(saveButtonLabel(form_)); }
  QString name() const { return QString::fromStdString(form_.name); }
  QString description() const { return QString::fromStdString(form_.description); }
  QString yieldText() const { return QString::fromStdString(form_.yieldText); }
  QString yieldLabel() const { return QString::fromStdString(yield_.label); }
  QString yieldHint() const { return QString::fromStdString(yield_.hint); }
  QString yieldHelp() const { return QString::fromStdString(yield_.helpText.value_or("")); }
  QString yieldUnitLabel() const { return QString::fromStdString(yield_.unitLabel); }
  QString yieldUnitText() const { return QString::fromStdString(yield_.unitText); }
  QString nameError() const { return QString::fromStdString(errors_.name.value_or("")); }
  QString yieldError() const { return QString::fromStdString(errors_.yield.value_or("")); }
  QStringList pickerNames() const;
  QStringList pickerDetails() const;
  QStringList sections() const;
  IngredientEditorRowListModel* ingredientRows() { return &ingredientRows_; }
  SaleOptionEditorRowListModel* saleOptionRows() { return &saleOptionRows_; }
  double totalIngredientCost() const { return cost_.totalIngredientCost; }
  double costPerServing() const { return cost_.costPerServing; }
  QString batchCostText() const;
  QString perUnitCostText() const;
  QString unpricedNote() const;
  QStringList unpricedItemNames() const;
  PantryItemForm* pantryForm() { return &pantryForm_; }
  bool hasUnsavedChanges() const { return !done_ && recipeFormChanged(form_, opened_); }

  void setName(const QString& text);
  void setDescription(const QString& text);
  void setYieldText(const QString& text);

  // Ingredient rows, by position.
  Q_INVOKABLE void chooseIngredient(int row, int pickerIndex);
  Q_INVOKABLE void chooseSection(int row, int sectionIndex);
  Q_INVOKABLE void setIngredientQuantity(int row, const QString& text);
  Q_INVOKABLE void chooseUnit(int row, int unitIndex);
  Q_INVOKABLE void addIngredient();
  Q_INVOKABLE void removeIngredient(int row);

  // Sale option rows, by position.
  Q_INVOKABLE void setSaleOptionName(int row, const QString& text);
  Q_INVOKABLE void setSaleOptionItemsPerPackage(int row, const QString& text);
  Q_INVOKABLE void setSaleOptionPrice(int row, const QString& text);
  Q_INVOKABLE void addSaleOption();
  Q_INVOKABLE void removeSaleOption(int row);

  // The primary button. True when the recipe was saved (the page then closes).
  Q_INVOKABLE bool save();

  // Opens the pantry item the note names at `index` (of unpricedItemNames) in pantryForm.
  Q_INVOKABLE void openUnpricedItem(int index);

 signals:
  void nameChanged();
  void descriptionChanged();
  void yieldTextChanged();
  void errorsChanged();
  void costChanged();
  void pickerChanged();
  void editedChanged();
  // A message for the foot of the screen.
  void noticeRequested(const QString& text);
  // The saved recipe, for the opener to keep and hand to the home screen.
  void saved(const crumbwise::Recipe& recipe);
  // The page should close.
  void closeRequested();

 private:
  void recalculate();
  void showRows();
  IngredientRow* ingredientAt(int row);
  SaleOptionRow* saleOptionAt(int row);

  RecipeEditorForm form_;
  RecipeEditorForm opened_;
  std::vector<CostCatalogItem> pantryItems_;
  std::vector<CostCatalogItem> pickerItems_;
  std::vector<std::string> unpricedItemIds_;
  PantryItemForm pantryForm_;
  RecipeProvider* recipeHolder_;
  YieldFieldTexts yield_;
  RunningCost cost_;
  RecipeFormErrors errors_;
  IngredientEditorRowListModel ingredientRows_;
  SaleOptionEditorRowListModel saleOptionRows_;
  bool done_ = false;
};

}  // namespace crumbwise::app
