#pragma once
#include <QSize>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

#include "appearance/theme_choice.h"
#include "shell/app_controller.h"

class QObject;
class QQuickWindow;

namespace crumbwise::app {

// What a shot may do before the window is grabbed: select a tab, call a view-model, find an item.
class ShotContext {
 public:
  ShotContext(AppController& app, QQuickWindow& window) : app_(app), window_(window) {}
  AppController& app() { return app_; }
  QQuickWindow& window() { return window_; }
  // Selects the tab called `name` (see app_tabs.cpp).
  void selectTab(const QString& name);
  // The view-model of the tab called `name`.
  template <typename ViewModel>
  ViewModel* tab(const QString& name) {
    return app_.tabs()->viewModel<ViewModel>(name);
  }
  // The first object (item or popup) with this objectName in the window, or nullptr.
  QObject* find(const QString& objectName);
  // The first object in the window for which `test` holds, or nullptr.
  QObject* findWhere(const std::function<bool(QObject*)>& test);

 private:
  AppController& app_;
  QQuickWindow& window_;
};

// One picture: a file name (without size and extension) and what to do on a freshly started
// home screen before the grab.
struct Shot {
  QString name;
  std::function<void(ShotContext&)> prepare;
};

// Every shot, in order (screenshot_shots.cpp; adding a page is one line there).
std::vector<Shot> screenshotShots();

// The window sizes every shot is taken at.
std::vector<QSize> screenshotSizes();

// Every shot is taken in each theme; a theme's pictures end in its suffix
// (<name>-<width>x<height><suffix>.png), so the dark ones lie beside the light ones.
struct ShotTheme {
  ThemeChoice choice;
  QString suffix;
};
std::vector<ShotTheme> screenshotThemes();

// Gets a data folder ready for the shots: the small sample data set when it holds no data yet,
// the first start behind it, and a copy from before an import in backups/. Throws when the
// folder cannot be read or written.
void prepareShotFolder(const std::filesystem::path& dataFolder);

// Starts the app afresh on the folder at this window size, runs `prepare` (none: the splash),
// lets the window settle and hands it to `use`. False when the window did not load. The
// screenshots grab the window here; the accessibility test walks its items.
bool showShot(const std::filesystem::path& dataFolder, const QString& outboxDir, const QSize& size,
              const std::function<void(ShotContext&)>& prepare, const std::function<void(QQuickWindow&)>& use);

// Renders the splash and every shot at each window size and in each theme into outDir as
// <name>-<width>x<height><suffix>.png, using the data in `dataFolder` (filled with a small sample data
// set when it holds no data yet). Returns the process exit status.
int runScreenshots(const std::filesystem::path& dataFolder, const QString& outDir);

}  // namespace crumbwise::app
