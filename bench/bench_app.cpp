// The app's side of large histories: the edit round trip as the home screen runs it (change
// operation → save → reload → back-fill check → every tab's models updated) at 1,000, 5,000 and
// 10,000 events, and the resident size of the real app binary after its first load, against the
// same binary on an empty folder (the Qt baseline). Ends with a table per size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "generate/synthetic_data.h"
#include "median_table.h"
#include "platform/platform_services.h"
#include "shell/app_controller.h"
#include "shell/app_root.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/record_list.h"
#include "storage/sales_data_service.h"
#include "util/diagnostics.h"

namespace {

using namespace crumbwise;
using crumbwise::app::AppController;
using crumbwise::app::AppRoot;

const int kSizes[] = {1000, 5000, 10000};

// Fills `root` as `crumbwise-cli generate --events N` does; returns the stored text size in bytes.
std::size_t generateFolder(const std::filesystem::path& root, int eventCount) {
  DataFolder folder(root);
  SyntheticData data = generateSyntheticData(eventCount, 1);
  RecipeService(folder).saveRecipes(data.recipes);
  CostCatalogService(folder).savecostCatalogItems(data.pantry);
  SalesDataService(folder).saveSalesEvents(data.events);
  PackagingService(folder).savePackagingItems(data.packaging);
  std::size_t bytes = std::filesystem::file_size(folder.packagingFilePath());
  for (const char* key : kRecordListKeys) bytes += readStoredListValue(folder.preferences(), key)->text.size();
  return bytes;
}

// The app root on a generated folder after its first load, with every tab built, as after the
// user has visited each once.
struct RunningApp {
  QTemporaryDir dir;
  std::unique_ptr<AppRoot> root;
  std::size_t storedBytes = 0;
  double firstLoadMs = 0;

  explicit RunningApp(int eventCount) {
    if (!dir.isValid()) throw std::runtime_error("no temporary folder");
    const std::filesystem::path data = dir.filePath(QStringLiteral("data")).toStdString();
    storedBytes = generateFolder(data, eventCount);
    root = std::make_unique<AppRoot>(std::make_unique<DataFolder>(data),
                                     PlatformServices::createOutbox(dir.filePath(QStringLiteral("outbox"))));
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    controller().loadAllData();
    QCoreApplication::processEvents();
    firstLoadMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    for (int i = 0; i < controller().tabs()->count(); ++i) controller().selectTab(i);
    controller().selectTabNamed(QStringLiteral("home"));
    QCoreApplication::processEvents();
    if (controller().salesEvents().size() != static_cast<std::size_t>(eventCount)) {
      throw std::runtime_error("the app did not load the generated events");
    }
  }
  AppController& controller() { return root->controller(); }
};

RunningApp& app(int eventCount) {
  static std::map<int, std::unique_ptr<RunningApp>> apps;
  auto& slot = apps[eventCount];
  if (!slot) slot = std::make_unique<RunningApp>(eventCount);
  return *slot;
}

// The longest stretch in which the user-interface thread ran no timer (so painted nothing): a 1 ms
// timer stamps every turn of the event loop it gets.
class StallMeter {
 public:
  StallMeter() {
    timer_.setInterval(1);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
  }
  void start() {
    worst_ = 0;
    clock_.start();
    last_ = 0;
    timer_.start();
  }
  double stopMs() {
    tick();
    timer_.stop();
    return static_cast<double>(worst_) / 1e6;
  }

