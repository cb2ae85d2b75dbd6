#include "screenshots/screenshot_runner.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <iostream>

#include "appearance/theme_choice.h"
#include "backup/import_undo.h"
#include "onboarding/onboarding_prefs.h"
#include "platform/platform_services.h"
#include "screenshots/screenshot_data.h"
#include "shell/app_root.h"
#include "storage/data_folder.h"
#include "util/diagnostics.h"

namespace crumbwise::app {

namespace {

// Long enough for pages to lay out and for popups' open animations to end.
constexpr int kSettleMilliseconds = 700;

void settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Grabs the window as <name>-<width>x<height><suffix>.png in outDir.
bool saveShot(QQuickWindow& window, const QSize& size, const QString& name, const QString& suffix,
              const QString& outDir) {
  const QImage image = window.grabWindow();
  const QString path =
      QStringLiteral("%1/%2-%3x%4%5.png").arg(outDir, name).arg(size.width()).arg(size.height()).arg(suffix);
  if (image.isNull() || !image.save(path)) {
    std::cerr << "screenshots: could not write " << path.toStdString() << std::endl;
    return false;
  }
  std::cout << path.toStdString() << std::endl;
  return true;
}

}  // namespace

bool showShot(const std::filesystem::path& dataFolder, const QString& outboxDir, const QSize& size,
              const std::function<void(ShotContext&)>& prepare, const std::function<void(QQuickWindow&)>& use) {
  // The splash must not give way on its own while it is being shown.
  AppRoot root(std::make_unique<DataFolder>(dataFolder), PlatformServices::createOutbox(outboxDir), INT_MAX);
  if (prepare) root.startup().showHome();

  QQmlApplicationEngine engine;
  auto* window = root.loadWindow(engine) ? qobject_cast<QQuickWindow*>(engine.rootObjects().first()) : nullptr;
  if (!window) {
    std::cerr << "screenshots: the main window did not load" << std::endl;
    return false;
  }
  window->resize(size);
  settle(kSettleMilliseconds);

  if (prepare) {
    ShotContext context(root.controller(), *window);
    prepare(context);
    settle(kSettleMilliseconds);
  }
  use(*window);
  return true;
}

void prepareShotFolder(const std::filesystem::path& dataFolder) {
  DataFolder folder(dataFolder);
  if (holdsNoData(folder)) seedScreenshotData(folder);
  // The pictures show a returning baker: no samples added, their banner gone, the welcome seen.
  storeFlag(folder, kSampleBundleSeededKey, true);
  storeFlag(folder, kSampleBannerDismissedKey, true);
  storeFlag(folder, kOnboardingWelcomeSeenKey, true);
  // A baker who has imported once: the Home menu offers the data from before it back.
  if (!latestBeforeImportCopy(folder)) keepExactCopy(folder, kBeforeImportKind);
}

void ShotContext::selectTab(const QString& name) { app_.selectTabNamed(name); }

QObject* ShotContext::find(const QString& objectName) {
  return findWhere([&objectName](QObject* object) { return object->objectName() == objectName; });
}

QObject* ShotContext::findWhere(const std::function<bool(QObject*)>& test) {
  // Items made by loaders and views are not always QObject children of their visual parent, so
  // both trees are searched.
  QList<QObject*> pending{window_.contentItem()};
  QSet<QObject*> seen;
  while (!pending.isEmpty()) {
    QObject* object = pending.takeFirst();
    if (!object || seen.contains(object)) continue;
    seen.insert(object);
    if (test(object)) return object;
    pending.append(object->children());
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
      for (QQuickItem* child : item->childItems()) pending.append(child);
    }
  }
  return nullptr;
}

std::vector<QSize> screenshotSizes() { return {{1280, 800}, {420, 860}}; }

std::vector<ShotTheme> screenshotThemes() {
  return {{ThemeChoice::Light, QString()}, {ThemeChoice::Dark, QStringLiteral("-dark")}};
}

int runScreenshots(const std::filesystem::path& dataFolder, const QString& outDir) {
  if (!QDir().mkpath(outDir)) {
    std::cerr << "screenshots: cannot create " << outDir.toStdString() << std::endl;
    return 1;
  }
  QTemporaryDir outbox;
  if (!outbox.isValid()) {
    std::cerr << "screenshots: no temporary folder for the outbox" << std::endl;
    return 1;
  }
  // The pages' load messages are not wanted between the file names.
  const auto previousSink = diag::setSink([](std::string_view) {});

  int failures = 0;
  try {
    prepareShotFolder(dataFolder);
  } catch (const std::exception& e) {
    std::cerr << "screenshots: cannot prepare the data folder: " << e.what() << std::endl;
    ++failures;
  }

  // CRUMBWISE_SHOTS="recipe-,pantry-form" renders only the shots whose names start so (for a quick
  // look at a few pages); unset, every shot.
  auto shots = screenshotShots();
  const QStringList only = qEnvironmentVariable("CRUMBWISE_SHOTS").split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (!only.isEmpty()) {
    std::erase_if(shots, [&](const Shot& shot) {
      return std::none_of(only.begin(), only.end(), [&](const QString& prefix) { return shot.name.startsWith(prefix); });
    });
  }
  // Every page in both themes: the theme is chosen in the data folder, as the menu stores it.
  for (const ShotTheme& theme : screenshotThemes()) {
    try {
      DataFolder folder(dataFolder);
      storeThemeChoice(folder, theme.choice);
    } catch (const std::exception& e) {
      std::cerr << "screenshots: cannot choose the theme: " << e.what() << std::endl;
      ++failures;
      continue;
    }
    const auto render = [&](const QSize& size, const QString& name, const std::function<void(ShotContext&)>& prepare) {
      bool saved = false;
      if (!showShot(dataFolder, outbox.path(), size, prepare,
                    [&](QQuickWindow& window) { saved = saveShot(window, size, name, theme.suffix, outDir); }) ||
          !saved)
        ++failures;
    };
    for (const QSize& size : screenshotSizes()) {
      render(size, QStringLiteral("splash"), nullptr);
      for (const Shot& shot : shots) render(size, shot.name, shot.prepare);
    }
  }

  diag::setSink(previousSink);
  return failures == 0 ? 0 : 1;
}

}  // namespace crumbwise::app
