/*
 * Turns taps on recipe cards, chips and menus into pages and list changes, and keeps the card and
 * chip models in step with the working copy of the recipes and the folder store. Row handlers look
 * the recipe up among the shown cards, build a page view-model, connect its signals and hand it to
 * openPage. When a page reports a result, the working copy changes first and the matching callback
 * runs after it. refresh() must follow a change to the recipes, the folders or the selected chip,
 * because that is what refills both models.
 */
#include "recipes/recipes_list_view_model.h"

#include "recipes/recipe_clone.h"
#include "recipes/recipe_details_view_model.h"
#include "recipes/recipe_editor_view_model.h"
#include "recipes/recipe_pages.h"
#include "recipes/recipe_scaler_view_model.h"
#include "recipes/recipes_list.h"
#include "storage/storage_error.h"
#include "util/diagnostics.h"

namespace crumbwise::app {

namespace {
// A string_view need not end in a zero byte, so its length is passed along.
QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }
}  // namespace

RecipesListViewModel::RecipesListViewModel(DataFolder& folder, RecipeProvider* recipeHolder, QObject* parent)
    : QObject(parent), store_(folder), recipeHolder_(recipeHolder) {
  // The result of assignFolder is dropped here because a failed save already raises its own
  // notice.
  moveForm_.setAssign([this](const std::optional<std::string>& target, const std::string& recipeId) {
    assignFolder(target, recipeId);
  });
  // displayRecipes_ is still empty at this point, so the folders are loaded without a sync; a
  // later refresh() fills the cards and chips.
  reloadFolders(false);
}

RecipesListViewModel::~RecipesListViewModel() = default;

QString RecipesListViewModel::title() const { return text(recipes_list_text::kTitle); }
QString RecipesListViewModel::emptyTitle() const { return text(recipes_list_text::kEmptyTitle); }
QString RecipesListViewModel::emptyHint() const { return text(recipes_list_text::kEmptyHint); }
QString RecipesListViewModel::editTooltip() const { return text(recipes_list_text::kEditTooltip); }
QString RecipesListViewModel::moreTooltip() const { return text(recipes_list_text::kMoreTooltip); }

void RecipesListViewModel::setCallbacks(RecipeCallback update, DeleteCallback remove, RecipeCallback add) {
  update_ = std::move(update);
  remove_ = std::move(remove);
  add_ = std::move(add);
}

void RecipesListViewModel::setRecipes(const std::vector<Recipe>& recipes, bool syncFolders) {
  // The old state is taken before the list is replaced, so the signal goes out only when the tab
  // crosses between empty and filled: 0 to 3 recipes emits, 3 to 5 does not.
  const bool wasEmpty = empty();
  displayRecipes_ = recipes;
  // Has to come after the assignment above, because the sync works from the ids in
  // displayRecipes_.
  reloadFolders(syncFolders);
  // An open details page shows the list's record of its recipe.
  if (details_) {
    for (const Recipe& recipe : displayRecipes_) {
      if (recipe.id == details_->recipe().id) details_->showRecipe(recipe);
    }
  }
  refresh();
  if (wasEmpty != empty()) emit emptyChanged();
}

void RecipesListViewModel::setPantryItems(const std::vector<CostCatalogItem>& items) {
  pantryItems_ = items;
  if (details_) details_->setPantryItems(pantryItems_);  // and the editor opened over it
  // The cast gives null for a details or scaler page and for no page, so this reaches only an
  // editor opened straight over the list.
  if (auto* editor = qobject_cast<RecipeEditorViewModel*>(page_.data())) editor->setPantryItems(pantryItems_);
}

void RecipesListViewModel::reloadFolders(bool sync) {
  // A preference store that cannot be read keeps the folders shown so far, writes nothing, and
  // says so: a failure must not pass for "no folders".
  try {
    store_.load();
    // Shares the try with load(), so a failed read skips the sync and no assignment is dropped on
    // the strength of folders that were not loaded.
    if (sync) store_.syncWithRecipes(recipeIdsOf(displayRecipes_));
  } catch (const StorageError& error) {
    diag::log(std::string("Recipe folders could not be read: ") + error.what());
    emit noticeRequested(QStringLiteral("Could not read your recipe folders: ") + QString::fromStdString(error.what()));
  }
}

