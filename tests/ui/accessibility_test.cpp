// Every page and dialog the screenshots show (the same states, opened the same way through the
// real controller and view-models) is walked item by item: icon-only buttons need a tooltip, and
// every control an accessible name. A page added to the screenshots is walked from then on.
// Opening them all is also a normal session's worth of pages: it must print no Qt or QML warning.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMap>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <clocale>
#include <mutex>

#include "accessibility_walk.h"
#include "screenshots/screenshot_runner.h"
#include "shell/app_root.h"
#include "util/diagnostics.h"

namespace crumbwise::app {
namespace {

// Qt's and QML's warnings while it lives, with the page they came on.
class WarningCollector {
 public:
  WarningCollector() {
    instance_ = this;
    previous_ = qInstallMessageHandler(&WarningCollector::handle);
  }
  ~WarningCollector() {
    qInstallMessageHandler(previous_);
    instance_ = nullptr;
  }
  void setPage(const QString& page) {
    std::lock_guard lock(mutex_);
    page_ = page;
  }
  QStringList warnings() const {
    std::lock_guard lock(mutex_);
    return warnings_;
  }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (instance_ && type != QtDebugMsg && type != QtInfoMsg) {
      std::lock_guard lock(instance_->mutex_);
      instance_->warnings_.append(instance_->page_ + QStringLiteral(": ") + message);
    }
    if (instance_ && instance_->previous_) instance_->previous_(type, context, message);
  }

