#pragma once
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"

namespace crumbwise {
struct StarterPlan;
}

namespace crumbwise::app {

// The feedings of the build-up plan, one row per step, with the card lines ready to show.
class StarterPlanStepListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from StarterCalculatorViewModel.")

 public:
  enum Role {
    StepNumberRole = Qt::UserRole + 1,
    TargetLineRole,  // "Target total after step: 500 g"
    SeedLineRole,    // "Seed:  46 g"
    WaterLineRole,   // "Water: 228 g"
    FlourLineRole,   // "Flour: 228 g"
    RestLineRole,    // "Rest ~ 4 h"; empty when the step has no rest
  };

  struct Row {
    int stepNumber = 0;
    QString targetLine, seedLine, waterLine, flourLine, restLine;
    bool operator==(const Row&) const = default;
  };

  explicit StarterPlanStepListModel(QObject* parent = nullptr);

  void setPlan(const StarterPlan& plan);
  const std::vector<Row>& rows() const { return rows_; }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> rows_;
};

}  // namespace crumbwise::app
