// Profit tab processing over generated data sets of 1,000, 5,000 and 10,000 sale events: the
// period and product totals (run on every settings change, and from the lists when they change)
// and the anchor period's breakdown table.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "analytics/product_breakdown.h"
#include "analytics/profit_chart.h"
#include "analytics/profit_inputs.h"
#include "analytics/profit_processing.h"
#include "analytics/profit_settings.h"
#include "generate/synthetic_data.h"
#include "storage/stored_list.h"
#include "util/date_time.h"
#include "util/json.h"

namespace {

using namespace crumbwise;

// The lists as the app holds them: read back from their stored JSON, in stored order. (Straight
// from the generator, the events' texts lie scattered over the heap in generation order.)
SyntheticData asLoaded(SyntheticData data) {
  Json stored = Json::array();
  for (const SaleEvent& event : data.events) stored.push_back(event.toJson());
  data.events = decodeRecordArray<SaleEvent>(dumpJson(stored));
  return data;
}

const SyntheticData& dataFor(int events) {
  static std::map<int, SyntheticData> cache;
  auto it = cache.find(events);
  if (it == cache.end()) it = cache.emplace(events, asLoaded(generateSyntheticData(events, 42))).first;
  return it->second;
}

DateTime latestEvent(const SyntheticData& data) {
  DateTime latest = data.events.front().eventDate;
  for (const SaleEvent& event : data.events) {
    if (event.eventDate.isAfter(latest)) latest = event.eventDate;
  }
  return latest;
}

ProfitSettings settingsFor(const char* timeframe, const char* mode, const SyntheticData& data) {
  ProfitSettings s = ProfitSettings::defaults(latestEvent(data));
  s.timeframe = timeframe;
  s.mode = mode;
  return s;
}

std::int64_t lineCount(const SyntheticData& data) {
  std::int64_t lines = 0;
  for (const SaleEvent& event : data.events) lines += static_cast<std::int64_t>(event.productsPrepared.size());
  return lines;
}

// A settings change: the screen keeps the ProfitInputs of its lists and only processes again.
void processInputs(benchmark::State& state, const char* timeframe, const char* mode) {
  const SyntheticData& data = dataFor(static_cast<int>(state.range(0)));
  const ProfitInputs inputs(data.events, data.recipes, data.packaging);
  const ProfitSettings settings = settingsFor(timeframe, mode, data);
  std::size_t periods = 0;
  for (auto _ : state) {
    ProfitResults results = ProfitAnalytics::_processData(inputs, settings);
    periods = results.periodTotals.size();
    benchmark::DoNotOptimize(results);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.events.size()));
  state.counters["periods"] = static_cast<double>(periods);
  state.counters["lines"] = static_cast<double>(lineCount(data));
}

// Weekly makes the most periods.
void BM_ProcessData_WeeklyNet(benchmark::State& state) { processInputs(state, "Weekly", "Net"); }
void BM_ProcessData_MonthlyGross(benchmark::State& state) { processInputs(state, "Monthly", "Gross"); }
void BM_ProcessData_YearlyPopUp(benchmark::State& state) {
  const SyntheticData& data = dataFor(static_cast<int>(state.range(0)));
  const ProfitInputs inputs(data.events, data.recipes, data.packaging);
  ProfitSettings settings = settingsFor("Yearly", "Gross", data);
  settings.channel = "Pop Up";
  for (auto _ : state) {
    ProfitResults results = ProfitAnalytics::_processData(inputs, settings);
    benchmark::DoNotOptimize(results);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.events.size()));
}

// New lists: the settings-free part of every line and event, worked out once.
void BM_ProfitInputs_Build(benchmark::State& state) {
  const SyntheticData& data = dataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ProfitInputs inputs(data.events, data.recipes, data.packaging);
    benchmark::DoNotOptimize(inputs);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.events.size()));
  state.counters["lines"] = static_cast<double>(lineCount(data));
}

// Both together, straight from the lists (the command line's path).
void BM_ProcessData_FromLists_Weekly(benchmark::State& state) {
  const SyntheticData& data = dataFor(static_cast<int>(state.range(0)));
  const ProfitSettings settings = settingsFor("Weekly", "Gross", data);
  for (auto _ : state) {
    ProfitResults results = ProfitAnalytics::_processData(data.events, data.recipes, data.packaging, settings);
    benchmark::DoNotOptimize(results);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.events.size()));
}

// What a settings change costs the screen: processing, then the chart's data.
void BM_ProcessDataAndChart_Weekly(benchmark::State& state) {
  const SyntheticData& data = dataFor(static_cast<int>(state.range(0)));
  const ProfitInputs inputs(data.events, data.recipes, data.packaging);
  const ProfitSettings settings = settingsFor("Weekly", "Gross", data);
  for (auto _ : state) {
    ProfitResults results = ProfitAnalytics::_processData(inputs, settings);
    ProfitChart chart = ProfitChart::build(results, settings);
    benchmark::DoNotOptimize(chart);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.events.size()));
}

// The breakdown table of the year up to the latest event; every event is walked.
void BM_ProductBreakdown_Year(benchmark::State& state) {
  const SyntheticData& data = dataFor(static_cast<int>(state.range(0)));
  const DateTime anchor = latestEvent(data);
  std::size_t rows = 0;
  for (auto _ : state) {
    ProductBreakdown table = ProductBreakdown::build(data.events, data.recipes, data.packaging, ProfitView::yearly,
                                                     anchor, true, std::nullopt);
    rows = table.rows.size();
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.events.size()));
  state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_ProcessData_WeeklyNet)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessData_MonthlyGross)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessData_YearlyPopUp)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessDataAndChart_Weekly)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfitInputs_Build)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessData_FromLists_Weekly)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductBreakdown_Year)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
