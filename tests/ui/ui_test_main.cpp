// Runs the tst_*.qml files with Qt Quick Test. Every test file gets its own engine, which finds
// the app's QML modules as the app does, and with it its own app root on a fresh temporary data
// folder, exposed as `app` (the controller), plus `uiTest` (UiTestSession) for test helpers.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <memory>

#include "backup/data_backup_util.h"
#include "onboarding/onboarding_prefs.h"
#include "platform/platform_services.h"
#include "screenshots/screenshot_data.h"
#include "shell/app_root.h"
#include "starter/starter_calculator_view_model.h"
#include "starter/starter_ratio_store.h"
#include "storage/data_folder.h"

namespace {

using crumbwise::DataFolder;
using crumbwise::PlatformServices;
using crumbwise::app::AppRoot;
using crumbwise::app::StarterCalculatorViewModel;

// Long enough to see a notice, short enough that no test waits seconds for one to go.
constexpr int kTestNoticeMilliseconds = 300;

// The app root of one test file. freshData() starts over on a new empty folder, for tests that
// need a controller nobody has touched (a tab built on its first visit is built once).
class UiTestSession : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString dataDir READ dataDir NOTIFY sessionChanged)
  Q_PROPERTY(QString outboxDir READ outboxDir NOTIFY sessionChanged)

 public:
  explicit UiTestSession(QQmlEngine* engine) : QObject(engine), engine_(engine) { freshData(); }

  QString dataDir() const { return folder_ ? folder_->path() : QString(); }
  QString outboxDir() const { return dataDir() + QStringLiteral("/outbox"); }

  // The new folder is one whose first start is behind it (samples seeded and deleted, their
  // banner dismissed, welcome seen), so pages see only what their test adds; `firstStart` gives a folder never started.
  Q_INVOKABLE void freshData(bool firstStart = false) {
    qunsetenv("CRUMBWISE_OUTBOX_PICK");
    auto folder = std::make_unique<QTemporaryDir>();
    QDir().mkpath(folder->path() + QStringLiteral("/outbox"));
    if (!firstStart) {
      DataFolder data(folder->path().toStdString());
      crumbwise::storeFlag(data, crumbwise::kSampleBundleSeededKey, true);
      crumbwise::storeFlag(data, crumbwise::kSampleBannerDismissedKey, true);
      crumbwise::storeFlag(data, crumbwise::kOnboardingWelcomeSeenKey, true);
    }
    auto root = std::make_unique<AppRoot>(std::make_unique<DataFolder>(folder->path().toStdString()),
                                          PlatformServices::createOutbox(folder->path() + QStringLiteral("/outbox")));
    root->controller().setNoticeInterval(kTestNoticeMilliseconds);
    engine_->rootContext()->setContextProperty(QStringLiteral("app"), &root->controller());
    // Pages of the previous test may still hold the old objects until their deferred deletion.
    if (root_) root_.release()->deleteLater();
    root_ = std::move(root);
    previousFolders_.push_back(std::move(folder_));
    folder_ = std::move(folder);
    emit sessionChanged();
  }

  // The starter calculator as a screen opens it over itself (the bulk results do): a view-model
  // of its own with the suggested amount, owned by the opener. The controller stands in for the
  // opener here, as it too goes before the store and services.
  Q_INVOKABLE QObject* openStarterCalculator(double suggestedAmount, const QString& unit) {
    auto& platform = root_->platform();
    return new StarterCalculatorViewModel(crumbwise::app::starterRatioStore(root_->folder()), platform.share(),
                                          platform.print(), suggestedAmount, unit, &root_->controller());
  }

  // Fills the current data folder with the screenshots' small bakery data set (recipes, pantry,
  // packaging and two sale events); app.loadAllData() shows it.
  Q_INVOKABLE void seedSampleData() { crumbwise::app::seedScreenshotData(root_->folder()); }

  // A backup file of the screenshots' small bakery data set, made in a folder of its own; returns
  // its path.
  Q_INVOKABLE QString writeSampleBackup() {
    QTemporaryDir other;
    const QString path = dataDir() + QStringLiteral("/sample-backup.json");
    DataFolder folder(other.path().toStdString());
    crumbwise::app::seedScreenshotData(folder);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    file.write(QByteArray::fromStdString(crumbwise::DataBackupUtil(folder).exportDataAsJson()));
    return path;
  }

  // The file the outbox file picker hands to the next "Import Data"; empty: cancelled.
  Q_INVOKABLE void pickFile(const QString& path) { qputenv("CRUMBWISE_OUTBOX_PICK", path.toUtf8()); }

  // How long a notice shows, for a test that presses a notice's button.
  Q_INVOKABLE void setNoticeInterval(int milliseconds) { root_->controller().setNoticeInterval(milliseconds); }

  // A file the outbox platform services wrote (links.txt, log.txt, ...); empty when missing.
  Q_INVOKABLE QString outboxText(const QString& fileName) const {
    QFile file(outboxDir() + QLatin1Char('/') + fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

 signals:
  void sessionChanged();

 private:
  QQmlEngine* engine_;
  std::vector<std::unique_ptr<QTemporaryDir>> previousFolders_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<AppRoot> root_;
};

class UiTestSetup : public QObject {
  Q_OBJECT

 public slots:
  void applicationAvailable() { AppRoot::installLook(); }
  void qmlEngineAvailable(QQmlEngine* engine) {
    AppRoot::addModuleImportPath(*engine);
    auto* session = new UiTestSession(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("uiTest"), session);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QTEST_SET_MAIN_SOURCE_PATH
  // A QApplication rather than Quick Test's own QGuiApplication: charts and print dialogs need it.
  QApplication application(argc, argv);
  UiTestSetup setup;
  return quick_test_main_with_setup(argc, argv, "ui_tests", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "ui_test_main.moc"
