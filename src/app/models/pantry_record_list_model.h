#pragma once
#include <QAbstractListModel>
#include <vector>

namespace crumbwise::app {

// Common ground of the pantry and packaging list models: a count for QML and row updates that
// tell views only what changed, so a list keeps its scroll position when the lists come back
// after every save.
class PantryRecordListModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using QAbstractListModel::QAbstractListModel;

  virtual int count() const = 0;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : count(); }

 signals:
  void countChanged();

 protected:
  // Makes `rows` equal to `next`: the run of rows between an unchanged head and tail (matched by
  // id) is removed and inserted, every remaining row is reported as changed.
  template <typename Record>
  void replaceRows(std::vector<Record>& rows, std::vector<Record> next) {
    const int oldCount = static_cast<int>(rows.size());
    const int newCount = static_cast<int>(next.size());
    if (oldCount != newCount) {
      int head = 0;
      while (head < oldCount && head < newCount && rows[head].id == next[head].id) ++head;
      int tail = 0;
      while (tail < oldCount - head && tail < newCount - head &&
             rows[oldCount - 1 - tail].id == next[newCount - 1 - tail].id)
        ++tail;
      if (oldCount - tail > head) {
        beginRemoveRows({}, head, oldCount - tail - 1);
        rows.erase(rows.begin() + head, rows.begin() + (oldCount - tail));
        endRemoveRows();
      }
      if (newCount - tail > head) {
        beginInsertRows({}, head, newCount - tail - 1);
        rows.insert(rows.begin() + head, next.begin() + head, next.begin() + (newCount - tail));
        endInsertRows();
      }
    }
    rows = std::move(next);
    if (newCount > 0) emit dataChanged(index(0), index(newCount - 1));
    if (oldCount != newCount) emit countChanged();
  }
};

}  // namespace crumbwise::app
