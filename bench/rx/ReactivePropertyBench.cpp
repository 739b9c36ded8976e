/*
 * Times how long a reactive property and a reactive command take to reach subscribers that just
 * add up what they receive.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

namespace {

// One change of a reactive int seen by `range(0)` subscribers (target: at most 60 ns with 10).
void BM_ReactivePropertyChange(benchmark::State& state) {
  engine::ReactiveProperty<int> hp(0);
  // With one subscriber, adding 1, 2, 3 and so on would overflow an int at the 65,536th change.
  int64_t sum = 0;
  std::vector<engine::Subscription> subs;
  for (int64_t i = 0; i < state.range(0); ++i) subs.push_back(hp.Subscribe([&sum](int v) { sum += v; }));
  int value = 0;
  for (auto _ : state) {
    // Counting up makes each pass a real change, not a repeat of the value already held.
    hp.SetValue(++value);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ReactivePropertyChange)->Arg(1)->Arg(10);

void BM_ReactiveCommandExecute(benchmark::State& state) {
  engine::ReactiveCommand<int> onHit;
  int64_t sum = 0;
  std::vector<engine::Subscription> subs;
  for (int i = 0; i < 10; ++i) subs.push_back(onHit.Subscribe([&sum](int v) { sum += v; }));
  for (auto _ : state) onHit.Execute(1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ReactiveCommandExecute);

}  // namespace