bool RecipesListViewModel::assignFolder(const std::optional<std::string>& folder, const std::string& recipeId) {
  bool stored = true;
  try {
    store_.assignRecipe(folder, recipeId);
  } catch (const StorageError& error) {
    diag::log(std::string("Recipe folders could not be saved: ") + error.what());
    emit noticeRequested(QStringLiteral("Could not save your recipe folders: ") + QString::fromStdString(error.what()));
    stored = false;
  }
  // Runs after a failed save as well, so cards and chips match what the store holds now. The
  // return value lets a caller hold back its success notice.
  refresh();
  return stored;
}

void RecipesListViewModel::refresh() {
  cards_.setRecipes(shownRecipes(displayRecipes_, store_.folders(), selectedFolder_), store_.folders());
  chips_.setChips(folderChips(store_.folders(), selectedFolder_));
}

void RecipesListViewModel::upsertDisplayedRecipe(const Recipe& recipe) {
  const bool wasEmpty = empty();
  // The vector is moved out and the result assigned back, so `recipe` should not refer to one of
  // its own elements.
  displayRecipes_ = upsertRecipe(std::move(displayRecipes_), recipe);
  refresh();
  if (wasEmpty != empty()) emit emptyChanged();
}

void RecipesListViewModel::selectChip(int index) {
  // The pointer leads into the chip model, which refresh() refills, so the folder is copied out
  // before that call. A null chip leaves the selection as it was.
  const FolderChip* chip = chips_.at(index);
  if (chip == nullptr) return;
  selectedFolder_ = chip->folder;
  refresh();
}

// page_ is set before the signal goes out, so the getter already answers with the new view-model
// while the page is being pushed. deleteLater waits for the event loop, so a handler still running
// on the old view-model can finish.
void RecipesListViewModel::openPage(QObject* viewModel, const char* file) {
  // The page left before this one was popped; its view-model goes now.
  if (page_) page_->deleteLater();
  page_ = viewModel;
  emit pushPage(recipesPage(file), viewModel);
}

// Does the wiring that adding, editing and cloning share; the caller connects `saved` itself,
// because that is where they differ. savePantryItem_ is looked up when an item is saved, so one
// set after the editor was made is still used.
RecipeEditorViewModel* RecipesListViewModel::makeEditor(const std::optional<Recipe>& recipe, bool cloneFlag) {
  auto* editor = new RecipeEditorViewModel(recipe, cloneFlag, pantryItems_, recipeHolder_, this);
  connect(editor, &RecipeEditorViewModel::noticeRequested, this, &RecipesListViewModel::noticeRequested);
  editor->setPantryItemSave([this](const CostCatalogItem& item) {
    if (savePantryItem_) savePantryItem_(item);
  });
  return editor;
}

void RecipesListViewModel::addRecipe() {
  RecipeEditorViewModel* editor = makeEditor(std::nullopt, false);
  connect(editor, &RecipeEditorViewModel::saved, this, [this](const Recipe& recipe) {
    // The working copy changes before add_ runs, since the callback may lead to setRecipes() with
    // a newer list, which must not be overwritten by this one.
    upsertDisplayedRecipe(recipe);
    if (add_) add_(recipe);
  });
  openPage(editor, "AddRecipeScreen.qml");
}

void RecipesListViewModel::editRecipe(int row) {
  const Recipe* recipe = recipeAt(row);
  if (recipe == nullptr) return;
  RecipeEditorViewModel* editor = makeEditor(*recipe, false);
  connect(editor, &RecipeEditorViewModel::saved, this, [this](const Recipe& saved) {
    upsertDisplayedRecipe(saved);
    if (update_) update_(saved);
  });
  openPage(editor, "AddRecipeScreen.qml");
}

