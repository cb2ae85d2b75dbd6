#include "shell/startup_controller.h"

namespace crumbwise::app {

StartupController::StartupController(int minimumSplashMilliseconds, QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  // A coarse timer may fire up to 5 % early; the splash stays for at least the minimum.
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(minimumSplashMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &StartupController::showHome);
}

void StartupController::firstFrameDrawn() {
  if (waiting_ || homeShown_) return;
  waiting_ = true;
  timer_.start();
}

void StartupController::showHome() {
  timer_.stop();
  if (homeShown_) return;
  homeShown_ = true;
  emit homeShownChanged();
}

}  // namespace crumbwise::app
