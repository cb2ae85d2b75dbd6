// Loading and saving the sale-event list through SalesDataService, against the floors beneath it:
// reading the stored text from SQLite and parsing that text with nlohmann-json and simdjson.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "generate/synthetic_data.h"
#include "storage/data_folder.h"
#include "storage/sales_data_service.h"
#include "util/diagnostics.h"
#include "util/json.h"

#ifdef CRUMBWISE_BENCH_SIMDJSON
#include <simdjson.h>
#endif

namespace {

using namespace crumbwise;

// One data folder per event count, filled once and removed at exit.
struct Fixture {
  std::filesystem::path root;
  std::unique_ptr<DataFolder> folder;
  std::vector<SaleEvent> events;
  std::string storedText;

  explicit Fixture(int eventCount) {
    std::string pattern = (std::filesystem::temp_directory_path() / "crumbwise-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root = pattern;
    folder = std::make_unique<DataFolder>(root);
    events = generateSyntheticData(eventCount, 1).events;
    SalesDataService service(*folder);
    service.saveSalesEvents(events);
    storedText = *folder->preferences().getString(kSaleEventsKey);
    // Loaded once, as the app does before any save.
    if (service.loadSalesEvents().size() != events.size()) throw std::runtime_error("stored events do not read");
  }
  ~Fixture() {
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

void report(benchmark::State& state, const Fixture& f) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(f.storedText.size()));
  state.counters["text_MB"] = static_cast<double>(f.storedText.size()) / 1e6;
}

void BM_LoadSaleEvents(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  SalesDataService service(*f.folder);
  for (auto _ : state) {
    auto events = service.loadSalesEvents();
    benchmark::DoNotOptimize(events.data());
  }
  report(state, f);
}

void BM_SaveSaleEvents(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  SalesDataService service(*f.folder);
  for (auto _ : state) service.saveSalesEvents(f.events);
  report(state, f);
}

void BM_ReadStoredText(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto text = f.folder->preferences().getString(kSaleEventsKey);
    benchmark::DoNotOptimize(text->data());
  }
  report(state, f);
}

void BM_ParseNlohmann(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto parsed = nlohmann::json::parse(f.storedText);
    benchmark::DoNotOptimize(parsed.size());
  }
  report(state, f);
}

// The app's own parse: ordered objects and the nesting-depth guard.
void BM_ParseJsonGuarded(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto parsed = parseJson(f.storedText);
    benchmark::DoNotOptimize(parsed.size());
  }
  report(state, f);
}

#ifdef CRUMBWISE_BENCH_SIMDJSON
void BM_ParseSimdjson(benchmark::State& state) {
  Fixture& f = fixture(static_cast<int>(state.range(0)));
  const simdjson::padded_string padded(f.storedText);
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element doc;
    if (parser.parse(padded).get(doc) != simdjson::SUCCESS) {
      state.SkipWithError("simdjson could not parse the stored text");
      break;
    }
    benchmark::DoNotOptimize(doc);
  }
  report(state, f);
}
BENCHMARK(BM_ParseSimdjson)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
#endif

BENCHMARK(BM_LoadSaleEvents)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSaleEvents)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStoredText)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseNlohmann)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseJsonGuarded)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