  static inline WarningCollector* instance_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  mutable std::mutex mutex_;
  QString page_;
  QStringList warnings_;
};

QString describe(const std::vector<AccessibilityFault>& faults) {
  QString text;
  for (const AccessibilityFault& fault : faults) text += QStringLiteral("  %1: %2\n").arg(fault.path, fault.problem);
  return text;
}

// The walker itself, on a small window: it must see what is wrong, and only that, on the page, in
// a closed dialog and in a closed menu.
TEST(AccessibilityWalk, FindsUnnamedControlsAndIconButtonsWithoutTooltips) {
  QQmlApplicationEngine engine;
  AppRoot::addModuleImportPath(engine);
  engine.loadData(R"(
import QtQuick
import QtQuick.Controls
import Crumbwise.Common
ApplicationWindow {
    width: 400; height: 400; visible: true
    Column {
        Button { objectName: "textButton"; text: "Save" }
        ToolButton { objectName: "bareIconButton"; icon.name: "edit" }
        ToolButton { objectName: "namedIconButton"; icon.name: "edit"; ToolTip.text: "Edit"; Accessible.name: "Edit" }
        IconButton { objectName: "tippedIconButton"; iconName: "delete"; toolTip: "Delete" }
        IconButton { objectName: "untippedIconButton"; iconName: "delete" }
        TextField { objectName: "unnamedField" }
        TextField { objectName: "namedField"; Accessible.name: "Name" }
        FormField { objectName: "formField"; label: "Price" }
        Rectangle {
            width: 20; height: 20
            MouseArea { objectName: "bareClickable"; anchors.fill: parent; onClicked: parent.color = "red" }
        }
        Rectangle {
            width: 20; height: 20
            Accessible.role: Accessible.Button
            Accessible.name: "Open"
            Accessible.onPressAction: color = "red"
            MouseArea { objectName: "namedClickable"; anchors.fill: parent; onClicked: parent.color = "red" }
        }
        Rectangle {
            width: 20; height: 20
            Accessible.role: Accessible.Button
            Accessible.name: "Open"
            MouseArea { objectName: "actionlessClickable"; anchors.fill: parent; onClicked: parent.color = "red" }
        }
        Rectangle {
            width: 20; height: 20
            MouseArea { objectName: "blocker"; anchors.fill: parent }
        }
        Rectangle {
            width: 20; height: 20
            TapHandler { objectName: "bareTap"; onTapped: parent.color = "red" }
        }
    }
    Dialog {
        objectName: "closedDialog"
        standardButtons: Dialog.Ok | Dialog.Cancel
        Switch { objectName: "unnamedSwitch" }
    }
    Menu {
        objectName: "closedMenu"
        MenuItem { objectName: "unnamedMenuItem" }
        MenuItem { objectName: "namedMenuItem"; text: "Share" }
    }
}
)");
  ASSERT_FALSE(engine.rootObjects().isEmpty());
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  ASSERT_TRUE(window);

  QMap<QString, QStringList> found;
  for (const AccessibilityFault& fault : findAccessibilityFaults(*window))
    found[fault.objectName.isEmpty() ? fault.path : fault.objectName].append(fault.problem);
  const QString tooltip = QStringLiteral("icon-only button without a tooltip");
  const QString name = QStringLiteral("control without an accessible name");
  const QString clickable = QStringLiteral("clickable without an accessible button role and name");
  const QString action = QStringLiteral("clickable without an accessible press action");
  const QMap<QString, QStringList> expected = {
      {QStringLiteral("bareIconButton"), {tooltip, name}},
      {QStringLiteral("untippedIconButton"), {tooltip, name}},
      {QStringLiteral("unnamedField"), {name}},
      {QStringLiteral("bareClickable"), {clickable}},
      {QStringLiteral("actionlessClickable"), {action}},
      {QStringLiteral("bareTap"), {clickable}},
      {QStringLiteral("unnamedSwitch"), {name}},
      {QStringLiteral("unnamedMenuItem"), {name}},
  };
  EXPECT_EQ(found, expected) << describe(findAccessibilityFaults(*window)).toStdString();
}

// Every state of `make screenshots`, at the wide size: the narrow one arranges the same items
// (nothing is built or left out by width), and every item is walked, shown or not.
TEST(AccessibilityWalk, EveryPageAndDialogNamesItsControlsAndOpensQuietly) {
  QTemporaryDir folder;
  QTemporaryDir outbox;
  ASSERT_TRUE(folder.isValid() && outbox.isValid());
  prepareShotFolder(folder.path().toStdString());
  const auto previousSink = diag::setSink([](std::string_view) {});
  WarningCollector warnings;

  std::vector<Shot> shots = screenshotShots();
  shots.insert(shots.begin(), Shot{QStringLiteral("splash"), nullptr});
  // The same control on several pages is reported once, with the pages it was seen on.
  QMap<QString, QStringList> pagesByFault;
  int walked = 0;
  for (const Shot& shot : shots) {
    warnings.setPage(shot.name);
    const bool shown = showShot(folder.path().toStdString(), outbox.path(), QSize(1280, 800), shot.prepare,
                                [&](QQuickWindow& window) {
                                  ++walked;
                                  int controls = 0;
                                  for (const AccessibilityFault& fault : findAccessibilityFaults(window, &controls))
                                    pagesByFault[fault.path + QStringLiteral(": ") + fault.problem].append(shot.name);
                                  // A walk that finds no controls on a page has lost its way.
                                  if (shot.prepare) {
                                    EXPECT_GT(controls, 0) << shot.name.toStdString();
                                  }
                                });
    EXPECT_TRUE(shown) << shot.name.toStdString();
  }
  diag::setSink(previousSink);

  EXPECT_EQ(walked, static_cast<int>(shots.size()));
  QString report;
  for (auto it = pagesByFault.cbegin(); it != pagesByFault.cend(); ++it)
    report += QStringLiteral("  %1\n      on %2\n")
                  .arg(it.key(), it.value().size() == static_cast<int>(shots.size()) ? QStringLiteral("every page")
                                                                                      : it.value().join(QStringLiteral(", ")));
  EXPECT_TRUE(pagesByFault.isEmpty()) << pagesByFault.size() << " faults:\n" << report.toStdString();
  const QStringList printed = warnings.warnings();
  EXPECT_TRUE(printed.isEmpty()) << printed.size() << " warnings:\n  "
                                 << printed.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace
}  // namespace crumbwise::app

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  crumbwise::app::AppRoot::installLook();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
