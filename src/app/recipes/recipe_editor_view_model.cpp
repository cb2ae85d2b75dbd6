/*
 * Holds the state behind a recipe editing page: the typed form, the pantry items, the running cost
 * and the messages of the last save attempt. Setters change the form, then call recalculate()
 * where the cost may move and showRows() to rebuild both row models; that order matters because
 * the rows read their figures from the cost. Form rows, error rows and cost lines are matched by
 * position, so code that removes a row must keep them aligned. save() validates the form, offers
 * the recipe to the holder, and ends the editor's life with saved() followed by closeRequested().
 */
#include "recipes/recipe_editor_view_model.h"

#include <exception>

#include "costing/unpriced_note.h"
#include "providers/recipe_provider.h"
#include "recipes/recipe_editor_save.h"

namespace crumbwise::app {

namespace {

// Indexes arrive from QML as signed ints, so the negative check comes before any cast to size_t.
// With three rows, 0 to 2 pass while -1 and 3 fail.
template <typename Rows>
bool validRow(const Rows& rows, int row) {
  return row >= 0 && row < static_cast<int>(rows.size());
}

// An index past the end is ignored, which lets the same position be erased from an error list that
// is shorter than the form's rows.
template <typename Rows>
void eraseAt(Rows& rows, int row) {
  if (validRow(rows, row)) rows.erase(rows.begin() + row);
}

}  // namespace

// Members initialise in the order the header declares them: pickerItems_ reads the pantryItems_
// member after the parameter was moved into it, and yield_ reads form_. Reordering those
// declarations would make them read members not yet built.
RecipeEditorViewModel::RecipeEditorViewModel(const std::optional<Recipe>& recipe, bool cloneFlag,
                                             std::vector<CostCatalogItem> pantryItems, RecipeProvider* recipeHolder,
                                             QObject* parent)
    : QObject(parent),
      form_(startRecipeEditor(recipe, cloneFlag)),
      pantryItems_(std::move(pantryItems)),
      pickerItems_(ingredientPickerItems(pantryItems_)),
      recipeHolder_(recipeHolder),
      yield_(yieldFieldTexts(form_.yieldUnit)) {
  pantryForm_.setExistingItems(pantryItems_);
  // The baseline hasUnsavedChanges() compares against, copied before any edit can reach form_.
  opened_ = form_;
  recalculate();
  showRows();
}

// The picker list is rebuilt before showRows(), which looks up each row's picker position in it.
// Typed form values are kept; only what is derived from the pantry changes.
void RecipeEditorViewModel::setPantryItems(std::vector<CostCatalogItem> pantryItems) {
  pantryItems_ = std::move(pantryItems);
  pickerItems_ = ingredientPickerItems(pantryItems_);
  pantryForm_.setExistingItems(pantryItems_);
  emit pickerChanged();
  recalculate();
  showRows();
}

void RecipeEditorViewModel::setPantryItemSave(std::function<void(const CostCatalogItem&)> save) {
  pantryForm_.setSubmit(std::move(save));
}

QString RecipeEditorViewModel::batchCostText() const { return QString::fromStdString(runningBatchCostText(cost_)); }

QString RecipeEditorViewModel::perUnitCostText() const {
  return QString::fromStdString(runningPerUnitCostText(cost_, form_.yieldText));
}

QString RecipeEditorViewModel::unpricedNote() const { return QString::fromStdString(unpricedNoteText(cost_.unpriced)); }

QStringList RecipeEditorViewModel::unpricedItemNames() const {
  QStringList names;
  for (const std::string& id : unpricedItemIds_) {
    for (const CostCatalogItem& item : pantryItems_) {
      if (item.id == id) {
        names.append(QString::fromStdString(item.name));
        break;
      }
    }
  }
  return names;
}

void RecipeEditorViewModel::openUnpricedItem(int index) {
  if (!validRow(unpricedItemIds_, index)) return;
  const std::string& id = unpricedItemIds_[static_cast<std::size_t>(index)];
  for (const CostCatalogItem& item : pantryItems_) {
    if (item.id == id) {
      pantryForm_.openFor(item);
      return;
    }
  }
}

QStringList RecipeEditorViewModel::pickerNames() const {
  QStringList names;
  for (const CostCatalogItem& item : pickerItems_) names.append(QString::fromStdString(item.name));
  return names;
}

QStringList RecipeEditorViewModel::pickerDetails() const {
  QStringList details;
  for (const CostCatalogItem& item : pickerItems_) details.append(QString::fromStdString(pickerItemDetail(item)));
  return details;
}

// The order here is the order chooseSection() indexes, since both walk kIngredientSections.
QStringList RecipeEditorViewModel::sections() const {
  QStringList names;
  for (const char* section : kIngredientSections) names.append(QString::fromUtf8(section));
  return names;
}

void RecipeEditorViewModel::setName(const QString& text) {
  const std::string value = text.toStdString();
  // Setting the same text again ends here, so a bound field writing back its own value causes no
  // further signals.
  if (value == form_.name) return;
  form_.name = value;
  emit nameChanged();
  emit editedChanged();
  // The name is not passed to the cost calculation, so the rows are refreshed only when messages
  // are showing and a corrected name may clear one.
  if (errors_.any()) showRows();
}

void RecipeEditorViewModel::setDescription(const QString& text) {
  const std::string value = text.toStdString();
  if (value == form_.description) return;
  form_.description = value;
  emit descriptionChanged();
  emit editedChanged();
}

void RecipeEditorViewModel::setYieldText(const QString& text) {
  const std::string value = text.toStdString();
  if (value == form_.yieldText) return;
  form_.yieldText = value;
  emit yieldTextChanged();
  recalculate();
  showRows();
}

// Returns a pointer into the form's vector, or null for a bad row. Adding or removing rows
// invalidates it, so use it at once and don't store it.
IngredientRow* RecipeEditorViewModel::ingredientAt(int row) {
  return validRow(form_.ingredients, row) ? &form_.ingredients[static_cast<std::size_t>(row)] : nullptr;
}

SaleOptionRow* RecipeEditorViewModel::saleOptionAt(int row) {
  return validRow(form_.saleOptions, row) ? &form_.saleOptions[static_cast<std::size_t>(row)] : nullptr;
}

// pickerIndex counts in pickerItems_, the list the page displays, and not in pantryItems_, whose
// order can differ.
void RecipeEditorViewModel::chooseIngredient(int row, int pickerIndex) {
  IngredientRow* line = ingredientAt(row);
  if (line == nullptr || !validRow(pickerItems_, pickerIndex)) return;
  *line = withPantryItem(*line, pickerItems_[static_cast<std::size_t>(pickerIndex)]);
  recalculate();
  showRows();
}

void RecipeEditorViewModel::chooseSection(int row, int sectionIndex) {
  IngredientRow* line = ingredientAt(row);
  if (line == nullptr || sectionIndex < 0 || sectionIndex >= static_cast<int>(std::size(kIngredientSections))) return;
  *line = withSection(*line, kIngredientSections[sectionIndex]);
  showRows();
}

void RecipeEditorViewModel::setIngredientQuantity(int row, const QString& text) {
  IngredientRow* line = ingredientAt(row);
  if (line == nullptr) return;
  *line = withQuantityText(*line, text.toStdString());
  recalculate();
  showRows();
}

void RecipeEditorViewModel::chooseUnit(int row, int unitIndex) {
  IngredientRow* line = ingredientAt(row);
  if (line == nullptr) return;
  // showRows() fills the row's choices with this same function, so the index the page sends
  // matches the list it displayed.
  const std::vector<std::string> units = ingredientUnitChoices(line->line);
  if (!validRow(units, unitIndex)) return;
  *line = withUnit(*line, units[static_cast<std::size_t>(unitIndex)]);
  recalculate();
  showRows();
}

void RecipeEditorViewModel::addIngredient() {
  form_.ingredients.push_back(blankIngredientRow());
  recalculate();
  showRows();
}

// Errors are matched to rows by position. If row 1 of three went but its errors stayed, the old
// row 2, now at 1, would show messages that belonged to the removed row.
void RecipeEditorViewModel::removeIngredient(int row) {
  if (!validRow(form_.ingredients, row)) return;
  eraseAt(form_.ingredients, row);
  eraseAt(errors_.ingredients, row);  // the messages go with their row
  recalculate();
  showRows();
}

void RecipeEditorViewModel::setSaleOptionName(int row, const QString& text) {
  if (SaleOptionRow* option = saleOptionAt(row)) {
    option->name = text.toStdString();
    showRows();
  }
}

void RecipeEditorViewModel::setSaleOptionItemsPerPackage(int row, const QString& text) {
  if (SaleOptionRow* option = saleOptionAt(row)) {
    option->itemsPerPackage = text.toStdString();
    showRows();  // its cost per package
  }
}

void RecipeEditorViewModel::setSaleOptionPrice(int row, const QString& text) {
  if (SaleOptionRow* option = saleOptionAt(row)) {
    option->price = text.toStdString();
    recalculate();
    showRows();
  }
}

void RecipeEditorViewModel::addSaleOption() {
  form_.saleOptions.push_back(blankSaleOptionRow());
  showRows();
}

void RecipeEditorViewModel::removeSaleOption(int row) {
  if (!validRow(form_.saleOptions, row)) return;
  eraseAt(form_.saleOptions, row);
  eraseAt(errors_.saleOptions, row);
  showRows();
}

// Returns false, leaving the page open, on field errors, on a message from the save step or when
// no recipe was built. A failing holder does not stop the save: the recipe still goes out through
// saved(), with a notice.
bool RecipeEditorViewModel::save() {
  if (done_) return false;
  RecipeSaveResult result = saveRecipeForm(form_, pantryItems_);
  errors_ = std::move(result.errors);
  // Emitted here even when no errors remain, because showRows() signals only while some are set;
  // without it an old name or yield message would stay on screen.
  emit errorsChanged();
  showRows();
  // When the save step arrives at other figures than those shown, the page takes them over, and
  // the rows are built again because their cost texts come from cost_.
  if (result.recipe && cost_ != result.cost) {
    cost_ = result.cost;
    unpricedItemIds_ = unpricedPantryItemIds(cost_.unpriced);
    emit costChanged();
    showRows();
  }
  if (errors_.any()) return false;
  if (result.message) {
    emit noticeRequested(QString::fromStdString(*result.message));
    return false;
  }
  if (!result.recipe) return false;
  const Recipe& recipe = *result.recipe;

  // A null holder counts as a failure, the same as one that throws a std::exception.
  bool holderFailed = recipeHolder_ == nullptr;
  if (recipeHolder_ != nullptr) {
    try {
      if (form_.editingExisting) {
        recipeHolder_->updateRecipe(recipe);
      } else {
        recipeHolder_->addRecipe(recipe);
      }
    } catch (const std::exception&) {
      holderFailed = true;
    }
  }
  if (holderFailed) emit noticeRequested(QString::fromStdString(recipeHolderFallbackMessage(form_)));
  // Set before the signals, so a slot that checks hasUnsavedChanges() while closing sees false,
  // and a second save() returns at its first line. saved() precedes closeRequested() so the opener
  // has the recipe before the page goes.
  done_ = true;
  emit editedChanged();
  emit saved(recipe);
  emit closeRequested();
  return true;
}

// Must run before showRows(). An equal result returns early without a signal; otherwise the
// unpriced ids are renewed together with the cost they derive from.
void RecipeEditorViewModel::recalculate() {
  RunningCost next = calculateRecipeCosts(form_.ingredientLines(), form_.yieldText, pantryItems_);
  if (next == cost_) return;
  cost_ = std::move(next);
  unpricedItemIds_ = unpricedPantryItemIds(cost_.unpriced);
  emit costChanged();
}

// Rebuilds both row models in full from the form, the errors and the cost, and emits
// editedChanged(), so callers that end here need not emit it themselves.
void RecipeEditorViewModel::showRows() {
  // Messages from the last save attempt go as soon as their field is right.
  if (errors_.any()) {
    errors_ = stillShownErrors(errors_, form_, pantryItems_);
    emit errorsChanged();
  }
  std::vector<IngredientEditorRow> rows;
  rows.reserve(form_.ingredients.size());
  for (std::size_t i = 0; i < form_.ingredients.size(); ++i) {
    const IngredientRow& source = form_.ingredients[i];
    IngredientEditorRow row;
    row.lineId = source.line.id;
    // A line with no matching pantry item keeps the row type's default pickerIndex.
    if (const std::optional<CostCatalogItem> selected = selectedPantryItem(source.line, pickerItems_)) {
      for (std::size_t p = 0; p < pickerItems_.size(); ++p) {
        if (pickerItems_[p].id == selected->id) {
          row.pickerIndex = static_cast<int>(p);
          break;
        }
      }
    }
    const std::string section = shownSection(source.line);
    for (std::size_t s = 0; s < std::size(kIngredientSections); ++s) {
      if (section == kIngredientSections[s]) row.sectionIndex = static_cast<int>(s);
    }
    row.quantityText = source.quantityText;
    row.unitChoices = ingredientUnitChoices(source.line);
    for (std::size_t u = 0; u < row.unitChoices.size(); ++u) {
      if (row.unitChoices[u] == source.line.unit) row.unitIndex = static_cast<int>(u);
    }
    // The error list can be shorter than the form, for example after addIngredient(), which adds
    // no error entry; such a row shows no messages.
    if (i < errors_.ingredients.size()) {
      const IngredientRowErrors& e = errors_.ingredients[i];
      row.ingredientError = e.ingredient.value_or("");
      row.quantityError = e.quantity.value_or("");
      row.unitError = e.unit.value_or("");
    }
    if (i < cost_.lines.size()) {
      row.costText = runningLineCostText(cost_.lines[i]);
      // Wider than the cost line's own flag: a line whose reason is NotLinked has priced false
      // there but true on the row.
      row.priced = cost_.lines[i].priced || cost_.lines[i].reason == UnpricedReason::NotLinked;
    }
    rows.push_back(std::move(row));
  }
  ingredientRows_.setRows(std::move(rows));
  emit editedChanged();

  std::vector<SaleOptionEditorRow> options;
  options.reserve(form_.saleOptions.size());
  for (std::size_t i = 0; i < form_.saleOptions.size(); ++i) {
    const SaleOptionRow& source = form_.saleOptions[i];
    SaleOptionEditorRow row{source.name, source.itemsPerPackage, source.price, {}, {}, {}, {}, false};
    // Worked out from the typed texts on each rebuild and not kept in cost_, which is why an edit
    // to items per package needs only showRows().
    const SaleOptionCost optionCost =
        runningSaleOptionCost(cost_, form_.yieldText, source.itemsPerPackage, source.price);
    row.costText = optionCost.text;
    row.loss = optionCost.loss;
    if (i < errors_.saleOptions.size()) {
      const SaleOptionRowErrors& e = errors_.saleOptions[i];
      row.nameError = e.name.value_or("");
      row.itemsPerPackageError = e.itemsPerPackage.value_or("");
      row.priceError = e.price.value_or("");
    }
    options.push_back(std::move(row));
  }
  saleOptionRows_.setRows(std::move(options));
}

}  // namespace crumbwise::app
