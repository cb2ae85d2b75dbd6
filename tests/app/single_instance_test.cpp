/*
 * Starts the built app as two separate processes on one data folder and checks that the second
 * gives up with a message and exit code 1. The first must be fully loaded before the folder's
 * entries and pantry text are noted, since its own start may change them. After the second has
 * ended, both are compared again and the first must still be running.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/record_list.h"

namespace crumbwise {
namespace {

// The real app binary, started twice on one data folder.
class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // A subfolder, so that the outbox beside it does not show up in entries().
  QString folder() const { return dir.path() + QStringLiteral("/data"); }

  // An inherited data folder variable is removed so that --data-dir alone decides. The dialog time
  // is set because nobody is there to close it.
  void startApp(QProcess& process) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    env.insert(QStringLiteral("CRUMBWISE_OUTBOX"), dir.path() + QStringLiteral("/outbox"));
    env.insert(QStringLiteral("CRUMBWISE_ALREADY_OPEN_DIALOG_MS"), QStringLiteral("300"));
    env.remove(QStringLiteral("CRUMBWISE_DATA_DIR"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(CRUMBWISE_APP_BINARY), {QStringLiteral("--data-dir"), folder()});
    ASSERT_TRUE(process.waitForStarted(10000));
  }

  // Waits until the app has loaded its data, which it does after taking the lock and showing
  // the splash. (Probing the lock from here could itself make the app refuse to start.)
  static bool waitUntilLoaded(QProcess& process) {
    // The output is collected over up to 60 waits of 500 ms, about 30 seconds, so a message split
    // between two reads is still found.
    QByteArray err;
    for (int i = 0; i < 60 && !err.contains("All data loaded."); ++i) {
      process.waitForReadyRead(500);
      err += process.readAllStandardError();
    }
    return err.contains("All data loaded.");
  }

  // Hidden files count too, so anything the second app leaves behind is noticed.
  QStringList entries() const {
    return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }

  QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, SecondAppOnTheSameFolderSaysSoAndLeavesTheDataAlone) {
  {
    DataFolder seed(folder().toStdString());
    CostCatalogService(seed).savecostCatalogItems({defaultStarterItem()});
  }

  QProcess first;
  startApp(first);
  ASSERT_TRUE(waitUntilLoaded(first));
  const QStringList before = entries();
  std::optional<std::string> pantryBefore;
  {
    // Read-only, because the first app is using the folder.
    DataFolder reader(folder().toStdString(), DataFolder::Access::ReadOnly);
    pantryBefore = readStoredListValue(reader.preferences(), "costCatalogItems")->text;
  }

  QProcess second;
  startApp(second);
  ASSERT_TRUE(second.waitForFinished(30000)) << "the dialog closes by itself";
  const QString err = QString::fromUtf8(second.readAllStandardError());
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_TRUE(err.contains(QStringLiteral("crumbwise: Crumbwise cannot start: the data folder ") + folder() +
                           QStringLiteral(" is in use by another Crumbwise program")))
      << err.toStdString();

  EXPECT_EQ(first.state(), QProcess::Running) << "the first app is not disturbed";
  EXPECT_EQ(entries(), before);
  {
    DataFolder reader(folder().toStdString(), DataFolder::Access::ReadOnly);
    EXPECT_EQ(readStoredListValue(reader.preferences(), "costCatalogItems")->text, pantryBefore);
  }

  first.terminate();
  ASSERT_TRUE(first.waitForFinished(10000));
}

}  // namespace
}  // namespace crumbwise
