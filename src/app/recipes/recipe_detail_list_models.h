#pragma once
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "common/list_model_base.h"
#include "recipes/recipe_details.h"

namespace crumbwise::app {

// The sectioned ingredient list of the details page as one flat run of rows: each section's
// heading, its ingredient rows and its subtotal row.
struct IngredientDetailListRow {
  enum class Kind { Heading = 0, Ingredient = 1, Subtotal = 2 };
  Kind kind = Kind::Heading;
  std::string text;      // the section, the amount line or the subtotal line
  std::string note;      // the pantry note of an ingredient row
  bool noteLinked = false;
  std::string costText;  // an ingredient row's "$0.45" or "N/A"
  bool priced = true;    // false: marked "not priced"

  bool operator==(const IngredientDetailListRow&) const = default;
};

std::vector<IngredientDetailListRow> ingredientDetailListRows(const std::vector<IngredientDetailSection>& sections);

class IngredientDetailListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from RecipeDetailsViewModel.")

 public:
  enum Role { KindRole = Qt::UserRole + 1, TextRole, NoteRole, NoteLinkedRole, CostTextRole, PricedRole };
  // The values of the kind role.
  enum Kind { Heading = 0, Ingredient = 1, Subtotal = 2 };
  Q_ENUM(Kind)

  explicit IngredientDetailListModel(QObject* parent = nullptr);
  void setRows(std::vector<IngredientDetailListRow> rows) { replaceRows(rows_, std::move(rows)); }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<IngredientDetailListRow> rows_;
};

// One profit estimate block per sale option.
struct ProfitEstimateListRow {
  std::string heading, usageText, batchText, unitText;
  bool batchLoss = false, unitLoss = false;

  bool operator==(const ProfitEstimateListRow&) const = default;
};

class ProfitEstimateListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from RecipeDetailsViewModel.")

 public:
  enum Role { HeadingRole = Qt::UserRole + 1, UsageTextRole, BatchTextRole, UnitTextRole, BatchLossRole, UnitLossRole };

  explicit ProfitEstimateListModel(QObject* parent = nullptr);
  void setEstimates(const std::vector<ProfitEstimate>& estimates);

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<ProfitEstimateListRow> rows_;
};

}  // namespace crumbwise::app
