#pragma once
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"
#include "onboarding/onboarding_signals.h"
#include "records/sale_event.h"

namespace crumbwise::app {

// The checklist card's six rows: label, state ("complete", "ready" or "locked") and opacity.
class WorkflowChecklistModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The Home tab's view-model fills it.")

 public:
  enum Role { LabelRole = Qt::UserRole + 1, StateRole, RowOpacityRole };
  struct Row {
    QString label;
    QString state;
    double opacity = 1.0;
    bool operator==(const Row&) const = default;
  };

  explicit WorkflowChecklistModel(QObject* parent = nullptr) : crumbwise::app::ListModelBase(parent) {}
  void setSteps(const std::vector<WorkflowStepSignal>& steps);
  // The row's state name, for tests and the command line's view of the same rows.
  QString stateAt(int row) const { return rows_.at(static_cast<std::size_t>(row)).state; }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> rows_;
};

// The shortcut cards: label and Material icon name.
class ShortcutCardModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The Home tab's view-model holds it.")

 public:
  enum Role { LabelRole = Qt::UserRole + 1, IconRole };
  explicit ShortcutCardModel(QObject* parent = nullptr) : crumbwise::app::ListModelBase(parent) {}

  int count() const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
};

// "Recent Sales Events": the three latest events with their title and subtitle lines.
class RecentSalesEventModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The Home tab's view-model fills it.")

 public:
  enum Role { EventIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole };
  struct Row {
    QString eventId;
    QString title;
    QString subtitle;
    bool operator==(const Row&) const = default;
  };

  explicit RecentSalesEventModel(QObject* parent = nullptr) : crumbwise::app::ListModelBase(parent) {}
  void setEvents(const std::vector<SaleEvent>& events);
  QString eventIdAt(int row) const;

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> rows_;
};

}  // namespace crumbwise::app
