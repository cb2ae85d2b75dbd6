// The stored lists, against floors measured in the same run:
// - load: the four service loads; floor: reading the same rows with SQLite (each into a buffer kept
//   from row to row) and parsing each with simdjson, plus the packaging file (target: at most 2x);
// - save: the whole sale-event list through the service; floor: the same rows in one transaction;
// - upgrade: opening a folder that keeps its lists in the older layout (texts among the
//   preferences), which copies the store and moves them into rows (target: at most 2x its load);
// - fresh processes: `crumbwise-cli profit --timeframe Yearly --json` against a Python script that
//   json.loads the folder's `crumbwise-cli export` file (target: at most 0.35x its CPU).
// Ends with a table of medians and ratios per size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <simdjson.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "generate/synthetic_data.h"
#include "median_table.h"
#include "records/record_json_writer.h"
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/record_list.h"
#include "storage/sales_data_service.h"
#include "storage/sqlite_preference_store.h"
#include "util/diagnostics.h"

namespace {

using namespace crumbwise;

const int kSizes[] = {1000, 5000, 10000};
const char* const kTables[] = {"recipes", "cost_catalog_items", "sale_events"};

// A plain connection to a store: the floors use SQLite directly.
class RawConnection {
 public:
  explicit RawConnection(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      fail("open");
    }
    sqlite3_busy_timeout(db_, 5000);
  }
  ~RawConnection() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // Every row's text of `table` in order, each copied into one buffer kept from row to row with room
  // for simdjson's padding, and handed to `each`.
  template <class Each>
  void readRows(const char* table, Each&& each) {
    sqlite3_stmt* stmt = statement(std::string("SELECT json FROM ") + table + " ORDER BY position");
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0));
      if (size + simdjson::SIMDJSON_PADDING > capacity_) {
        capacity_ = std::max(size + simdjson::SIMDJSON_PADDING, capacity_ * 2);
        buffer_.reset(new char[capacity_]);
      }
      std::memcpy(buffer_.get(), text, size);
      each(buffer_.get(), size, capacity_);
    }
    sqlite3_reset(stmt);
  }

  void replaceRows(const char* table, const std::vector<std::pair<std::string, std::string>>& rows) {
    exec("BEGIN IMMEDIATE");
    exec(std::string("DELETE FROM ") + table);
    sqlite3_stmt* insert = statement(std::string("INSERT INTO ") + table + "(id, json) VALUES (?1, ?2)");
    for (const auto& [id, json] : rows) {
      sqlite3_bind_text(insert, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert, 2, json.data(), static_cast<int>(json.size()), SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) fail("insert");
      sqlite3_reset(insert);
    }
    exec("COMMIT");
  }

  void exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql.c_str());
  }
  sqlite3* get() { return db_; }

 private:
  sqlite3_stmt* statement(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) fail("prepare");
    statements_[sql] = stmt;
    return stmt;
  }
  [[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A data folder as `crumbwise-cli generate --events N` makes it, filled once per size; a second store
// that only the save floor writes; and the same lists in a store of the older layout, for the upgrade.
struct Fixture {
  std::filesystem::path root;
  std::unique_ptr<DataFolder> folder;
  std::unique_ptr<RawConnection> reader;  // of the folder's store, for the load floor
  std::unique_ptr<RawConnection> writer;  // of the second store, for the save floor
  // Each save stores a list that differs from the one stored (as after an edit): the events and the
  // same events with one renamed.
  std::vector<SaleEvent> events[2];
  std::vector<std::pair<std::string, std::string>> eventRows[2];
  int storedInFolder = 1;  // which of the two each store holds
  int storedInSecond = 1;
  std::size_t storedBytes = 0;  // all four lists
  std::size_t eventBytes = 0;
  std::filesystem::path oldLayoutStore;

  explicit Fixture(int eventCount) {
    std::string pattern = (std::filesystem::temp_directory_path() / "crumbwise-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root = pattern;
    folder = std::make_unique<DataFolder>(root / "data");
    SyntheticData data = generateSyntheticData(eventCount, 1);
    RecipeService(*folder).saveRecipes(data.recipes);
    CostCatalogService(*folder).savecostCatalogItems(data.pantry);
    SalesDataService(*folder).saveSalesEvents(data.events);
    PackagingService(*folder).savePackagingItems(data.packaging);
    events[0] = std::move(data.events);
    events[1] = events[0];
    events[1].front().name += " (moved indoors)";
    for (int which = 0; which < 2; ++which) {
      std::string json;
      for (const SaleEvent& e : events[which]) {
        writeRecordJson(e, json);
        eventRows[which].emplace_back(e.id, json);
      }
    }
    std::map<std::string, std::string> texts;
    for (const char* key : kRecordListKeys) {
      texts[key] = readStoredListValue(folder->preferences(), key)->text;
      storedBytes += texts[key].size();
    }
    eventBytes = texts["saleEvents"].size();
    storedBytes += std::filesystem::file_size(folder->packagingFilePath());
    SalesDataService(*folder).saveSalesEvents(events[1]);
    // Loaded once, as the app does before any save.
    if (SalesDataService(*folder).loadSalesEvents().size() != events[0].size()) {
      throw std::runtime_error("the stored events do not read back");
    }
    reader = std::make_unique<RawConnection>(folder->preferencesPath());
    {
      DataFolder second(root / "second");
      SalesDataService(second).saveSalesEvents(events[1]);
      writer = std::make_unique<RawConnection>(second.preferencesPath());
    }
    // The older layout: the preferences table alone, each list one text; closed, so one file holds it.
    oldLayoutStore = root / "old-layout.sqlite3";
    RawConnection old(oldLayoutStore);
    old.exec("PRAGMA journal_mode=WAL");
    old.exec(SqlitePreferenceStore::createTableSql());
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(old.get(), "INSERT INTO preferences(key, kind, value) VALUES (?1, 'string', ?2)", -1, &put,
                       nullptr);
    for (const auto& [key, text] : texts) {
      sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(put, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      if (sqlite3_step(put) != SQLITE_DONE) throw std::runtime_error("cannot write the older layout");
      sqlite3_reset(put);
    }
    sqlite3_finalize(put);
  }
  ~Fixture() {
    reader.reset();
    writer.reset();
    folder.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

Fixture& fixture(int eventCount) {
  static std::map<int, std::unique_ptr<Fixture>> fixtures;
  auto& slot = fixtures[eventCount];
  if (!slot) slot = std::make_unique<Fixture>(eventCount);
  return *slot;
}

struct Lists {
  std::vector<Recipe> recipes;
  std::vector<CostCatalogItem> pantry;
  std::vector<SaleEvent> events;
  std::vector<PackagingItem> packaging;
};

// The four loads the app makes; freeing the lists afterwards is not part of loading them.
void BM_LoadAllLists(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  std::size_t events = 0;
  for (auto _ : state) {
    auto lists = std::make_unique<Lists>(Lists{RecipeService(*f.folder).loadRecipes(),
                                               CostCatalogService(*f.folder).loadcostCatalogItems(),
                                               SalesDataService(*f.folder).loadSalesEvents(),
                                               PackagingService(*f.folder).loadPackagingItems()});
    events = lists->events.size();
    state.PauseTiming();
    lists.reset();
    state.ResumeTiming();
  }
  if (events != f.events[0].size()) state.SkipWithError("the lists did not load");
  state.counters["text_MB"] = static_cast<double>(f.storedBytes) / 1e6;
}

// The parser is kept from one load to the next, so its buffers are not part of the floor.
void BM_LoadFloor(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  simdjson::dom::parser parser;
  bool ok = true;
  auto parse = [&](const char* text, std::size_t size, std::size_t capacity) {
    simdjson::dom::element root;
    ok = ok && parser.parse(text, size, false).get(root) == simdjson::SUCCESS;
    (void)capacity;
    benchmark::DoNotOptimize(root);
  };
  for (auto _ : state) {
    for (const char* table : kTables) f.reader->readRows(table, parse);
    const std::string packaging = readFile(f.folder->packagingFilePath());
    parse(packaging.data(), packaging.size(), packaging.size());
  }
  if (!ok) state.SkipWithError("simdjson could not parse the stored text");
  state.counters["text_MB"] = static_cast<double>(f.storedBytes) / 1e6;
}

void BM_SaveSaleEvents(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  SalesDataService service(*f.folder);
  for (auto _ : state) {
    f.storedInFolder = 1 - f.storedInFolder;
    service.saveSalesEvents(f.events[f.storedInFolder]);
  }
  state.counters["text_MB"] = static_cast<double>(f.eventBytes) / 1e6;
}

void BM_SaveFloor(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    f.storedInSecond = 1 - f.storedInSecond;
    f.writer->replaceRows("sale_events", f.eventRows[f.storedInSecond]);
  }
  state.counters["text_MB"] = static_cast<double>(f.eventBytes) / 1e6;
}

void syncFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) throw std::runtime_error("cannot sync " + file.string());
  ::close(fd);
}

// Opening a folder of the older layout for writing: every list read and moved into rows, the store as
// it was kept in backups/. Laying the folder out again is not part of it.
void BM_UpgradeOldLayout(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  const std::filesystem::path data = f.root / "upgrade";
  std::size_t events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(f.oldLayoutStore, data / "preferences.sqlite3");
    std::filesystem::copy_file(f.folder->packagingFilePath(), data / "packaging_items.json");
    // A store as it is found: on the disk long since, not still in the cache waiting to be written.
    syncFile(data / "preferences.sqlite3");
    state.ResumeTiming();
    auto upgraded = std::make_unique<DataFolder>(data);
    upgraded->preferences();
    state.PauseTiming();
    events = SalesDataService(*upgraded).readStored().records.size();
    upgraded.reset();
    state.ResumeTiming();
  }
  if (events != f.events[0].size()) state.SkipWithError("the upgraded folder does not hold the events");
  state.counters["text_MB"] = static_cast<double>(f.storedBytes) / 1e6;
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_LoadAllLists)->Apply(sizes);
BENCHMARK(BM_LoadFloor)->Apply(sizes);
BENCHMARK(BM_SaveSaleEvents)->Apply(sizes);
BENCHMARK(BM_SaveFloor)->Apply(sizes);
BENCHMARK(BM_UpgradeOldLayout)->Apply(sizes);

// The CPU time (user and system) of one run of a program in a fresh process, its output dropped;
// NaN when it does not end well.
double processCpuMs(const std::vector<std::string>& argv) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return 0.0 / 0.0;
  }
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double medianCpuMs(const std::vector<std::string>& argv, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(processCpuMs(argv));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct ProcessFigures {
  double cli = 0;
  double python = 0;
};

// Fresh processes on each size's folder: the command line's yearly profit, and the floor of a short
// Python script reading the same data from the folder's export.
std::map<int, ProcessFigures> measureProcesses() {
  std::map<int, ProcessFigures> figures;
  for (int n : kSizes) {
    Fixture& f = fixture(n);
    const std::string dataDir = (f.root / "data").string();
    const std::string exportFile = (f.root / "export.json").string();
    const double exported = processCpuMs({CRUMBWISE_CLI_BINARY, "--data-dir", dataDir, "export", exportFile});
    if (exported != exported) {
      figures[n] = {exported, exported};  // NaN: the export failed, and the table says so
      continue;
    }
    figures[n].cli = medianCpuMs({CRUMBWISE_CLI_BINARY, "--data-dir", dataDir, "profit", "--timeframe", "Yearly", "--json"}, 7);
    figures[n].python =
        medianCpuMs({"python3", "-c", "import json, sys\nwith open(sys.argv[1]) as f: json.load(f)", exportFile}, 7);
  }
  return figures;
}

// The closing table: medians per size and their ratios to the floors.
void printTable(const crumbwise::bench::MedianTable& t, const std::map<int, ProcessFigures>& processes) {
  std::FILE* out = stdout;
  std::fflush(out);
  std::fprintf(out, "\nStored lists, median CPU time in ms; ratio = measured / floor\n");
  std::fprintf(out, "load (target 2: ratio at most 2.0): the four service loads; floor: SQLite reads of the same\n");
  std::fprintf(out, "rows, each parsed with simdjson (one parser and one buffer kept), and the packaging file\n");
  std::fprintf(out, "save: the whole sale-event list through the service; floor: the same rows in one transaction\n");
  std::fprintf(out, "%8s | %9s %9s %6s | %9s %9s %6s | %10s %10s\n", "events", "load", "floor", "ratio", "save",
               "floor", "ratio", "stored MB", "events MB");
  for (int n : kSizes) {
    const double load = t.value("BM_LoadAllLists", n), loadFloor = t.value("BM_LoadFloor", n);
    const double save = t.value("BM_SaveSaleEvents", n), saveFloor = t.value("BM_SaveFloor", n);
    std::fprintf(out, "%8d | %9.1f %9.1f %6.2f | %9.1f %9.1f %6.2f | %10.1f %10.1f\n", n, load, loadFloor,
                 load / loadFloor, save, saveFloor, save / saveFloor, t.counter("BM_LoadAllLists", "text_MB", n),
                 t.counter("BM_SaveSaleEvents", "text_MB", n));
  }
  std::fprintf(out, "\nUpgrade of a folder in the older layout on opening it (every list read, checked and written\n");
  std::fprintf(out, "as rows to a new file that takes the store's place, the old file kept in backups/), median\n");
  std::fprintf(out, "wall time in ms, against the wall time of loading the same lists once upgraded (target 4:\n");
  std::fprintf(out, "ratio at most 2.0 at 10,000 events)\n");
  std::fprintf(out, "%8s | %9s %9s %6s\n", "events", "upgrade", "load", "ratio");
  for (int n : kSizes) {
    const double upgrade = t.wall("BM_UpgradeOldLayout", n), load = t.wall("BM_LoadAllLists", n);
    std::fprintf(out, "%8d | %9.1f %9.1f %6.2f\n", n, upgrade, load, upgrade / load);
  }
  std::fprintf(out, "\nFresh processes, median CPU ms (user + system) of 7 runs: crumbwise-cli profit --timeframe\n");
  std::fprintf(out, "Yearly --json, against python3 json.load of the folder's export file (target 3: ratio at most\n");
  std::fprintf(out, "0.35 at 5,000 events)\n");
  std::fprintf(out, "%8s | %9s %9s %6s\n", "events", "cli", "python", "ratio");
  for (int n : kSizes) {
    const ProcessFigures& p = processes.at(n);
    std::fprintf(out, "%8d | %9.1f %9.1f %6.2f\n", n, p.cli, p.python, p.cli / p.python);
  }
  std::fflush(out);
}

}  // namespace

// The machine may be shared and busy: unless told otherwise, every benchmark is repeated with the
// repetitions of all of them interleaved at random, and the table uses the medians.
int main(int argc, char** argv) {
  crumbwise::diag::setSink([](std::string_view) {});
  crumbwise::bench::MedianTable table(crumbwise::bench::MedianTable::Time::Cpu);
  if (!crumbwise::bench::runBenchmarks(argc, argv, table, 7, true)) return 1;
  printTable(table, measureProcesses());
  return 0;
}
