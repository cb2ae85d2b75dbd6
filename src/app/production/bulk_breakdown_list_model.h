#pragma once
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"

namespace crumbwise::app {

// The results dialog's per-recipe breakdown: one collapsible entry per recipe with a
// breakdown, its label and its sectioned lines.
class BulkBreakdownListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from BulkCalculatorViewModel.")

 public:
  enum Role {
    RecipeIdRole = Qt::UserRole + 1,
    LabelRole,     // "Country loaf (3 batches)"
    LinesRole,     // list of { sectionHeading: bool, text: string }
    ExpandedRole,
  };

  struct Line {
    bool sectionHeading = false;
    QString text;
    bool operator==(const Line&) const = default;
  };
  struct Row {
    QString recipeId, label;
    std::vector<Line> lines;
    bool expanded = false;
    bool operator==(const Row&) const = default;
  };

  explicit BulkBreakdownListModel(QObject* parent = nullptr) : ListModelBase(parent) {}

  // New results: every entry starts collapsed.
  void setRows(std::vector<Row> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<Row>& rows() const { return rows_; }

  // Opens or closes one entry; the dialog's expansion state lives here, not in the page.
  Q_INVOKABLE void setExpanded(int index, bool expanded);
  Q_INVOKABLE void toggleExpanded(int index);

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> rows_;
};

}  // namespace crumbwise::app
