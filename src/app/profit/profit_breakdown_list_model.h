#pragma once
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "analytics/product_breakdown.h"
#include "common/list_model_base.h"

namespace crumbwise::app {

// The rows of the product breakdown table in the table's sort, with their cell texts.
class ProfitBreakdownListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from YearlyProfitViewModel.")

 public:
  enum Role {
    ProductNameRole = Qt::UserRole + 1,
    RecipeIdRole,
    UnitsTextRole,    // no decimals
    CogsTextRole,     // US currency style, as the next two
    RevenueTextRole,
    ProfitTextRole,
    IsLossRole,
    ProfitColourRole,  // green for 0 or more, red for a loss
  };

  explicit ProfitBreakdownListModel(QObject* parent = nullptr);

  void setRows(std::vector<BreakdownRow> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<BreakdownRow>& rows() const { return rows_; }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<BreakdownRow> rows_;
};

}  // namespace crumbwise::app
