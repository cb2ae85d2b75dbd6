// The real app binary keeps its window's size, place and maximised state between runs. It runs on
// the test display (xcb), where a window without a window manager goes exactly where it is put.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>

#include "desktop/window_state.h"
#include "storage_test_support.h"

namespace crumbwise {
namespace {

// Each test gives a separate app process a data folder, with or without a saved window state in
// it, lets the app start and quit once, then loads the state found there afterwards. GoogleTest
// builds a new fixture for each test, so no state carries over from one to the next.
class WindowStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no app is started.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs a display (make test runs one)";
    ASSERT_TRUE(dir.isValid());
    std::filesystem::create_directories(folder());
  }

  std::filesystem::path folder() const { return std::filesystem::path(dir.path().toStdString()) / "data"; }

  // Starts the app, waits until it has loaded its data, and quits it as a logout would.
  void runAppOnce() {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    env.insert(QStringLiteral("CRUMBWISE_OUTBOX"), dir.path() + QStringLiteral("/outbox"));
    // An inherited value is dropped so that the folder is named by --data-dir alone.
    env.remove(QStringLiteral("CRUMBWISE_DATA_DIR"));
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(CRUMBWISE_APP_BINARY), {QStringLiteral("--data-dir"), QString::fromStdString(folder().string())});
    ASSERT_TRUE(app.waitForStarted(10000));
    QByteArray err;
    // Output can arrive in pieces, so it is gathered until the message is whole. At most 120 waits
    // of 500 ms give a slow start about 60 seconds.
    for (int i = 0; i < 120 && !err.contains("All data loaded."); ++i) {
      app.waitForReadyRead(500);
      err += app.readAllStandardError();
    }
    ASSERT_TRUE(err.contains("All data loaded.")) << err.toStdString();
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    // The tests load the state only after the process has ended, so a save made while quitting is
    // included.
    ASSERT_TRUE(app.waitForFinished(30000));
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
  }

  QTemporaryDir dir;
};

TEST_F(WindowStateTest, SizeAndPlaceComeBackAfterARestart) {
  ASSERT_TRUE(saveWindowState(folder(), WindowState{{130, 90, 900, 640}, false}));
  runAppOnce();
  EXPECT_EQ(loadWindowState(folder()), (WindowState{{130, 90, 900, 640}, false}));
}

TEST_F(WindowStateTest, MaximisedComesBackMaximisedWithItsNormalSize) {
  // The rectangle is the unmaximised one: 1000 x 700 must survive the run and not be replaced by
  // the screen-filling size.
  ASSERT_TRUE(saveWindowState(folder(), WindowState{{40, 30, 1000, 700}, true}));
  runAppOnce();
  EXPECT_EQ(loadWindowState(folder()), (WindowState{{40, 30, 1000, 700}, true}));
}

TEST_F(WindowStateTest, AWindowLeftOnAMonitorThatIsGoneOpensOnThisScreen) {
  // The test display is one 1600 x 1000 screen.
  ASSERT_TRUE(saveWindowState(folder(), WindowState{{3000, 2000, 1200, 700}, false}));
  runAppOnce();
  const auto state = loadWindowState(folder());
  ASSERT_TRUE(state);
  EXPECT_EQ(state->normal.width, 1200);
  EXPECT_EQ(state->normal.height, 700);
  // With the size kept at 1200 x 700 on a 1600 x 1000 screen, x must end up within 0 to 400 and y
  // within 0 to 300.
  EXPECT_GE(state->normal.x, 0);
  EXPECT_GE(state->normal.y, 0);
  EXPECT_LE(state->normal.x + state->normal.width, 1600);
  EXPECT_LE(state->normal.y + state->normal.height, 1000);
}

TEST_F(WindowStateTest, AFirstStartRemembersTheDefaultWindow) {
  // Nothing is saved beforehand, so the state loaded below can only come from the app.
  runAppOnce();
  const auto state = loadWindowState(folder());
  ASSERT_TRUE(state);
  EXPECT_EQ(state->normal.width, 1280);
  EXPECT_EQ(state->normal.height, 800);
  EXPECT_FALSE(state->maximized);
}

}  // namespace
}  // namespace crumbwise

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
