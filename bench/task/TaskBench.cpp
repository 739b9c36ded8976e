#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/task/Tasks.h"

// Heap allocations so far (AllocationCounter.cpp).
int64_t AllocationCount();

namespace {

constexpr float kStep = 0.01f;  // 10 ms frames keep the delays below whole frames

engine::Task<> DelayLoop(int firstFrames, int ms) {
  co_await engine::DelayFrame(firstFrames);
  for (;;) co_await engine::Delay(ms);
}

// 100,000 tasks wait on scaled delays of 100 frames, staggered so that 1,000 fall due each frame;
// each resumed task queues its next delay. One iteration is one whole engine frame.
void BM_FrameWith100kPendingDelays1kDue(benchmark::State& state) {
  const int tasks = 100'000;
  const int period = 100;
  engine::Engine engine;
  engine::HeadlessDriver driver(engine, kStep);
  engine::TaskScheduler& scheduler = engine::TaskScheduler::Current();
  for (int i = 0; i < tasks; ++i) DelayLoop(i % period, period * 10).Forget();
  driver.RunFrames(period + 1);  // every task now sits in the scaled-delay heap
  const int64_t allocationsBefore = AllocationCount();
  for (auto _ : state) driver.RunFrame();
  state.counters["pending"] = static_cast<double>(scheduler.PendingWaits());
  state.counters["allocs/frame"] =
      static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * (tasks / period));
}
BENCHMARK(BM_FrameWith100kPendingDelays1kDue)->Unit(benchmark::kMillisecond);

// Every task falls due every frame: the time per item is the cost of resuming one due wait (heap pop,
// resume, queueing the next delay).
void BM_ResumeOneDueDelay(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine::HeadlessDriver driver(engine, kStep);
  for (int i = 0; i < tasks; ++i) DelayLoop(0, 10).Forget();
  driver.RunFrames(2);
  for (auto _ : state) driver.RunFrame();
  state.SetItemsProcessed(state.iterations() * tasks);
}
BENCHMARK(BM_ResumeOneDueDelay)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// A due wait resumed among 100,000 pending: 100,000 tasks wait on scaled delays far in the future
// while `due` others fall due every frame (each queueing its next delay of one frame). The per-item
// figure is the frame's time less an empty frame's, divided by the due waits: heap pop among the
// pending, resume, queueing the next delay.
void BM_DueWaitAmong100kPending(benchmark::State& state) {
  const int pending = 100'000;
  const int due = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine::HeadlessDriver driver(engine, kStep);
  for (int i = 0; i < pending; ++i) DelayLoop(0, 1'000'000 + i).Forget();
  for (int i = 0; i < due; ++i) DelayLoop(0, 10).Forget();
  driver.RunFrames(2);
  for (auto _ : state) driver.RunFrame();
  state.counters["pending"] = static_cast<double>(engine::TaskScheduler::Current().PendingWaits());
  state.SetItemsProcessed(state.iterations() * due);
}
BENCHMARK(BM_DueWaitAmong100kPending)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

engine::Task<> FrameLoop() {
  for (;;) co_await engine::NextFrame();
}
void BM_ResumeOneNextFrame(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine::HeadlessDriver driver(engine, kStep);
  for (int i = 0; i < tasks; ++i) FrameLoop().Forget();
  driver.RunFrames(2);
  for (auto _ : state) driver.RunFrame();
  state.SetItemsProcessed(state.iterations() * tasks);
}
BENCHMARK(BM_ResumeOneNextFrame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// As above, each task with a token of its own, as a projectile's flight has: every wait also
// registers with its token and leaves it when it resumes.
engine::Task<> CancellableFrameLoop(engine::CancellationToken token) {
  while (co_await engine::NextFrame(token).SuppressCancellationThrow()) {
  }
}
void BM_ResumeOneCancellableNextFrame(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine::HeadlessDriver driver(engine, kStep);
  std::vector<engine::CancellationTokenSource> sources(static_cast<size_t>(tasks));
  for (const engine::CancellationTokenSource& source : sources) CancellableFrameLoop(source.Token()).Forget();
  driver.RunFrames(2);
  const int64_t allocationsBefore = AllocationCount();
  for (auto _ : state) driver.RunFrame();
  state.counters["allocs/frame"] =
      static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * tasks);
  for (engine::CancellationTokenSource& source : sources) source.Cancel();
}
BENCHMARK(BM_ResumeOneCancellableNextFrame)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// An empty engine frame, the baseline under the figures above.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine, kStep);
  engine::TaskScheduler::Current();
  for (auto _ : state) driver.RunFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
