#pragma once
#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"

namespace crumbwise::app {

// Rows of ready-made texts and flags for the Sales pages' lists (event cards, product cards, day
// cells, plans). Each model names its roles once; a row holds one value per role, in that order.
// Rows are matched by position, so a recompute tells the view only which rows changed.
class SalesRowModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from the Sales view-models.")

 public:
  explicit SalesRowModel(std::vector<QByteArray> roles, QObject* parent = nullptr);

  void setRows(std::vector<QVariantList> rows) { replaceRows(rows_, std::move(rows)); }
  const std::vector<QVariantList>& rows() const { return rows_; }
  // The value of `role` (by name) in `row`; tests read rows this way.
  QVariant value(int row, const QByteArray& role) const;

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<QByteArray> roles_;
  std::vector<QVariantList> rows_;
};

}  // namespace crumbwise::app
