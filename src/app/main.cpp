// Crumbwise desktop app: one window per data folder.
//
//   crumbwise [--data-dir DIR] [--screenshots OUTDIR]
//   crumbwise --manual-page     (prints crumbwise(1))
//
// The data folder is --data-dir, else CRUMBWISE_DATA_DIR, else ~/.local/share/Crumbwise.
// A second instance on the same folder says so and exits with status 1.
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>
#include <clocale>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/platform_services.h"
#include "screenshots/screenshot_runner.h"
#include "shell/app_manual_page.h"
#include "shell/app_root.h"
#include "shell/window_keeper.h"
#include "storage/data_folder.h"
#include "storage/folder_lock.h"

namespace {

using crumbwise::app::AppRoot;

// How long the "already open" dialog stays before the process exits by itself.
int alreadyOpenDialogMilliseconds() {
  bool ok = false;
  const int fromEnv = qEnvironmentVariableIntValue("CRUMBWISE_ALREADY_OPEN_DIALOG_MS", &ok);
  return ok && fromEnv >= 0 ? fromEnv : 10000;
}

// Says why the app cannot start, on standard error and in a dialog; the exit status is 1.
int refuseToStart(const QString& message) {
  std::cerr << "crumbwise: " << message.toStdString() << std::endl;

  QMessageBox box(QMessageBox::Warning, QStringLiteral("Crumbwise"), message, QMessageBox::Close);
  box.setTextFormat(Qt::PlainText);  // the folder path is outside input
  QTimer::singleShot(alreadyOpenDialogMilliseconds(), &box, &QMessageBox::reject);
  box.exec();
  return 1;
}

int quitSignalPipe[2] = {-1, -1};

void onQuitSignal(int) {
  const char byte = 1;
  [[maybe_unused]] auto written = ::write(quitSignalPipe[0], &byte, 1);
}

// A logout or `kill` ends the app like closing its window, so settings written on the way out
// (the starter ratios) are kept.
void quitCleanlyOnTerminationSignals(QCoreApplication& application) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, quitSignalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(quitSignalPipe[1], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application, [notifier] {
    notifier->setEnabled(false);
    char byte = 0;
    [[maybe_unused]] auto got = ::read(quitSignalPipe[1], &byte, 1);
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Qt adopts the system locale; numbers in files and on screen always use a decimal point.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Crumbwise"));
  QApplication::setApplicationVersion(QStringLiteral(CRUMBWISE_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Crumbwise, costs and sales for a home bakery."));
  // Every option goes into this list too: the manual page is written from it.
  QList<QCommandLineOption> options{parser.addHelpOption(), parser.addVersionOption()};
  const QCommandLineOption dataDirOption(QStringLiteral("data-dir"), QStringLiteral("Data folder to use."),
                                         QStringLiteral("DIR"));
  const QCommandLineOption screenshotsOption(
      QStringLiteral("screenshots"), QStringLiteral("Render every page to PNG files in OUTDIR and exit."),
      QStringLiteral("OUTDIR"));
  // Prints crumbwise(1); the build writes the package's manual page with it.
  QCommandLineOption manualPageOption(QStringLiteral("manual-page"));
  manualPageOption.setFlags(QCommandLineOption::HiddenFromHelp);
  options << dataDirOption << screenshotsOption << manualPageOption;
  for (const QCommandLineOption& option : std::as_const(options).mid(2)) parser.addOption(option);
  parser.process(application);
  if (!parser.positionalArguments().isEmpty()) {
    std::cerr << "crumbwise: unexpected argument " << parser.positionalArguments().first().toStdString()
              << " (see --help)" << std::endl;
    return 2;
  }
  if (parser.isSet(manualPageOption)) {
    std::cout << crumbwise::app::appManualPage(options, CRUMBWISE_VERSION, CRUMBWISE_RELEASE_DATE);
    return 0;
  }

  std::optional<std::string> dataDirArgument;
  if (parser.isSet(dataDirOption)) dataDirArgument = parser.value(dataDirOption).toStdString();
  const std::filesystem::path folder = crumbwise::DataFolder::resolve(dataDirArgument);

  // Another instance on the same folder holds this lock; this one then touches nothing.
  std::string whyNot;
  auto lock = crumbwise::FolderLock::tryAcquire(folder, whyNot);
  if (!lock) {
    return refuseToStart(QStringLiteral("Crumbwise cannot start: %1. Close the other Crumbwise window "
                                        "or choose another folder with --data-dir.")
                             .arg(QString::fromStdString(whyNot)));
  }

  AppRoot::installLook();

  if (parser.isSet(screenshotsOption)) {
    return crumbwise::app::runScreenshots(folder, parser.value(screenshotsOption));
  }

  AppRoot root(std::make_unique<crumbwise::DataFolder>(folder), crumbwise::PlatformServices::create());
  QQmlApplicationEngine engine;
  if (!root.loadWindow(engine)) return 1;

  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
  if (!window) return 1;
  crumbwise::app::WindowKeeper keeper(*window, folder);
  keeper.restore();
  QObject::connect(window, &QQuickWindow::frameSwapped, &root.startup(),
                   &crumbwise::app::StartupController::firstFrameDrawn,
                   static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  quitCleanlyOnTerminationSignals(application);
  return application.exec();
}
