#include "storage_aside.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace crumbwise::app {

void runStorageAside(const std::function<void()>& work, const std::function<void(bool)>& busy) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) {
    work();
    return;
  }
  std::exception_ptr error;
  std::unique_ptr<QThread> worker(QThread::create([&work, &error] {
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
  }));
  QEventLoop loop;
  // Queued to this thread, so a finish before the loop runs still ends it.
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  if (!worker->wait(QDeadlineTimer(kStorageBlockingMilliseconds))) {
    if (busy) busy(true);
    // Leaving the application also ends this loop early; the wait below still sees the work done.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    if (busy) busy(false);
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace crumbwise::app
