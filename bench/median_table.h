// What the storage and app benchmarks share: the console output as usual, and each benchmark's
// median time and counters per size kept for the table they print at the end; and the defaults of
// a run on a shared, busy machine (repeated, interleaved, medians only).
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace crumbwise::bench {

class MedianTable : public benchmark::ConsoleReporter {
 public:
  enum class Time { Cpu, Wall };
  explicit MedianTable(Time time) : ConsoleReporter(OO_Tabular), time_(time) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (run.error_occurred || !(median || single)) continue;
      const int size = std::atoi(run.run_name.args.c_str());
      const std::string& name = run.run_name.function_name;
      milliseconds_[name][size] = time_ == Time::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
      wall_[name][size] = run.GetAdjustedRealTime();
      for (const auto& [counter, value] : run.counters) counters_[name + "/" + counter][size] = value.value;
    }
  }

  // The median time of `name` at `size` in milliseconds; NaN when it did not run.
  double value(const std::string& name, int size) const { return lookup(milliseconds_, name, size); }
  // The median wall time, whichever time the table keeps.
  double wall(const std::string& name, int size) const { return lookup(wall_, name, size); }
  double counter(const std::string& name, const std::string& counter, int size) const {
    return lookup(counters_, name + "/" + counter, size);
  }

 private:
  static double lookup(const std::map<std::string, std::map<int, double>>& table, const std::string& name,
                       int size) {
    auto row = table.find(name);
    if (row == table.end()) return 0.0 / 0.0;
    auto cell = row->second.find(size);
    return cell == row->second.end() ? 0.0 / 0.0 : cell->second;
  }

  Time time_;
  std::map<std::string, std::map<int, double>> milliseconds_;
  std::map<std::string, std::map<int, double>> wall_;
  std::map<std::string, std::map<int, double>> counters_;
};

// Runs the registered benchmarks into `table`; unless told otherwise, each is repeated `repetitions`
// times (interleaved at random with the others when `interleave`) and only the aggregates are shown.
// False when the arguments are not understood.
inline bool runBenchmarks(int argc, char** argv, MedianTable& table, int repetitions, bool interleave) {
  std::vector<char*> args(argv, argv + argc);
  std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  auto given = [&](const char* flag) {
    return std::any_of(args.begin() + 1, args.end(), [&](const char* a) { return std::string(a).rfind(flag, 0) == 0; });
  };
  if (!given("--benchmark_repetitions")) args.push_back(repeat.data());
  if (interleave && !given("--benchmark_enable_random_interleaving")) args.push_back(interleaving.data());
  if (!given("--benchmark_report_aggregates_only")) args.push_back(aggregates.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
  benchmark::RunSpecifiedBenchmarks(&table);
  benchmark::Shutdown();
  return true;
}

}  // namespace crumbwise::bench
