/*
 * Owns the home screen's tabs and makes their view-models, at once or on demand. setTabs() swaps
 * the whole list under a model reset and then builds the tabs that do not wait for a visit; the
 * rest stay unbuilt until build() is called with their index. The built flag makes a further
 * build() of the same tab do nothing.
 */
#include "shell/tab_model.h"

namespace crumbwise::app {

TabModel::TabModel(QObject* parent) : ListModelBase(parent) {}

void TabModel::setTabs(std::vector<TabEntry> tabs) {
  beginResetModel();
  // The old view-models are children of this model, so without this they would pile up until the
  // model itself goes.
  for (Tab& tab : tabs_) delete tab.viewModel;
  tabs_.clear();
  for (TabEntry& entry : tabs) tabs_.push_back(Tab{std::move(entry), false, nullptr});
  endResetModel();
  emit countChanged();
  // Building starts after the reset has ended, so the dataChanged from build() names rows that
  // views already know.
  for (int i = 0; i < count(); ++i) {
    if (!tabs_[static_cast<std::size_t>(i)].entry.buildOnFirstVisit) build(i);
  }
}

int TabModel::indexOf(const QString& name) const {
  for (int i = 0; i < count(); ++i) {
    if (tabs_[static_cast<std::size_t>(i)].entry.name == name) return i;
  }
  return -1;
}

QString TabModel::nameAt(int index) const {
  return index >= 0 && index < count() ? tabs_[static_cast<std::size_t>(index)].entry.name : QString();
}

bool TabModel::isBuilt(int index) const { return index >= 0 && index < count() && tabs_[static_cast<std::size_t>(index)].built; }

void TabModel::build(int index) {
  if (index < 0 || index >= count()) return;
  Tab& tab = tabs_[static_cast<std::size_t>(index)];
  if (tab.built) return;
  // A tab without a factory still becomes built: isBuilt() is then true while viewModel() gives
  // null.
  if (tab.entry.makeViewModel) tab.viewModel = tab.entry.makeViewModel(this);
  tab.built = true;
  // Sent last, so a slot that reads the row finds both new values.
  emit dataChanged(this->index(index), this->index(index), {ViewModelRole, BuiltRole});
}

QObject* TabModel::viewModel(const QString& name) const {
  const int index = indexOf(name);
  return index < 0 ? nullptr : tabs_[static_cast<std::size_t>(index)].viewModel;
}

QVariant TabModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const Tab& tab = tabs_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case NameRole:
      return tab.entry.name;
    case Qt::DisplayRole:
    case LabelRole:
      return tab.entry.label;
    case IconRole:
      return tab.entry.icon;
    case PageRole:
      return tab.entry.page.toString();  // empty while the tab has no screen
    case TitleRole:
      return tab.entry.title;
    case ViewModelRole:
      return QVariant::fromValue(tab.viewModel);
    case BuiltRole:
      return tab.built;
    default:
      return {};
  }
}

QHash<int, QByteArray> TabModel::roleNames() const {
  return {{NameRole, "name"},   {LabelRole, "label"},         {IconRole, "iconName"}, {PageRole, "page"},
          {TitleRole, "title"}, {ViewModelRole, "viewModel"}, {BuiltRole, "built"}};
}

}  // namespace crumbwise::app
