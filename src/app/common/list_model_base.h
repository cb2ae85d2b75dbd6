#pragma once
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace crumbwise::app {

// Two records are the same row content when they would be stored the same way.
template <typename Record>
bool sameRecord(const Record& a, const Record& b) {
  return a.toJson() == b.toJson();
}

// Base of the app's list models: a count for QML and row updates that tell views only what
// changed, so a list keeps its scroll position and the delegates of untouched rows when new rows
// come (stored records after every save, computed rows after every recompute). Derived models
// name it in full, crumbwise::app::ListModelBase, so that Qt 6.4's type registrar finds it.
class ListModelBase : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  using QAbstractListModel::QAbstractListModel;

  virtual int count() const = 0;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : count(); }

 signals:
  void countChanged();

 protected:
  // Stored records: makes `rows` equal to `next`. The run of rows between an unchanged head and
  // tail (matched by id) is removed and inserted; of the rows that remain, only those whose
  // record differs from the one shown before are reported as changed.
  template <typename Record>
  void replaceRecords(std::vector<Record>& rows, std::vector<Record> next) {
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
    // Inserted rows are copies of `next` already, so they never count as changed.
    std::vector<bool> changed(next.size(), false);
    for (std::size_t r = 0; r < changed.size(); ++r) changed[r] = !sameRecord(rows[r], next[r]);
    rows = std::move(next);
    reportChanged(changed);
    if (oldCount != newCount) emit countChanged();
  }

  // Computed rows (values with ==): makes `rows` equal to `next`, matched by position. Rows past
  // the shorter list are inserted or removed at the end; of the others only those that differ
  // are reported as changed.
  template <typename Row>
  void replaceRows(std::vector<Row>& rows, std::vector<Row> next) {
    const int oldCount = static_cast<int>(rows.size());
    const int newCount = static_cast<int>(next.size());
    if (newCount < oldCount) {
      beginRemoveRows({}, newCount, oldCount - 1);
      rows.erase(rows.begin() + newCount, rows.end());
      endRemoveRows();
    } else if (newCount > oldCount) {
      beginInsertRows({}, oldCount, newCount - 1);
      rows.insert(rows.end(), next.begin() + oldCount, next.end());
      endInsertRows();
    }
    std::vector<bool> changed(next.size(), false);
    for (std::size_t r = 0; r < changed.size(); ++r) changed[r] = !(rows[r] == next[r]);
    rows = std::move(next);
    reportChanged(changed);
    if (oldCount != newCount) emit countChanged();
  }

 private:
  // One dataChanged per run of changed rows.
  void reportChanged(const std::vector<bool>& changed) {
    const int count = static_cast<int>(changed.size());
    for (int row = 0; row < count;) {
      if (!changed[static_cast<std::size_t>(row)]) {
        ++row;
        continue;
      }
      int end = row;
      while (end + 1 < count && changed[static_cast<std::size_t>(end + 1)]) ++end;
      emit dataChanged(index(row), index(end));
      row = end + 1;
    }
  }
};

}  // namespace crumbwise::app
