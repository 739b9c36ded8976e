/*
 * Times container lookups made from a scope two levels below the root: one that finds a singleton
 * registered in the root, and one for a type that no scope has. Both build the same chain of app,
 * scene and planet, and ask planet.
 */
#include <benchmark/benchmark.h>

#include "engine/di/Container.h"

namespace {

struct UnitManagerLike {
  int value = 1;
};
struct OtherA {};
struct OtherB {};

// Resolving a made singleton of the root from a scope two levels down (target: at most 100 ns).
void BM_ResolveSingletonTwoLevelsDown(benchmark::State& state) {
  engine::ContainerBuilder builder;
  builder.Register<UnitManagerLike>(engine::Lifetime::Singleton);
  builder.Register<OtherA>(engine::Lifetime::Singleton);
  auto app = builder.Build();
  auto scene =
      app->CreateScope([](engine::ContainerBuilder& b) { b.Register<OtherB>(engine::Lifetime::Singleton); });
  // This scope has a registration of its own but not the wanted type, so the answer has to come
  // from the root.
  auto planet = scene->CreateScope(
      [](engine::ContainerBuilder& b) { b.Register<OtherA>(engine::Lifetime::Singleton); });
  (void)planet->Resolve<UnitManagerLike>();  // made once, outside the timing
  for (auto _ : state) {
    benchmark::DoNotOptimize(&planet->Resolve<UnitManagerLike>());
  }
}
BENCHMARK(BM_ResolveSingletonTwoLevelsDown);

// A miss is the expected result here, hence TryResolve rather than Resolve.
void BM_TryResolveMissingTwoLevelsDown(benchmark::State& state) {
  engine::ContainerBuilder builder;
  auto app = builder.Build();
  auto scene = app->CreateScope({});
  auto planet = scene->CreateScope({});
  for (auto _ : state) benchmark::DoNotOptimize(planet->TryResolve<OtherB>());
}
BENCHMARK(BM_TryResolveMissingTwoLevelsDown);

}  // namespace
