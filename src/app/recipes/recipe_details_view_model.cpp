/*
 * Drives the details page of one recipe. The recipe and the pantry are the two inputs; whenever
 * either changes, the derived details and both row models are rebuilt and recipeChanged tells QML
 * to read again. Editing happens in a child editor pushed over the page, whose saved record comes
 * back here before it is passed on to the opener. Deleting asks first, then leaves the removal and
 * the closing to whoever listens to the signals.
 */
#include "recipes/recipe_details_view_model.h"

#include "costing/unpriced_note.h"
#include "recipes/recipe_editor_view_model.h"
#include "recipes/recipe_pages.h"
#include "util/diagnostics.h"

namespace crumbwise::app {

RecipeDetailsViewModel::RecipeDetailsViewModel(Recipe recipe, std::vector<CostCatalogItem> pantryItems,
                                               RecipeProvider* recipeHolder, QObject* parent)
    : QObject(parent), recipe_(std::move(recipe)), pantryItems_(std::move(pantryItems)), recipeHolder_(recipeHolder) {
  // The form keeps its own view of the pantry, so it is updated wherever pantryItems_ changes.
  pantryForm_.setExistingItems(pantryItems_);
  rebuild();
}

void RecipeDetailsViewModel::setPantryItems(std::vector<CostCatalogItem> pantryItems) {
  pantryItems_ = std::move(pantryItems);
  pantryForm_.setExistingItems(pantryItems_);
  // editor_ is a QPointer and turns null once the editor is destroyed, so this check is enough.
  if (editor_) editor_->setPantryItems(pantryItems_);
  rebuild();
  emit recipeChanged();
}

void RecipeDetailsViewModel::setPantryItemSave(std::function<void(const CostCatalogItem&)> save) {
  // Copied here before the move below empties the parameter. Set this before edit(), which hands
  // the callback to the editor it makes.
  savePantryItem_ = save;
  pantryForm_.setSubmit(std::move(save));
}

QStringList RecipeDetailsViewModel::unpricedItemNames() const {
  QStringList names;
  for (const std::string& id : unpricedPantryItemIds(details_.unpriced)) {
    for (const CostCatalogItem& item : pantryItems_) {
      if (item.id == id) {
        names.append(QString::fromStdString(item.name));
        break;
      }
    }
  }
  return names;
}

void RecipeDetailsViewModel::openUnpricedItem(int index) {
  const std::vector<std::string> ids = unpricedPantryItemIds(details_.unpriced);
  if (index < 0 || index >= static_cast<int>(ids.size())) return;
  for (const CostCatalogItem& item : pantryItems_) {
    if (item.id == ids[static_cast<std::size_t>(index)]) {
      pantryForm_.openFor(item);
      return;
    }
  }
}

void RecipeDetailsViewModel::showRecipe(const Recipe& recipe) {
  // Compares the serialized form, so handing back the record already shown causes no rebuild and
  // no signal.
  if (recipe.toJson() == recipe_.toJson()) return;
  recipe_ = recipe;
  rebuild();
  emit recipeChanged();
}

QString RecipeDetailsViewModel::yieldLine() const {
  return QString::fromUtf8(recipe_details_text::kYieldPrefix.data(),
                           static_cast<qsizetype>(recipe_details_text::kYieldPrefix.size())) +
         QString::fromStdString(details_.yieldText);
}

QStringList RecipeDetailsViewModel::instructions() const {
  QStringList lines;
  for (const std::string& line : details_.instructions) lines.append(QString::fromStdString(line));
  return lines;
}

QString RecipeDetailsViewModel::deleteDialogTitle() const {
  return QString::fromUtf8(recipe_details_text::kDeleteTitle.data(),
                           static_cast<qsizetype>(recipe_details_text::kDeleteTitle.size()));
}

QString RecipeDetailsViewModel::deleteDialogMessage() const {
  return QString::fromStdString(deleteRecipeConfirmationText(recipe_));
}

void RecipeDetailsViewModel::edit() {
  // Deferred deletion lets QML and any running handler finish with the old editor before it goes.
  if (editor_) editor_->deleteLater();  // an editor left earlier without saving
  editor_ = new RecipeEditorViewModel(recipe_, false, pantryItems_, recipeHolder_, this);
  if (savePantryItem_) editor_->setPantryItemSave(savePantryItem_);
  connect(editor_, &RecipeEditorViewModel::noticeRequested, this, &RecipeDetailsViewModel::noticeRequested);
  connect(editor_, &RecipeEditorViewModel::saved, this, [this](const Recipe& saved) {
    // Shown first, so listeners of updated already find the new record here; if they hand it back
    // through showRecipe, nothing more happens.
    showRecipe(saved);
    emit updated(saved);
  });
  emit pushPage(recipesPage("AddRecipeScreen.qml"), editor_);
}

void RecipeDetailsViewModel::confirmDelete() {
  if (deleteDialogOpen_) return;
  deleteDialogOpen_ = true;
  emit deleteDialogChanged();
}

void RecipeDetailsViewModel::answerDelete(bool confirmed) {
  // Ignores a second answer, so a double click can't emit deleted twice.
  if (!deleteDialogOpen_) return;
  deleteDialogOpen_ = false;
  emit deleteDialogChanged();
  if (!confirmed) return;
  // A copy, so the id stays intact if a listener makes this page show another recipe.
  const std::string id = recipe_.id;
  emit deleted(id);
  emit closeRequested();
}

// Doesn't emit recipeChanged itself: callers do so afterwards, when the details and both models
// agree. details_ has to be built first, since the models are filled from it.
void RecipeDetailsViewModel::rebuild() {
  details_ = buildRecipeDetails(recipe_, pantryItems_);
  diag::log(saleProductsDiagnosticLine(recipe_));
  ingredientRows_.setRows(ingredientDetailListRows(details_.sections));
  profitEstimates_.setEstimates(details_.profitEstimates);
}

}  // namespace crumbwise::app