// The copy reaches the list only when the editor emits `saved`; leaving the page without saving
// adds nothing. It goes to add_ rather than update_ because it is a new recipe.
void RecipesListViewModel::duplicateRecipe(const Recipe& recipe) {
  RecipeEditorViewModel* editor = makeEditor(deepCloneRecipe(recipe, duplicateRecipeName(recipe)), true);
  connect(editor, &RecipeEditorViewModel::saved, this, [this](const Recipe& clone) {
    upsertDisplayedRecipe(clone);
    if (add_) add_(clone);
  });
  openPage(editor, "AddRecipeScreen.qml");
}

void RecipesListViewModel::openRecipeScaler(const Recipe& recipe) {
  auto* scaler = new RecipeScalerViewModel(recipe, recipeHolder_, this, pantryItems_);
  connect(scaler, &RecipeScalerViewModel::noticeRequested, this, &RecipesListViewModel::noticeRequested);
  connect(scaler, &RecipeScalerViewModel::saved, this, [this](const Recipe& scaled) {
    upsertDisplayedRecipe(scaled);
    // add_ is tested first because calling an empty std::function throws. The success message
    // needs both a callback and its answer that the recipe was saved.
    if (add_ && add_(scaled)) emit noticeRequested(QString::fromStdString(savedScaledRecipeMessage(scaled)));
  });
  openPage(scaler, "RecipeScalerScreen.qml");
}

void RecipesListViewModel::openDetails(int row) {
  const Recipe* recipe = recipeAt(row);
  if (recipe == nullptr) return;
  auto* details = new RecipeDetailsViewModel(*recipe, pantryItems_, recipeHolder_, this);
  // Kept apart from page_ so that setRecipes() and setPantryItems() can reach the details page by
  // its own type. The QPointer turns null once that view-model is deleted.
  details_ = details;
  details->setPantryItemSave([this](const CostCatalogItem& item) {
    if (savePantryItem_) savePantryItem_(item);
  });
  connect(details, &RecipeDetailsViewModel::noticeRequested, this, &RecipesListViewModel::noticeRequested);
  connect(details, &RecipeDetailsViewModel::updated, this, [this](const Recipe& saved) {
    upsertDisplayedRecipe(saved);
    if (update_) update_(saved);
  });
  connect(details, &RecipeDetailsViewModel::deleted, this, [this](const std::string& recipeId) {
    const bool wasEmpty = empty();
    displayRecipes_ = withoutRecipe(std::move(displayRecipes_), recipeId);
    refresh();
    // Checked before remove_ runs, because that callback may replace the list through
    // setRecipes(), which does its own comparison.
    if (wasEmpty != empty()) emit emptyChanged();
    if (remove_) remove_(recipeId);
    assignFolder(std::nullopt, recipeId);
  });
  openPage(details, "RecipeDetailsScreen.qml");
}

void RecipesListViewModel::openMenu(int row) {
  const Recipe* recipe = recipeAt(row);
  if (recipe == nullptr) return;
  // The entries depend on whether the recipe is in a folder now, so they are worked out afresh at
  // each opening.
  menuEntries_.setEntries(recipeMenuEntries(store_.categoryOf(recipe->id).has_value()));
}

void RecipesListViewModel::activateMenuEntry(int row, int action) {
  const Recipe* found = recipeAt(row);
  if (found == nullptr) return;
  const Recipe recipe = *found;  // the actions below may refresh the rows
  // `action` arrives from QML as a plain integer; a value that matches no case does nothing.
  switch (static_cast<RecipeMenuAction>(action)) {
    case RecipeMenuAction::Scale:
      openRecipeScaler(recipe);
      break;
    case RecipeMenuAction::MoveToFolder:
      showMoveToFolderDialog(recipe);
      break;
    case RecipeMenuAction::RemoveFromFolder:
      removeFromFolder(recipe);
      break;
    case RecipeMenuAction::Clone:
      duplicateRecipe(recipe);
      break;
  }
}

void RecipesListViewModel::showMoveToFolderDialog(const Recipe& recipe) { moveForm_.openFor(recipe.id, store_.folders()); }

void RecipesListViewModel::removeFromFolder(const Recipe& recipe) {
  if (assignFolder(std::nullopt, recipe.id)) emit noticeRequested(text(recipes_list_text::kRemovedFromFolder));
}

}  // namespace crumbwise::app
