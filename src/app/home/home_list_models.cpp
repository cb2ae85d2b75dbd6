/*
 * Feeds three lists of the Home tab to QML. The checklist and the recent events turn their input
 * into finished display rows when it is set, so data() merely looks up a row, while the shortcut
 * cards are read straight from a shared table and need no setter. The role names are what the QML
 * delegates bind to, so renaming one means changing the delegates too.
 */
#include "home/home_list_models.h"

#include "home/home_dashboard.h"

namespace crumbwise::app {

// Stops at the shorter of the steps and the labels, so a missing step leaves its row out. The rows
// are built apart and swapped in through replaceRows, which is given both the old and the new
// ones.
void WorkflowChecklistModel::setSteps(const std::vector<WorkflowStepSignal>& steps) {
  std::vector<Row> next;
  for (std::size_t i = 0; i < steps.size() && i < kWorkflowStepLabels.size(); ++i) {
    const WorkflowRowState state = workflowRowState(steps[i]);
    next.push_back({QString::fromUtf8(kWorkflowStepLabels[i]), QString::fromUtf8(workflowRowStateName(state)),
                    workflowRowOpacity(state)});
  }
  replaceRows(rows_, std::move(next));
}

QVariant WorkflowChecklistModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case LabelRole:
      return row.label;
    case StateRole:
      return row.state;
    case RowOpacityRole:
      return row.opacity;
    default:
      return {};
  }
}

// QML items already have properties called state and opacity, hence the "row" prefix on these two
// names.
QHash<int, QByteArray> WorkflowChecklistModel::roleNames() const {
  return {{LabelRole, "label"}, {StateRole, "rowState"}, {RowOpacityRole, "rowOpacity"}};
}

int ShortcutCardModel::count() const { return static_cast<int>(home_dashboard::kShortcutCards.size()); }

QVariant ShortcutCardModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& card = home_dashboard::kShortcutCards[static_cast<std::size_t>(index.row())];
  if (role == LabelRole) return QString::fromUtf8(card.label);
  if (role == IconRole) return QString::fromUtf8(card.icon);
  return {};
}

QHash<int, QByteArray> ShortcutCardModel::roleNames() const { return {{LabelRole, "label"}, {IconRole, "iconName"}}; }

// The choice of events and the wording of the subtitle come from home_dashboard; this keeps just
// the three strings each row shows.
void RecentSalesEventModel::setEvents(const std::vector<SaleEvent>& events) {
  std::vector<Row> next;
  for (const SaleEvent& event : home_dashboard::recentSalesEvents(events)) {
    next.push_back({QString::fromStdString(event.id), QString::fromStdString(event.name),
                    QString::fromStdString(home_dashboard::recentSalesEventSubtitle(event))});
  }
  replaceRows(rows_, std::move(next));
}

// A row outside the list gives an empty id, which HomeViewModel::openRecentEvent takes as nothing
// to open.
QString RecentSalesEventModel::eventIdAt(int row) const {
  if (row < 0 || row >= count()) return {};
  return rows_[static_cast<std::size_t>(row)].eventId;
}

QVariant RecentSalesEventModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case EventIdRole:
      return row.eventId;
    case TitleRole:
      return row.title;
    case SubtitleRole:
      return row.subtitle;
    default:
      return {};
  }
}

QHash<int, QByteArray> RecentSalesEventModel::roleNames() const {
  return {{EventIdRole, "eventId"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"}};
}

}  // namespace crumbwise::app
