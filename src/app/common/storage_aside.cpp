#include "storage_aside.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace crumbwise::app {

namespace {

// A worker thread owned by a QObject: destroying the owner waits for the work to end.
class AsideJob : public QObject {
 public:
  AsideJob(std::function<void()> work, QObject* owner) : QObject(owner), thread_(QThread::create(std::move(work))) {}
  ~AsideJob() override {
    thread_->wait();
    delete thread_;
  }
  QThread* thread() const { return thread_; }

 private:
  QThread* thread_;
};

}  // namespace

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

void runAsideThen(QObject* owner, std::function<void()> work, std::function<void()> then, int waitMilliseconds) {
  auto* job = new AsideJob(std::move(work), owner);
  auto done = std::make_shared<bool>(false);
  const auto finish = [job, done, then = std::move(then)] {
    if (*done) return;
    *done = true;
    job->deleteLater();
    then();
  };
  // Connected before the start, so a quick finish is not missed; `done` keeps it to one call.
  QObject::connect(job->thread(), &QThread::finished, job, finish);
  job->thread()->start();
  if (waitMilliseconds > 0 && job->thread()->wait(QDeadlineTimer(waitMilliseconds))) finish();
}

}  // namespace crumbwise::app
