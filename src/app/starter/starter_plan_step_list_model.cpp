/*
 * Turns a StarterPlan into rows of finished display text and serves them to QML by role. setPlan
 * formats every line up front, so data() only looks up a stored string. The plan is read only
 * during setPlan, so a later change to it shows up only after another call.
 */
#include "starter/starter_plan_step_list_model.h"

#include "starter/starter_plan_text.h"
#include "starter/starter_planner.h"

namespace crumbwise::app {

namespace {

QString grams(double x) { return QString::fromStdString(StarterPlanText::_fmtAmount(x)) + QStringLiteral(" g"); }

}  // namespace

StarterPlanStepListModel::StarterPlanStepListModel(QObject* parent) : ListModelBase(parent) {}

void StarterPlanStepListModel::setPlan(const StarterPlan& plan) {
  std::vector<Row> rows;
  rows.reserve(plan.steps.size());
  for (const StarterStep& step : plan.steps) {
    Row row;
    row.stepNumber = step.stepNumber;
    row.targetLine = QStringLiteral("Target total after step: ") + grams(step.totalAfterStep);
    // The second space makes this prefix seven characters long, like "Water: " and "Flour: ".
    row.seedLine = QStringLiteral("Seed:  ") + grams(step.seed);
    row.waterLine = QStringLiteral("Water: ") + grams(step.water);
    row.flourLine = QStringLiteral("Flour: ") + grams(step.flour);
    // Without a rest, restLine keeps its default empty string, so RestLineRole yields an empty
    // string rather than an invalid QVariant.
    if (step.rest) {
      row.restLine = QStringLiteral("Rest ~ ") + QString::fromStdString(StarterPlanText::_prettyDuration(*step.rest));
    }
    rows.push_back(std::move(row));
  }
  replaceRows(rows_, std::move(rows));
}

QVariant StarterPlanStepListModel::data(const QModelIndex& index, int role) const {
  // The range is checked before the cast below, where a negative row would become a huge unsigned
  // index.
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case StepNumberRole:
      return row.stepNumber;
    case TargetLineRole:
      return row.targetLine;
    case SeedLineRole:
      return row.seedLine;
    case WaterLineRole:
      return row.waterLine;
    case FlourLineRole:
      return row.flourLine;
    case RestLineRole:
      return row.restLine;
    default:
      return {};
  }
}

QHash<int, QByteArray> StarterPlanStepListModel::roleNames() const {
  return {{StepNumberRole, "stepNumber"}, {TargetLineRole, "targetLine"}, {SeedLineRole, "seedLine"},
          {WaterLineRole, "waterLine"},   {FlourLineRole, "flourLine"},   {RestLineRole, "restLine"}};
}

}  // namespace crumbwise::app
