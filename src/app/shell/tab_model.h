#pragma once
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

#include "common/list_model_base.h"

namespace crumbwise::app {

// One tab of the home screen, as the tab list in app_tabs.cpp describes it.
struct TabEntry {
  QString name;   // how code and tests find the tab, e.g. "pantry"
  QString label;  // under its icon in the bottom bar
  QString icon;   // a Material icon name
  // The tab's first page: a QML file that takes `required property <Its>ViewModel viewModel`.
  // Empty while the tab has no screen yet; it then shows `title` in an app bar, or nothing when
  // `title` is empty.
  QUrl page;
  QString title;
  // Built the first time it is selected, then kept; other tabs are built at start.
  bool buildOnFirstVisit = false;
  // Makes the page's view-model as a child of `parent`, wired to the home screen's lists and
  // change operations. Empty when the page takes none.
  std::function<QObject*(QObject* parent)> makeViewModel;
};

// The tabs under the bottom navigation bar, in order. The bottom bar, the home screen's stacks
// and the tests all read this one list; tests find tabs by name. Each tab's view-model belongs
// to this model and lives as long as it does, so every tab keeps its state.
class TabModel : public crumbwise::app::ListModelBase {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The home screen's tabs come from app_tabs.cpp.")

 public:
  enum Role { NameRole = Qt::UserRole + 1, LabelRole, IconRole, PageRole, TitleRole, ViewModelRole, BuiltRole };

  explicit TabModel(QObject* parent = nullptr);

  // Takes the tabs and builds those not built on their first visit.
  void setTabs(std::vector<TabEntry> tabs);

  // The position of the tab called `name`, or -1.
  Q_INVOKABLE int indexOf(const QString& name) const;
  QString nameAt(int index) const;
  bool isBuilt(int index) const;
  // Builds the tab at `index` (makes its view-model) unless it is built already.
  void build(int index);
  // The view-model of the tab called `name`; null while it is not built or takes none.
  Q_INVOKABLE QObject* viewModel(const QString& name) const;
  template <typename ViewModel>
  ViewModel* viewModel(const QString& name) const {
    return qobject_cast<ViewModel*>(viewModel(name));
  }

  int count() const override { return static_cast<int>(tabs_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  struct Tab {
    TabEntry entry;
    bool built = false;
    QObject* viewModel = nullptr;
  };
  std::vector<Tab> tabs_;
};

}  // namespace crumbwise::app
