/*
 * Serves the breakdown rows to the page role by role and keeps the open or closed state of each
 * entry. Toggling goes through setExpanded(), so a change of state is stored and announced in one
 * place.
 */
#include "production/bulk_breakdown_list_model.h"

#include <QVariantMap>

namespace crumbwise::app {

void BulkBreakdownListModel::setExpanded(int index, bool expanded) {
  if (index < 0 || index >= count()) return;
  Row& row = rows_[static_cast<std::size_t>(index)];
  // Setting the state an entry already has emits nothing, so the page does not refresh for it.
  if (row.expanded == expanded) return;
  row.expanded = expanded;
  // Naming the single changed role spares the views from reading the lines again, which data()
  // rebuilds on each request.
  emit dataChanged(this->index(index), this->index(index), {ExpandedRole});
}

void BulkBreakdownListModel::toggleExpanded(int index) {
  if (index < 0 || index >= count()) return;
  setExpanded(index, !rows_[static_cast<std::size_t>(index)].expanded);
}

QVariant BulkBreakdownListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case RecipeIdRole:
      return row.recipeId;
    case LabelRole:
      return row.label;
    case LinesRole: {
      QVariantList lines;
      for (const Line& line : row.lines) {
        // A page cannot read the plain Line struct, so each line becomes a map whose keys the
        // delegate uses as property names.
        lines.append(QVariantMap{{QStringLiteral("sectionHeading"), line.sectionHeading},
                                 {QStringLiteral("text"), line.text}});
      }
      return lines;
    }
    case ExpandedRole:
      return row.expanded;
    default:
      return {};
  }
}

QHash<int, QByteArray> BulkBreakdownListModel::roleNames() const {
  return {{RecipeIdRole, "recipeId"}, {LabelRole, "label"}, {LinesRole, "lines"}, {ExpandedRole, "expanded"}};
}

}  // namespace crumbwise::app
