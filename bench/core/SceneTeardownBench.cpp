// Leaving a scene: every root of the scene is torn down before the next scene is built.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneManager.h"

namespace {

// A scene of `roots` root objects (each with a child), then a load of an empty scene that tears it down.
void BM_UnloadSceneOfRoots(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  const int roots = static_cast<int>(state.range(0));
  engine.Scenes().RegisterScene(0, "Full", [roots](engine::Scene) {
    for (int i = 0; i < roots; ++i) {
      engine::GameObject* root = engine::GameObject::Create("root");
      engine::GameObject::Create("child", &root->transform());
    }
  });
  engine.Scenes().RegisterScene(1, "Empty", [](engine::Scene) {});
  for (auto _ : state) {
    state.PauseTiming();
    engine.Scenes().LoadScene(0);
    state.ResumeTiming();
    engine.Scenes().LoadScene(1);
  }
  state.SetComplexityN(roots);
}
BENCHMARK(BM_UnloadSceneOfRoots)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
