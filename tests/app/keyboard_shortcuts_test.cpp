/*
 * Checks the list of keyboard shortcuts at three levels: the function that builds the rows, the
 * list model that rebuilds them when its tab model changes, and one key pressed in the real
 * window. The rows begin with one numbered key per tab, followed by seven fixed ones, so adding a
 * tab moves the fixed rows down by one.
 */
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "platform/platform_services.h"
#include "shell/app_root.h"
#include "shell/keyboard_shortcuts.h"
#include "shell/tab_model.h"
#include "storage/data_folder.h"

namespace crumbwise::app {
namespace {

using Rows = std::vector<KeyboardShortcutRow>;

TEST(KeyboardShortcutRows, TabsInBarOrderThenThePageAndFormKeys) {
  const Rows expected = {
      {"Ctrl+1", "Open the Home tab"},
      {"Ctrl+2", "Open the Bulk Calc tab"},
      {"Ctrl+N", "Add a pantry item, recipe or sale event on its tab"},
      {"Ctrl+F", "Go to the search field of the page"},
      {"Ctrl+P", "Print the page"},
      {"Ctrl+S", "Save the open form"},
      {"Esc", "Cancel the dialog or form, or go back"},
      {"Enter", "Save the form or confirm the dialog"},
      {"Ctrl+Q", "Quit Crumbwise"},
  };
  // The number in a key is the tab's position, counted from 1; two tabs and the seven fixed keys
  // make nine rows.
  EXPECT_EQ(keyboardShortcutRows({QStringLiteral("Home"), QStringLiteral("Bulk Calc")}), expected);
  EXPECT_EQ(keyboardShortcutRows({}).size(), 7U) << "no tabs, no tab keys";
}

// Fills in only the name and the label that these tests vary.
TabEntry tab(const char* name, const char* label) { return TabEntry{name, label, "home", {}, {}, false, {}}; }

TEST(KeyboardShortcutListModel, FollowsTheTabModel) {
  TabModel tabs;
  tabs.setTabs({tab("home", "Home"), tab("pantry", "Pantry")});
  KeyboardShortcutListModel model;
  EXPECT_EQ(model.count(), 7) << "the fixed keys before any tabs are shown";
  model.setTabs(&tabs);
  ASSERT_EQ(model.count(), 9);
  const auto text = [&model](int row, KeyboardShortcutListModel::Role role) {
    return model.data(model.index(row), role).toString();
  };
  EXPECT_EQ(text(1, KeyboardShortcutListModel::KeysRole), "Ctrl+2");
  EXPECT_EQ(text(1, KeyboardShortcutListModel::ActionRole), "Open the Pantry tab");
  EXPECT_EQ(model.rows(), keyboardShortcutRows({QStringLiteral("Home"), QStringLiteral("Pantry")}));

  QSignalSpy counted(&model, &ListModelBase::countChanged);
  // The third tab takes row 2 and pushes Ctrl+N from there to row 3.
  tabs.setTabs({tab("home", "Home"), tab("pantry", "Pantry"), tab("sales", "Sales")});
  EXPECT_GE(counted.count(), 1);
  EXPECT_EQ(text(2, KeyboardShortcutListModel::ActionRole), "Open the Sales tab");
  EXPECT_EQ(text(3, KeyboardShortcutListModel::KeysRole), "Ctrl+N");
}

// The last row of the list, pressed in the real window.
TEST(KeyboardShortcutWindow, CtrlQQuits) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  AppRoot root(std::make_unique<DataFolder>(dir.path().toStdString()),
               PlatformServices::createOutbox(dir.path() + QStringLiteral("/outbox")));
  // Declared after the app, so the window is destroyed before the objects it shows.
  QQmlApplicationEngine engine;
  ASSERT_TRUE(root.loadWindow(engine));
  // An empty list gives null here, which the next check catches.
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
  ASSERT_NE(window, nullptr);
  window->requestActivate();
  // Qt matches a window's shortcuts only while it is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // No application loop is running, so the request to quit is only counted.
  QSignalSpy quit(&engine, &QQmlEngine::quit);
  QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(quit.count(), 1);
}

}  // namespace
}  // namespace crumbwise::app
