// Storage work the user waits for runs on a worker thread: short work as if it ran in place, long
// work with the window still painting and the change operations still in their written order.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/storage_aside.h"
#include "faulty_storage.h"
#include "platform/platform_services.h"
#include "record_builders.h"
#include "shell/app_root.h"
#include "storage/data_folder.h"
#include "storage/sales_data_service.h"
#include "storage/storage_error.h"
#include "storage_test_support.h"
#include "util/diagnostics.h"

namespace crumbwise::app {
namespace {

using namespace std::chrono_literals;
using testing_support::FaultPlan;
using testing_support::FaultPoint;
using testing_support::idsOf;

// Counts the turns a timer gets on the event loop from now on.
struct Ticker {
  explicit Ticker(int intervalMilliseconds) {
    timer.setInterval(intervalMilliseconds);
    QObject::connect(&timer, &QTimer::timeout, [this] { ++ticks; });
    timer.start();
  }
  QTimer timer;
  int ticks = 0;
};

// What ran on the event loop while the work was under way, and what the busy callback heard.
struct Observed {
  int ticks = 0;
  std::vector<bool> busy;
  Qt::HANDLE workThread = nullptr;
};

template <typename Work>
Observed runWithTicker(Work&& work) {
  Observed seen;
  Ticker ticker(5);
  runStorageAside(
      [&] {
        seen.workThread = QThread::currentThreadId();
        work();
      },
      [&](bool on) { seen.busy.push_back(on); });
  seen.ticks = ticker.ticks;
  return seen;
}

TEST(StorageAside, ShortWorkRunsAsideButNothingElseRunsMeanwhile) {
  bool done = false;
  const Observed seen = runWithTicker([&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_NE(seen.workThread, QThread::currentThreadId());
  EXPECT_EQ(seen.ticks, 0) << "no timer may run inside a short save";
  EXPECT_TRUE(seen.busy.empty());
}

TEST(StorageAside, LongWorkKeepsTheEventLoopGoingAndReportsBusy) {
  bool done = false;
  const Observed seen = runWithTicker([&] {
    std::this_thread::sleep_for(400ms);
    done = true;
  });
  EXPECT_TRUE(done) << "returns only once the work is done";
  EXPECT_GT(seen.ticks, 0) << "timers (and painting) go on while the work runs";
  EXPECT_EQ(seen.busy, (std::vector<bool>{true, false}));
}

TEST(StorageAside, WhatTheWorkThrowsReachesTheCaller) {
  for (const auto delay : {0ms, 200ms}) {
    SCOPED_TRACE(delay.count());
    EXPECT_THROW(runStorageAside([&] {
                   std::this_thread::sleep_for(delay);
                   throw StorageError("disk full");
                 }),
                 StorageError);
  }
}

TEST(StorageAside, OffTheApplicationThreadTheWorkRunsInPlace) {
  Qt::HANDLE ranOn = nullptr;
  Qt::HANDLE caller = nullptr;
  std::thread other([&] {
    caller = QThread::currentThreadId();
    runStorageAside([&] { ranOn = QThread::currentThreadId(); });
  });
  other.join();
  EXPECT_EQ(ranOn, caller);
}

TEST(StorageAside, WorkThenIsCalledOnceOnTheOwnersThreadOrNotAtAllOnceTheOwnerIsGone) {
  // Quick work within the wait: `then` has run when the call returns, and only once.
  {
    QObject owner;
    int calls = 0;
    runAsideThen(&owner, [] {}, [&] { ++calls; }, 1000);
    EXPECT_EQ(calls, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
  }
  // Longer work: delivered from the event loop, on this thread.
  {
    QObject owner;
    Qt::HANDLE calledOn = nullptr;
    runAsideThen(&owner, [] { std::this_thread::sleep_for(100ms); }, [&] { calledOn = QThread::currentThreadId(); });
    EXPECT_EQ(calledOn, nullptr);
    for (int i = 0; i < 400 && calledOn == nullptr; ++i) QTest::qWait(5);
    EXPECT_EQ(calledOn, QThread::currentThreadId());
  }
  // The owner goes first: its end waits for the work, and `then` never runs.
  bool finished = false;
  bool called = false;
  {
    QObject owner;
    runAsideThen(&owner, [&] { std::this_thread::sleep_for(100ms); finished = true; }, [&] { called = true; });
  }
  EXPECT_TRUE(finished);
  QCoreApplication::processEvents();
  EXPECT_FALSE(called);
}

// A sale-event save on a slow disk: the window keeps painting, the progress shows, and the change
// operation still returns only after save, reload and log, in that order.
class SlowSave : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    {
      DataFolder folder(root());
      SalesDataService(folder).saveSalesEvents({testing_support::saleEvent("e1", DateTime::local(2025, 3, 1))});
    }
    plan = std::make_shared<FaultPlan>();
    app_ = std::make_unique<AppRoot>(testing_support::faultyDataFolder(root(), plan),
                                     PlatformServices::createOutbox(dir.path() + "/outbox"));
    QCoreApplication::processEvents();
    app().loadAllData();
    plan->slowWritesBy(300ms);
  }
  std::filesystem::path root() const { return dir.path().toStdString() + "/data"; }
  AppController& app() { return app_->controller(); }
  std::vector<std::string> storedIds() {
    DataFolder folder(root());
    return idsOf(SalesDataService(folder).loadSalesEvents());
  }

  QTemporaryDir dir;
  std::shared_ptr<FaultPlan> plan;
  std::unique_ptr<AppRoot> app_;
  diag::Capture log;
};

TEST_F(SlowSave, ASaleEventEditShowsProgressAndKeepsItsOrder) {
  Ticker ticker(10);
  std::vector<bool> savingSeen;
  QObject::connect(&app(), &AppController::storageBusyChanged, [&] { savingSeen.push_back(app().storageBusy()); });
  QSignalSpy changed(&app(), &AppController::salesEventsChanged);

  app().addOrUpdateSaleEvent(testing_support::saleEvent("e2", DateTime::local(2025, 4, 1)));

  EXPECT_GT(ticker.ticks, 0);
  EXPECT_EQ(savingSeen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(app().storageBusy());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(idsOf(app().salesEvents()), (std::vector<std::string>{"e2", "e1"}));
  std::vector<std::string> stored = storedIds();
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, (std::vector<std::string>{"e1", "e2"}));
  const auto& lines = log.lines();
  const auto savedLine = std::find(lines.begin(), lines.end(), "Sale event added/updated and saved: e2");
  const auto loadedLine = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.find("Sale Events: 2") != std::string::npos; });
  ASSERT_NE(savedLine, lines.end());
  ASSERT_NE(loadedLine, lines.end());
  EXPECT_LT(loadedLine, savedLine) << "save, then reload, then the log line";
}

TEST_F(SlowSave, ASlowReloadKeepsTheWindowPaintingAndEndsWithWhatIsStored) {
  plan->slowWritesBy(0ms);
  // Changed by another connection, so "Try again" must read the events again.
  {
    DataFolder other(root());
    SalesDataService(other).saveSalesEvents({testing_support::saleEvent("e1", DateTime::local(2025, 3, 1)),
                                            testing_support::saleEvent("e3", DateTime::local(2025, 5, 1))});
  }
  plan->slowTextReadsBy(150ms);
  Ticker ticker(10);
  std::vector<bool> busySeen;
  QObject::connect(&app(), &AppController::storageBusyChanged, [&] { busySeen.push_back(app().storageBusy()); });

  app().retryLoad();

  EXPECT_GT(ticker.ticks, 0);
  ASSERT_FALSE(busySeen.empty());
  EXPECT_TRUE(busySeen.front());
  EXPECT_FALSE(app().storageBusy());
  EXPECT_EQ(idsOf(app().salesEvents()), (std::vector<std::string>{"e3", "e1"}));
  EXPECT_TRUE(app().loadError().isEmpty());
}

TEST_F(SlowSave, ASlowSaveThatFailsKeepsTheChangeInMemoryAndSaysSo) {
  plan->failAt(FaultPoint::StoreWrite, plan->calls(FaultPoint::StoreWrite) + 1);
  app().addOrUpdateSaleEvent(testing_support::saleEvent("e2", DateTime::local(2025, 4, 1)));
  EXPECT_TRUE(app().notice().startsWith(QStringLiteral("Could not save your changes: "))) << app().notice().toStdString();
  EXPECT_FALSE(app().storageBusy());
  EXPECT_EQ(idsOf(app().salesEvents()).size(), 2u) << "the change stays on screen";
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"e1"}));
}

}  // namespace
}  // namespace crumbwise::app