 private:
  void tick() {
    const qint64 now = clock_.nsecsElapsed();
    worst_ = std::max(worst_, now - last_);
    last_ = now;
  }
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 worst_ = 0;
};

// Each edit alternates between two versions of one record, so every save stores a changed list.
template <typename Edit>
void roundTrip(benchmark::State& state, Edit&& edit) {
  RunningApp& running = app(static_cast<int>(state.range(0)));
  StallMeter stall;
  double worstStall = 0;
  int turn = 0;
  for (auto _ : state) {
    stall.start();
    edit(running.controller(), turn++ % 2 == 0);
    // Work the tabs put off to the event loop is part of the round trip.
    QCoreApplication::processEvents();
    worstStall = std::max(worstStall, stall.stopMs());
  }
  state.counters["text_MB"] = static_cast<double>(running.storedBytes) / 1e6;
  state.counters["first_load_ms"] = running.firstLoadMs;
  state.counters["ui_stall_ms"] = worstStall;
}

void BM_EditPantryItem(benchmark::State& state) {
  roundTrip(state, [](AppController& c, bool first) {
    CostCatalogItem item = c.costCatalogItems().back();
    CostCatalogItem::Changes changes;
    changes.name = item.name.ends_with(" (bulk)") ? item.name.substr(0, item.name.size() - 7) : item.name + " (bulk)";
    c.addOrUpdateCostCatalogItem(item.copyWith(changes));
    (void)first;
  });
}

void BM_EditPackagingItem(benchmark::State& state) {
  roundTrip(state, [](AppController& c, bool) {
    PackagingItem item = c.packagingItems().front();
    item.name = item.name.ends_with(" (kraft)") ? item.name.substr(0, item.name.size() - 8) : item.name + " (kraft)";
    c.addOrUpdatePackagingItem(item);
  });
}

void BM_EditRecipe(benchmark::State& state) {
  roundTrip(state, [](AppController& c, bool) {
    Recipe recipe = c.recipes().front();
    recipe.name = recipe.name.ends_with(" (rye)") ? recipe.name.substr(0, recipe.name.size() - 6) : recipe.name + " (rye)";
    c.addOrUpdateRecipe(recipe);
  });
}

void editSaleEvent(AppController& c, bool) {
  SaleEvent event = c.salesEvents()[c.salesEvents().size() / 2];
  event.name = event.name.ends_with(" (indoors)") ? event.name.substr(0, event.name.size() - 10) : event.name + " (indoors)";
  c.addOrUpdateSaleEvent(event);
}

void BM_EditSaleEvent(benchmark::State& state) { roundTrip(state, editSaleEvent); }

// The same edit made where the baker makes it, with the Sales tab shown: its cards and totals are
// redrawn over every event as part of the round trip.
void BM_EditSaleEventOnSalesTab(benchmark::State& state) {
  AppController& c = app(static_cast<int>(state.range(0))).controller();
  c.selectTabNamed(QStringLiteral("sales"));
  QCoreApplication::processEvents();
  roundTrip(state, editSaleEvent);
  c.selectTabNamed(QStringLiteral("home"));
  QCoreApplication::processEvents();
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_EditPantryItem)->Apply(sizes);
BENCHMARK(BM_EditPackagingItem)->Apply(sizes);
BENCHMARK(BM_EditRecipe)->Apply(sizes);
BENCHMARK(BM_EditSaleEvent)->Apply(sizes);
BENCHMARK(BM_EditSaleEventOnSalesTab)->Apply(sizes);

// The resident size of the real app binary once its first load is done: started on a folder
// under the offscreen platform, read from /proc when it has logged "All data loaded" and had a
// moment to lay out the home screen, then stopped.
struct AppMemory {
  double residentMb = 0;
  double startToLoadedMs = 0;
};

std::optional<AppMemory> measureApp(const QString& dataDir) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::MergedChannels);
  QElapsedTimer timer;
  timer.start();
  process.start(QStringLiteral(CRUMBWISE_APP_BINARY), {QStringLiteral("--data-dir"), dataDir});
  if (!process.waitForStarted(10000)) return std::nullopt;
  QByteArray output;
  std::optional<AppMemory> result;
  while (timer.elapsed() < 60000 && process.state() == QProcess::Running) {
    process.waitForReadyRead(100);
    output += process.readAll();
    if (!result && output.contains("All data loaded")) {
      result = AppMemory{0, static_cast<double>(timer.nsecsElapsed()) / 1e6};
      QThread::msleep(1500);
      QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
      if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
          if (line.startsWith("VmRSS:")) {
            result->residentMb = line.mid(6).trimmed().split(' ').front().toDouble() * 1024.0 / 1e6;
          }
        }
      }
      break;
    }
  }
  process.terminate();
  if (!process.waitForFinished(10000)) process.kill();
  process.waitForFinished(2000);
  if (!result || result->residentMb <= 0) {
    std::fprintf(stderr, "the app did not report a load on %s:\n%s\n", qPrintable(dataDir), output.constData());
    return std::nullopt;
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qtApp(argc, argv);
  crumbwise::diag::setSink([](std::string_view) {});
  crumbwise::bench::MedianTable reporter(crumbwise::bench::MedianTable::Time::Wall);
  if (!crumbwise::bench::runBenchmarks(argc, argv, reporter, 5, false)) return 1;

  // Memory of the real app, one process per folder; the empty folder gives the Qt baseline.
  QTemporaryDir dir;
  std::map<int, std::size_t> stored;
  std::map<int, std::optional<AppMemory>> memory;
  for (int n : {0, 1000, 5000, 10000}) {
    const QString data = dir.filePath(QStringLiteral("data-%1").arg(n));
    stored[n] = n == 0 ? 0 : generateFolder(data.toStdString(), n);
    memory[n] = measureApp(data);
  }
  const double baseline = memory[0] ? memory[0]->residentMb : 0.0 / 0.0;

  const char* const edits[] = {"BM_EditPantryItem", "BM_EditPackagingItem", "BM_EditRecipe", "BM_EditSaleEvent"};
  std::printf("\nEdit round trip as the app runs it, median wall time in ms (target 1: every edit at most 20 ms at\n");
  std::printf("5,000 events, and at 10,000 events at most 1.5 x its figure at 1,000); first load = the home\n");
  std::printf("screen's first load of all four lists with its seeding and back-fill checks\n");
  std::printf("%8s | %8s %9s %7s %10s | %10s\n", "events", "pantry", "packaging", "recipe", "sale event", "first load");
  for (int n : kSizes) {
    std::printf("%8d | %8.1f %9.1f %7.1f %10.1f | %10.1f\n", n, reporter.value(edits[0], n),
                reporter.value(edits[1], n), reporter.value(edits[2], n), reporter.value(edits[3], n),
                reporter.counter("BM_EditPantryItem", "first_load_ms", n));
  }
  std::printf("(with the Home tab shown, as the other tabs wait until they are shown to redraw)\n");
  std::printf("%8s | %8.2f %9.2f %7.2f %10.2f |  (10,000 / 1,000)\n", "ratio", reporter.value(edits[0], 10000) / reporter.value(edits[0], 1000),
              reporter.value(edits[1], 10000) / reporter.value(edits[1], 1000),
              reporter.value(edits[2], 10000) / reporter.value(edits[2], 1000),
              reporter.value(edits[3], 10000) / reporter.value(edits[3], 1000));
  std::printf("\nA sale-event edit with the Sales tab shown (its cards and totals redrawn), median wall ms\n");
  for (int n : kSizes) std::printf("%8d | %10.1f\n", n, reporter.value("BM_EditSaleEventOnSalesTab", n));
  std::printf("\nLongest time the window could not paint during one edit, ms (the worst edit of a repetition,\n");
  std::printf("median over repetitions; storage should hold the user-interface thread at most 100 ms)\n");
  std::printf("%8s | %8s %9s %7s %10s\n", "events", "pantry", "packaging", "recipe", "sale event");
  for (int n : kSizes) {
    std::printf("%8d | %8.1f %9.1f %7.1f %10.1f\n", n, reporter.counter("BM_EditPantryItem", "ui_stall_ms", n),
                reporter.counter("BM_EditPackagingItem", "ui_stall_ms", n),
                reporter.counter("BM_EditRecipe", "ui_stall_ms", n),
                reporter.counter("BM_EditSaleEvent", "ui_stall_ms", n));
  }
  std::printf("\nResident size of the app after its first load (target 5: at most 1.5 x stored text over the\n");
  std::printf("baseline, the same binary on an empty folder)\n");
  std::printf("%8s | %10s %10s %10s %10s %6s | %12s\n", "events", "stored MB", "RSS MB", "baseline", "over base",
              "ratio", "start->load");
  for (int n : {0, 1000, 5000, 10000}) {
    if (!memory[n]) {
      std::printf("%8d | %10.1f %10s\n", n, static_cast<double>(stored[n]) / 1e6, "not measured");
      continue;
    }
    const double text = static_cast<double>(stored[n]) / 1e6;
    const double over = memory[n]->residentMb - baseline;
    std::printf("%8d | %10.1f %10.1f %10.1f %10.1f %6s | %9.0f ms\n", n, text, memory[n]->residentMb, baseline, over,
                n == 0 ? "-" : QByteArray::number(over / text, 'f', 2).constData(), memory[n]->startToLoadedMs);
  }
  std::fflush(stdout);
  return 0;
}
