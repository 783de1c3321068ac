#pragma once

// A benchmark main that prints, after the usual console output, the ratio of
// the times of pairs of runs ("new / old: 1.23x"), for benchmarks that set a
// new way beside the one it must keep up with.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Each pair: the run whose time is divided, and the run it is divided by.
using RatioPairs = std::vector<std::pair<std::string, std::string>>;

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(RatioPairs pairs) : pairs_(std::move(pairs)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  void PrintRatios() const {
    for (const auto& [divided, by] : pairs_) {
      auto d = times_.find(divided);
      auto b = times_.find(by);
      if (d == times_.end() || b == times_.end() || b->second <= 0) continue;
      std::printf("%s / %s: %.2fx\n", divided.c_str(), by.c_str(), d->second / b->second);
    }
  }

 private:
  RatioPairs pairs_;
  std::map<std::string, double> times_;
};

// Runs the benchmarks of the command line, then prints the ratios of `pairs`.
inline int RunWithRatios(int argc, char** argv, RatioPairs pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
