#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "common/list_model_base.h"
#include "shell/tab_model.h"

namespace crumbwise::app {

// One line of the "Keyboard shortcuts" dialog: the keys as the platform writes them and what
// they do.
struct KeyboardShortcutRow {
  QString keys;
  QString action;
  bool operator==(const KeyboardShortcutRow&) const = default;
};

// Every shortcut the app has, in the order the dialog lists them: a Ctrl+number per tab (labels
// in bottom-bar order), then the page and form keys, then quitting.
std::vector<KeyboardShortcutRow> keyboardShortcutRows(const QStringList& tabLabels);

// The rows of keyboardShortcutRows() for the home screen's tabs, for the dialog to show.
class KeyboardShortcutListModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(crumbwise::app::TabModel* tabs READ tabs WRITE setTabs NOTIFY tabsChanged)

 public:
  enum Role { KeysRole = Qt::UserRole + 1, ActionRole };

  explicit KeyboardShortcutListModel(QObject* parent = nullptr);

  TabModel* tabs() const { return tabs_; }
  void setTabs(TabModel* tabs);

  const std::vector<KeyboardShortcutRow>& rows() const { return rows_; }

  int count() const override { return static_cast<int>(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void tabsChanged();

 private:
  void rebuild();

  QPointer<TabModel> tabs_;
  std::vector<KeyboardShortcutRow> rows_;
};

}  // namespace crumbwise::app
