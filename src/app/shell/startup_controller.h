#pragma once
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace crumbwise::app {

// The splash: the home screen replaces it once the first frame has been drawn and the minimum
// time has passed. There is no way back to the splash.
class StartupController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The app root makes the one start-up controller.")
  Q_PROPERTY(bool homeShown READ homeShown NOTIFY homeShownChanged)

 public:
  static constexpr int kMinimumSplashMilliseconds = 2000;

  explicit StartupController(int minimumSplashMilliseconds = kMinimumSplashMilliseconds, QObject* parent = nullptr);

  bool homeShown() const { return homeShown_; }
  // Time left before the home screen replaces the splash; -1 when not waiting.
  int remainingWaitMilliseconds() const { return timer_.isActive() ? timer_.remainingTime() : -1; }

  // Starts the wait; later calls change nothing.
  void firstFrameDrawn();
  // Replaces the splash now (the timer's end, and runs that need no splash).
  void showHome();

 signals:
  void homeShownChanged();

 private:
  QTimer timer_;
  bool homeShown_ = false;
  bool waiting_ = false;
};

}  // namespace crumbwise::app
