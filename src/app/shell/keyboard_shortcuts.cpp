/*
 * Builds the rows of the shortcuts dialog and keeps them in step with the tab model. Each signal
 * from that model that matters here leads to rebuild(), which reads the labels from it, has
 * keyboardShortcutRows() make a whole new list and hands that to replaceRows() together with
 * rows_. No row is patched in place, so the numbering follows the labels' order.
 */
#include "shell/keyboard_shortcuts.h"

#include <QKeySequence>

namespace crumbwise::app {

namespace {

// The pages bind these very texts (Shortcut { sequence: "Ctrl+N" }); shown as the platform
// writes them.
QString keysOf(const QString& portable) {
  return QKeySequence(portable, QKeySequence::PortableText).toString(QKeySequence::NativeText);
}

}  // namespace

std::vector<KeyboardShortcutRow> keyboardShortcutRows(const QStringList& tabLabels) {
  std::vector<KeyboardShortcutRow> rows;
  // The tab shortcuts (shell/TabShortcuts.qml) number the tabs from 1 in bottom-bar order.
  for (qsizetype i = 0; i < tabLabels.size(); ++i) {
    // The position counts from 0 and the key from 1: the tab at 0 gets Ctrl+1, the one at 2 gets
    // Ctrl+3.
    rows.push_back({keysOf(QStringLiteral("Ctrl+%1").arg(i + 1)), QStringLiteral("Open the %1 tab").arg(tabLabels[i])});
  }
  rows.push_back({keysOf(QStringLiteral("Ctrl+N")), QStringLiteral("Add a pantry item, recipe or sale event on its tab")});
  rows.push_back({keysOf(QStringLiteral("Ctrl+F")), QStringLiteral("Go to the search field of the page")});
  rows.push_back({keysOf(QStringLiteral("Ctrl+P")), QStringLiteral("Print the page")});
  rows.push_back({keysOf(QStringLiteral("Ctrl+S")), QStringLiteral("Save the open form")});
  rows.push_back({keysOf(QStringLiteral("Esc")), QStringLiteral("Cancel the dialog or form, or go back")});
  // This text does not pass through keysOf(), so it reads the same on each platform.
  rows.push_back({QStringLiteral("Enter"), QStringLiteral("Save the form or confirm the dialog")});
  rows.push_back({keysOf(QStringLiteral("Ctrl+Q")), QStringLiteral("Quit Crumbwise")});
  return rows;
}

KeyboardShortcutListModel::KeyboardShortcutListModel(QObject* parent) : ListModelBase(parent) { rebuild(); }

void KeyboardShortcutListModel::setTabs(TabModel* tabs) {
  if (tabs_ == tabs) return;
  // Cuts just the links from the old model to this object; otherwise a model no longer shown would
  // still trigger rebuilds.
  if (tabs_) disconnect(tabs_, nullptr, this, nullptr);
  tabs_ = tabs;
  if (tabs_) {
    // TabModel::setTabs() emits both signals, so one call rebuilds twice, the second time from the
    // same labels.
    connect(tabs_, &QAbstractItemModel::modelReset, this, &KeyboardShortcutListModel::rebuild);
    connect(tabs_, &ListModelBase::countChanged, this, &KeyboardShortcutListModel::rebuild);
  }
  rebuild();
  emit tabsChanged();
}

void KeyboardShortcutListModel::rebuild() {
  QStringList labels;
  if (tabs_) {
    // Without a tab model the labels stay empty and the seven fixed rows remain; four tabs would
    // make eleven.
    for (int i = 0; i < tabs_->count(); ++i) labels << tabs_->data(tabs_->index(i), TabModel::LabelRole).toString();
  }
  replaceRows(rows_, keyboardShortcutRows(labels));
}

QVariant KeyboardShortcutListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const KeyboardShortcutRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case KeysRole:
      return row.keys;
    case ActionRole:
      return row.action;
    default:
      return {};
  }
}

QHash<int, QByteArray> KeyboardShortcutListModel::roleNames() const {
  return {{KeysRole, "keys"}, {ActionRole, "action"}};
}

}  // namespace crumbwise::app
