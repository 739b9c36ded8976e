#pragma once
// The frame benchmarks' figures: each frame timed on its own, reported as the mean, the 95th percentile
// and the worst frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace wvbench {

using Clock = std::chrono::steady_clock;

inline double Micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// When a measured frame started, when its loop started (after the harness's work) and when it ended.
struct FrameTimes {
  Clock::time_point start, loopStart, end;
};

// One measured frame: the harness's refills, then the loop. Not inlined, so that callgrind can count
// the measured frames alone (--toggle-collect=*MeasuredFrame*).
template <class Battle, class Driver>
[[gnu::noinline]] FrameTimes MeasuredFrame(Battle& battle, Driver& driver) {
  FrameTimes t;
  t.start = Clock::now();
  battle.Refill();
  t.loopStart = Clock::now();
  driver.RunFrame();
  t.end = Clock::now();
  return t;
}

// The value that 95 % of `values` do not exceed (the nearest rank); `values` is not empty.
inline double Percentile95(const std::vector<double>& unsorted) {
  std::vector<double> values = unsorted;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(std::ceil(0.95 * static_cast<double>(values.size()))) - 1];
}

// Sets mean_ms, p95_ms and max_ms from frame times in microseconds; returns the mean (µs).
inline double ReportFrameTimes(benchmark::State& state, const std::vector<double>& micros) {
  if (micros.empty()) return 0.0;
  double sum = 0.0;
  for (const double f : micros) sum += f;
  const double mean = sum / static_cast<double>(micros.size());
  state.counters["mean_ms"] = mean / 1000.0;
  state.counters["p95_ms"] = Percentile95(micros) / 1000.0;
  state.counters["max_ms"] = *std::max_element(micros.begin(), micros.end()) / 1000.0;
  return mean;
}

}  // namespace wvbench
