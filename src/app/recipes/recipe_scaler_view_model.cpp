/*
 * Drives a page that scales a recipe to a target weight or number of servings. Each accepted
 * change of mode or target updates state_ and calls recompute(), which rebuilds the scaled rows,
 * cost and note, then emits one shared changed() signal. save() builds the recipe again from the
 * same state, so it matches what is shown, and hands it to the holder and to listeners.
 */
#include "recipes/recipe_scaler_view_model.h"

#include <exception>

#include "providers/recipe_provider.h"

namespace crumbwise::app {

ScaledIngredientListModel::ScaledIngredientListModel(QObject* parent) : ListModelBase(parent) {}

QVariant ScaledIngredientListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const ScaledIngredientRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    case NameRole:
      return QString::fromStdString(row.name);
    case AmountTextRole:
      return QString::fromStdString(row.amountText);
    default:
      return {};
  }
}

QHash<int, QByteArray> ScaledIngredientListModel::roleNames() const {
  return {{NameRole, "name"}, {AmountTextRole, "amountText"}};
}

RecipeScalerViewModel::RecipeScalerViewModel(const Recipe& recipe, RecipeProvider* recipeHolder, QObject* parent,
                                             const std::vector<CostCatalogItem>& pantryItems)
    : QObject(parent), state_(startRecipeScaler(recipe, pantryItems)), recipeHolder_(recipeHolder) {
  recompute();
}

QString RecipeScalerViewModel::targetError() const {
  return QString::fromStdString(targetFieldError(state_).value_or(std::string()));
}

QString RecipeScalerViewModel::factorText() const {
  // The prefix is passed with its explicit size, so it does not have to end in a null character.
  return QString::fromUtf8(recipe_scaler_text::kFactorPrefix.data(),
                           static_cast<qsizetype>(recipe_scaler_text::kFactorPrefix.size())) +
         QString::fromStdString(scalingFactorText(computeScalingFactor(state_)));
}

void RecipeScalerViewModel::setMode(int mode) {
  const ScaleMode next = mode == 1 ? ScaleMode::byServings : ScaleMode::byWeight;
  // Any number but 0 and 1 is dropped here: 2 was mapped to byWeight above, but that value is
  // never stored.
  if (mode != 0 && mode != 1) return;
  if (next == state_.mode) return;
  state_.mode = next;
  recompute();
}

void RecipeScalerViewModel::setTargetWeightText(const QString& text) {
  const std::string value = text.toStdString();
  if (value == state_.targetWeightText) return;
  state_.targetWeightText = value;
  recompute();
}

void RecipeScalerViewModel::setTargetServingsText(const QString& text) {
  const std::string value = text.toStdString();
  if (value == state_.targetServingsText) return;
  state_.targetServingsText = value;
  recompute();
}

bool RecipeScalerViewModel::save() {
  if (done_ || !canSave()) return false;
  const std::optional<Recipe> scaled = buildScaledRecipe(state_, computeScalingFactor(state_));
  if (!scaled) return false;
  // A null or throwing holder only changes the wording of the notice; the recipe still leaves
  // through saved() and the result is true.
  bool holderSucceeded = recipeHolder_ != nullptr;
  if (recipeHolder_ != nullptr) {
    try {
      recipeHolder_->addRecipe(*scaled);
    } catch (const std::exception&) {
      holderSucceeded = false;
    }
  }
  done_ = true;
  emit noticeRequested(QString::fromStdString(scaledRecipeSavedMessage(holderSucceeded)));
  emit saved(*scaled);
  emit closeRequested();
  return true;
}

// An unusable target can leave no scaled recipe; the empty optional is passed on, so the rows and
// cost are still replaced and no earlier result lingers.
void RecipeScalerViewModel::recompute() {
  const std::optional<Recipe> scaled = buildScaledRecipe(state_, computeScalingFactor(state_));
  scaledRows_.setRows(scaledIngredientRows(scaled));
  const ScaledCost cost = scaledRecipeCost(scaled, state_.pantryItems);
  costText_ = QString::fromStdString(cost.text);
  unpricedNote_ = QString::fromStdString(cost.note);
  emit changed();
}

}  // namespace crumbwise::app
