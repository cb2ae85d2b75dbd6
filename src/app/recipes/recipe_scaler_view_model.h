#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"
#include "records/recipe.h"
#include "recipes/recipe_scaler.h"

namespace crumbwise {
class RecipeProvider;
}

namespace crumbwise::app {

// The scaled ingredient rows: the name and the rounded amount with its unit.
class ScaledIngredientListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from RecipeScalerViewModel.")

 public:
  enum Role { NameRole = Qt::UserRole + 1, AmountTextRole };

  explicit ScaledIngredientListModel(QObject* parent = nullptr);
  void setRows(std::vector<ScaledIngredientRow> rows) { replaceRows(rows_, std::move(rows)); }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<ScaledIngredientRow> rows_;
};

// The recipe scaler page: base fields, mode, the two targets, the factor, the scaled rows and
// "Save as New Recipe", which gives the recipe holder the new recipe and returns it by saved().
class RecipeScalerViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the recipes list.")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString baseDoughWeightText READ baseDoughWeightText CONSTANT)
  Q_PROPERTY(QString baseServingsText READ baseServingsText CONSTANT)
  Q_PROPERTY(QString weightModeLabel READ weightModeLabel CONSTANT)
  Q_PROPERTY(QString servingsModeLabel READ servingsModeLabel CONSTANT)
  // 0: by weight, 1: by servings.
  Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY changed)
  Q_PROPERTY(bool byWeight READ byWeight NOTIFY changed)
  Q_PROPERTY(QString targetWeightText READ targetWeightText WRITE setTargetWeightText NOTIFY changed)
  Q_PROPERTY(QString targetServingsText READ targetServingsText WRITE setTargetServingsText NOTIFY changed)
  // "Scaling factor: 1.500x"
  Q_PROPERTY(QString targetError READ targetError NOTIFY changed)
  Q_PROPERTY(QString factorText READ factorText NOTIFY changed)
  Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
  Q_PROPERTY(crumbwise::app::ScaledIngredientListModel* scaledRows READ scaledRows CONSTANT)
  // The scaled batch's cost at today's pantry prices, and what it leaves out.
  Q_PROPERTY(QString costText READ costText NOTIFY changed)
  Q_PROPERTY(QString unpricedNote READ unpricedNote NOTIFY changed)
  // A target was typed and not saved: leaving asks first.
  Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY changed)

 public:
  RecipeScalerViewModel(const Recipe& recipe, RecipeProvider* recipeHolder, QObject* parent = nullptr,
                        const std::vector<CostCatalogItem>& pantryItems = {});

  const RecipeScalerState& state() const { return state_; }

  QString title() const { return QString::fromStdString(scalerTitle(state_.recipe)); }
  QString baseDoughWeightText() const { return QString::fromStdString(state_.baseDoughWeightText); }
  QString baseServingsText() const { return QString::fromStdString(state_.baseServingsText); }
  QString weightModeLabel() const { return QString::fromStdString(scaleModeLabel(ScaleMode::byWeight)); }
  QString servingsModeLabel() const { return QString::fromStdString(scaleModeLabel(ScaleMode::byServings)); }
  int mode() const { return state_.mode == ScaleMode::byWeight ? 0 : 1; }
  bool byWeight() const { return state_.mode == ScaleMode::byWeight; }
  QString targetWeightText() const { return QString::fromStdString(state_.targetWeightText); }
  QString targetServingsText() const { return QString::fromStdString(state_.targetServingsText); }
  QString targetError() const;
  QString factorText() const;
  bool canSave() const { return canSaveScaledRecipe(state_); }
  ScaledIngredientListModel* scaledRows() { return &scaledRows_; }
  QString costText() const { return costText_; }
  QString unpricedNote() const { return unpricedNote_; }
  bool hasUnsavedChanges() const {
    return !done_ && (!state_.targetWeightText.empty() || !state_.targetServingsText.empty());
  }

  void setMode(int mode);
  void setTargetWeightText(const QString& text);
  void setTargetServingsText(const QString& text);

  // "Save as New Recipe". True when a recipe was saved (the page then closes).
  Q_INVOKABLE bool save();

 signals:
  void changed();
  void noticeRequested(const QString& text);
  void saved(const crumbwise::Recipe& recipe);
  void closeRequested();

 private:
  void recompute();

  RecipeScalerState state_;
  RecipeProvider* recipeHolder_;
  ScaledIngredientListModel scaledRows_;
  QString costText_, unpricedNote_;
  bool done_ = false;
};

}  // namespace crumbwise::app
