#pragma once
#include <QObject>
#include <QRect>
#include <filesystem>

class QQuickWindow;

namespace crumbwise::app {

// Keeps the main window's size, place and maximised state in the data folder between runs, and
// opens it wholly on a screen that is there now.
class WindowKeeper : public QObject {
  Q_OBJECT

 public:
  WindowKeeper(QQuickWindow& window, std::filesystem::path dataFolder, QObject* parent = nullptr);

  // Puts the window where it was last time (or keeps its default size), fitted onto the screens.
  void restore();
  // Writes what the window looks like now; called when the app quits (also by closing the window).
  void save() const;

 private:
  void remember();
  void fitWithFrame();

  QQuickWindow& window_;
  std::filesystem::path folder_;
  // The size and place the window has when not maximised: what it returns to.
  QRect normal_;
  bool fittedWithFrame_ = false;
};

}  // namespace crumbwise::app
