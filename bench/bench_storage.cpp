// Loading and saving the stored lists through the storage services, against floors measured in the
// same run: reading the stored texts from SQLite and parsing them with simdjson (load), and writing
// the same bytes in one SQLite transaction (save). Ends with a table of medians and ratios per size.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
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
#include "storage/cost_catalog_service.h"
#include "storage/data_folder.h"
#include "storage/packaging_service.h"
#include "storage/recipe_service.h"
#include "storage/sales_data_service.h"
#include "util/diagnostics.h"

namespace {

using namespace crumbwise;

const int kSizes[] = {1000, 5000, 10000};

// A second, plain connection to the folder's store: the floors use SQLite directly.
class RawConnection {
 public:
  explicit RawConnection(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail("open");
    sqlite3_busy_timeout(db_, 5000);
    prepare("SELECT rowid FROM preferences WHERE key = ?1", &select_);
    prepare("INSERT INTO preferences(key, kind, value) VALUES (?1, 'string', ?2) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            &upsert_);
  }
  ~RawConnection() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // Reads the value straight into a new buffer with room for simdjson's padding (the quickest way to
  // a parsable text: a plain SELECT would first copy it into SQLite's own buffer).
  std::string read(const char* key) {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(select_) != SQLITE_ROW) fail("read");
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db_, "main", "preferences", "value", sqlite3_column_int64(select_, 0), 0, &blob) !=
        SQLITE_OK) {
      fail("open blob");
    }
    const int size = sqlite3_blob_bytes(blob);
    std::string text;
    text.reserve(static_cast<std::size_t>(size) + simdjson::SIMDJSON_PADDING);
    text.resize(static_cast<std::size_t>(size));
    const int rc = sqlite3_blob_read(blob, text.data(), size, 0);
    sqlite3_blob_close(blob);
    sqlite3_reset(select_);
    if (rc != SQLITE_OK) fail("read blob");
    return text;
  }

  void writeInOneTransaction(const char* key, const std::string& text) {
    exec("BEGIN IMMEDIATE");
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    if (sqlite3_step(upsert_) != SQLITE_DONE) fail("write");
    sqlite3_reset(upsert_);
    exec("COMMIT");
  }

 private:
  void prepare(const char* sql, sqlite3_stmt** stmt) {
    if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) != SQLITE_OK) fail("prepare");
  }
  void exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
  }
  [[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

// A data folder as `crumbwise-cli generate --events N` makes it, filled once per size, and a second
// store that only the save floor writes (a write by another connection would make the service's
// next save read back what it replaces, which the app, the only writer, never sees).
struct Fixture {
  std::filesystem::path root;
  std::unique_ptr<DataFolder> folder;
  std::unique_ptr<RawConnection> reader;  // of the folder's store, for the load floor
  std::unique_ptr<RawConnection> writer;  // of the second store, for the save floor
  // Each save stores a list that differs from the one stored (as after an edit, and SQLite skips
  // rewriting a value with the same bytes): the events and the same events with one renamed.
  std::vector<SaleEvent> events[2];
  std::string eventText[2];
  int storedInFolder = 1;  // which of the two each store holds
  int storedInSecond = 1;
  std::size_t storedBytes = 0;  // all four lists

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
    for (const char* key : {kRecipesKey, kCostCatalogItemsKey, kSaleEventsKey}) {
      storedBytes += folder->preferences().getString(key)->size();
    }
    storedBytes += std::filesystem::file_size(folder->packagingFilePath());
    eventText[0] = *folder->preferences().getString(kSaleEventsKey);
    SalesDataService(*folder).saveSalesEvents(events[1]);
    eventText[1] = *folder->preferences().getString(kSaleEventsKey);
    // Loaded once, as the app does before any save.
    if (SalesDataService(*folder).loadSalesEvents().size() != events[0].size()) {
      throw std::runtime_error("the stored events do not read back");
    }
    reader = std::make_unique<RawConnection>(folder->preferencesPath());
    {
      DataFolder second(root / "second");
      second.preferences().setString(kSaleEventsKey, eventText[1]);
      writer = std::make_unique<RawConnection>(second.preferencesPath());
    }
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

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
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
  auto parse = [&](const std::string& text) {
    simdjson::dom::element root;
    ok = ok && parser.parse(text).get(root) == simdjson::SUCCESS;
    benchmark::DoNotOptimize(root);
  };
  for (auto _ : state) {
    for (const char* key : {kRecipesKey, kCostCatalogItemsKey, kSaleEventsKey}) parse(f.reader->read(key));
    parse(readFile(f.folder->packagingFilePath()));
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
  state.counters["text_MB"] = static_cast<double>(f.eventText[0].size()) / 1e6;
}

void BM_SaveFloor(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    f.storedInSecond = 1 - f.storedInSecond;
    f.writer->writeInOneTransaction(kSaleEventsKey, f.eventText[f.storedInSecond]);
  }
  state.counters["text_MB"] = static_cast<double>(f.eventText[0].size()) / 1e6;
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : kSizes) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_LoadAllLists)->Apply(sizes);
BENCHMARK(BM_LoadFloor)->Apply(sizes);
BENCHMARK(BM_SaveSaleEvents)->Apply(sizes);
BENCHMARK(BM_SaveFloor)->Apply(sizes);

// The closing table: medians per size and their ratios to the floors.
void printTable(const crumbwise::bench::MedianTable& t) {
  std::FILE* out = stdout;
  std::fflush(out);
  std::fprintf(out, "\nStored lists, median CPU time in ms; ratio = measured / floor (target: at most 2.0)\n");
  std::fprintf(out, "load: the four service loads; floor: SQLite reads of the same texts, simdjson parses\n");
  std::fprintf(out, "(each read into a new buffer; simdjson's parser kept between loads; loaded lists freed untimed)\n");
  std::fprintf(out, "save: the sale events through the service; floor: the same bytes in one SQLite transaction\n");
  std::fprintf(out, "%8s | %9s %9s %6s | %9s %9s %6s | %10s %10s\n", "events", "load", "floor", "ratio", "save",
               "floor", "ratio", "stored MB", "events MB");
  for (int n : kSizes) {
    const double load = t.value("BM_LoadAllLists", n), loadFloor = t.value("BM_LoadFloor", n);
    const double save = t.value("BM_SaveSaleEvents", n), saveFloor = t.value("BM_SaveFloor", n);
    std::fprintf(out, "%8d | %9.1f %9.1f %6.2f | %9.1f %9.1f %6.2f | %10.1f %10.1f\n", n, load, loadFloor,
                 load / loadFloor, save, saveFloor, save / saveFloor, t.counter("BM_LoadAllLists", "text_MB", n),
                 t.counter("BM_SaveSaleEvents", "text_MB", n));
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
  printTable(table);
  return 0;
}
