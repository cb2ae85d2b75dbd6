/*
 * Tracks the window's normal rectangle while it runs and writes it, with the maximised flag, when
 * the application quits. restore() places the window from the stored state, remember() follows
 * later moves and resizes, and fitWithFrame() corrects the place once after the window first
 * appears. Throughout, a rectangle pairs the frame's top-left corner with the size of the content
 * inside the frame, and normal_ holds the latest one.
 */
#include "shell/window_keeper.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <vector>

#include "desktop/window_state.h"

namespace crumbwise::app {

namespace {

WindowRect toRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

FrameMargins toFrame(const QMargins& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }

// Each screen's area free of panels, the primary first.
std::vector<WindowRect> availableScreens() {
  std::vector<WindowRect> screens;
  // With no primary screen this entry is skipped, and with no screens at all the list is empty.
  if (QScreen* primary = QGuiApplication::primaryScreen()) screens.push_back(toRect(primary->availableGeometry()));
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen()) screens.push_back(toRect(screen->availableGeometry()));
  }
  return screens;
}

}  // namespace

WindowKeeper::WindowKeeper(QQuickWindow& window, std::filesystem::path dataFolder, QObject* parent)
    : QObject(parent), window_(window), folder_(std::move(dataFolder)) {
  for (auto signal : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged}) {
    connect(&window_, signal, this, &WindowKeeper::remember);
  }
  connect(&window_, &QWindow::windowStateChanged, this, &WindowKeeper::remember);
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &WindowKeeper::save);
  // The window manager's frame is known only once the window is on screen: then the window is
  // fitted again, frame included (once; later moves are the user's).
  connect(&window_, &QWindow::visibleChanged, this, [this](bool visible) {
    if (!visible || fittedWithFrame_) return;
    // Set before the timer starts, so hiding and showing the window within the 250 ms does not
    // queue a second fit.
    fittedWithFrame_ = true;
    QTimer::singleShot(250, this, &WindowKeeper::fitWithFrame);
  });
}

void WindowKeeper::fitWithFrame() {
  // A maximised, minimised or full-screen window is left alone; its current size is not the one to
  // fit.
  if (window_.windowStates() != Qt::WindowNoState) return;
  const QMargins margins = window_.frameMargins();
  if (margins.isNull()) return;
  const WindowRect current = toRect(QRect(window_.framePosition(), window_.size()));
  const WindowRect placed = placeOnScreens(current, availableScreens(), window_.minimumWidth(),
                                           window_.minimumHeight(), toFrame(margins));
  if (placed == current) return;
  window_.resize(placed.width, placed.height);
  window_.setFramePosition(QPoint(placed.x, placed.y));
}

void WindowKeeper::restore() {
  const auto stored = loadWindowState(folder_);
  // With nothing stored, the window's present position and default size are fitted instead.
  const WindowRect wanted = stored ? stored->normal : toRect(QRect(window_.position(), window_.size()));
  const WindowRect placed = placeOnScreens(wanted, availableScreens(), window_.minimumWidth(), window_.minimumHeight(),
                                           toFrame(window_.frameMargins()));
  // Set here because remember() ignores a window that is hidden or maximised; a run that stays
  // maximised still has a normal rectangle to save.
  normal_ = QRect(placed.x, placed.y, placed.width, placed.height);
  // The place is the frame's, so a window manager's title bar does not creep it down each run.
  window_.resize(normal_.size());
  window_.setFramePosition(normal_.topLeft());
  if (stored && stored->maximized) window_.setWindowStates(Qt::WindowMaximized);
}

void WindowKeeper::remember() {
  // Only the normal state counts: a 1000x700 window that is then maximised keeps 1000x700 here
  // while it fills the screen.
  if (window_.windowStates() != Qt::WindowNoState || !window_.isVisible()) return;
  normal_ = QRect(window_.framePosition(), window_.size());
}

void WindowKeeper::save() const {
  // normal_ is empty until restore() or remember() has set it; returning here keeps an earlier
  // stored state from being overwritten with nothing.
  if (normal_.isEmpty()) return;
  saveWindowState(folder_, WindowState{toRect(normal_), window_.windowStates().testFlag(Qt::WindowMaximized)});
}

}  // namespace crumbwise::app
