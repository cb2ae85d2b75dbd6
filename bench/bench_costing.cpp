// Costing engine throughput over generated data sets of 1,000 and 10,000 sale events.
#include <benchmark/benchmark.h>

#include <map>
#include <string_view>
#include <vector>

#include "costing/event_snapshot.h"
#include "costing/profit_rollup.h"
#include "generate/synthetic_data.h"
#include "util/date_time.h"
#include "util/diagnostics.h"

namespace {

using namespace crumbwise;

// Builds the data set for a size on first request and keeps it for the rest of the process, so
// benchmarks of one size share the same events. Callers fetch it before their timed loop, which
// keeps generation out of the figures. The returned reference stays valid when other sizes are
// added, since std::map does not move its elements.
const SyntheticData& dataFor(int events) {
  static std::map<int, SyntheticData> cache;
  auto it = cache.find(events);
  if (it == cache.end()) it = cache.emplace(events, generateSyntheticData(events, 42)).first;
  return it->second;
}

// Unpriceable lines write warnings; the benchmark measures the costing, not the console.
void silenceDiagnostics() {
  diag::setSink([](std::string_view) {});
}

// Works on a copy because the cached data set is shared with the other benchmarks, which need its
// snapshots intact.
std::vector<SaleEvent> withoutSnapshots(const std::vector<SaleEvent>& events) {
  std::vector<SaleEvent> stripped = events;
  for (SaleEvent& event : stripped) {
    for (SaleProduct& line : event.productsPrepared) {
      line.ingredientCostPerPackage.reset();
      line.packagingCostPerPackage.reset();
      line.cogsPerPackage.reset();
      line.cogsForPrepared.reset();
    }
  }
  return stripped;
}

// The events come apart from the data set so that a stripped list can be costed against the same
// pantry, recipes and packaging. DoNotOptimize keeps the compiler from dropping the unused
// results.
void finalizeAll(benchmark::State& state, const SyntheticData& data, const std::vector<SaleEvent>& events) {
  for (auto _ : state) {
    for (const SaleEvent& event : events) {
      SaleEvent out = finalizeEventSnapshot(event, data.packaging, data.pantry, data.recipes);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(events.size()));
}

// Stored events already carry their snapshot: only the revenue stamps are redone.
void BM_FinalizeEventSnapshot_Stamped(benchmark::State& state) {
  silenceDiagnostics();
  const SyntheticData& data = dataFor(static_cast<int>(state.range(0)));
  finalizeAll(state, data, data.events);
}

// Every line is costed from the pantry through the unit converter.
void BM_FinalizeEventSnapshot_Uncosted(benchmark::State& state) {
  silenceDiagnostics();
  const SyntheticData& data = dataFor(static_cast<int>(state.range(0)));
  // The stripped copy is made once, before the timed loop, and lives until finalizeAll returns.
  finalizeAll(state, data, withoutSnapshots(data.events));
}

void BM_ComputeStampedEventFinancials_AllEvents(benchmark::State& state) {
  const SyntheticData& data = dataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Starts from zero in each iteration; passing the sum to DoNotOptimize keeps every call in it
    // alive.
    double profit = 0.0;
    for (const SaleEvent& event : data.events) {
      profit += computeStampedEventFinancials(event, data.packaging, data.recipes).profit;
    }
    benchmark::DoNotOptimize(profit);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.events.size()));
}

// The twelve months up to the latest event; every event is walked, those of the year are summed.
void BM_RollupProducts_Year(benchmark::State& state) {
  const SyntheticData& data = dataFor(static_cast<int>(state.range(0)));
  // Needs at least one event, as front() on an empty list is undefined.
  DateTime latest = data.events.front().eventDate;
  for (const SaleEvent& event : data.events) {
    if (event.eventDate.isAfter(latest)) latest = event.eventDate;
  }
  // The extra microsecond keeps the latest event inside even if the range excludes its end.
  const ProfitRange year{latest.addCalendarDays(-365), latest.addMicros(1)};
  std::int64_t inYear = 0;
  for (const SaleEvent& event : data.events) inYear += year.contains(event.eventDate) ? 1 : 0;

  for (auto _ : state) {
    auto rows = rollupProducts(std::nullopt, data.events, data.packaging, year, data.recipes);
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.events.size()));
  state.counters["eventsInYear"] = static_cast<double>(inYear);
  // The library multiplies this count by the iterations and divides by the time: 300 events over
  // 100 iterations in 2 s give 15,000 per second.
  state.counters["yearEventsPerSecond"] =
      benchmark::Counter(static_cast<double>(inYear), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_FinalizeEventSnapshot_Stamped)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalizeEventSnapshot_Uncosted)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeStampedEventFinancials_AllEvents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RollupProducts_Year)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
