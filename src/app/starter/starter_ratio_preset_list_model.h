#pragma once
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"

namespace crumbwise::app {

// The "Quick Ratios" chips in display order: the label and the water and flour parts each sets
// (the starter part is always 1).
class StarterRatioPresetListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Rows come from StarterCalculatorViewModel.")

 public:
  enum Role { LabelRole = Qt::UserRole + 1, WaterRole, FlourRole };

  struct Row {
    QString label, water, flour;
    bool operator==(const Row&) const = default;
  };

  explicit StarterRatioPresetListModel(QObject* parent = nullptr);

  const std::vector<Row>& rows() const { return rows_; }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> rows_;
};

}  // namespace crumbwise::app
