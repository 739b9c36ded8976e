// A building spawner looking for places that its pack cannot have: three buildings 4 units apart
// within 1 unit of its centre, on the shipped map that places a hive nest. Every search for three and
// for two fails after its full count of attempts before one place is taken. BM_BuildingSearchFrame is
// one frame of that search (the engine's frame with the frame's share of candidate points);
// BM_UncappedSearchOfOneCount is what one count's attempts cost when they all run at once, as a single
// frame would without the cap. Run with WV_CONTENT_DIR set to the built content.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Util.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/res/Resources.h"
#include "engine/task/Task.h"
#include "planet/BuildingSpawner.h"

namespace {

constexpr engine::Vector3 kNest{0.0f, 8.5f, 0.0f};
constexpr float kCrampedRadius = 3.0f;

bool AddShippedNavMesh(benchmark::State& state) {
  std::ifstream in(engine::Resources::Root() / "Map" / "NavMesh" / "Map101.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto data = text.empty() ? nullptr : engine::NavMeshData::FromJson(text);
  if (!data) {
    state.SkipWithError("the shipped navigation mesh is missing: set WV_CONTENT_DIR to the built content");
    return false;
  }
  engine::NavMesh::AddNavMeshData(data);
  return true;
}

void BM_BuildingSearchFrame(benchmark::State& state) {
  engine::Engine eng;
  engine::HeadlessDriver driver(eng);
  if (!AddShippedNavMesh(state)) return;
  auto* spawner = engine::GameObject::Create("HiveNest")->AddComponent<BuildingSpawner>();
  spawner->transform().SetPosition(kNest);
  spawner->SetRadius(kCrampedRadius);
  engine::CancellationTokenSource cts;
  bool searching = false;
  int searches = 0;
  for (auto _ : state) {
    if (!searching) {
      searching = true;
      ++searches;
      [](BuildingSpawner& s, engine::CancellationToken token, bool& running) -> engine::Task<> {
        co_await s.FindPos(BuildingSpawner::kBuildingRadius, 3, token);
        running = false;
      }(*spawner, cts.Token(), searching)
                                                                                    .Forget();
    }
    driver.RunFrames(1);
  }
  cts.Cancel();
  state.counters["searches"] = searches;
  state.counters["samplesPerFrame"] = BuildingSpawner::kSamplesPerFrame;
}
BENCHMARK(BM_BuildingSearchFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_UncappedSearchOfOneCount(benchmark::State& state) {
  engine::Engine eng;
  engine::HeadlessDriver driver(eng);
  if (!AddShippedNavMesh(state)) return;
  std::vector<engine::Vector2> found;
  for (auto _ : state) {
    for (int attempt = 0; attempt < BuildingSpawner::kAttempts; ++attempt) {
      found.clear();
      for (int i = 0; i < 3; ++i) {
        const engine::Vector2 offset = Util::GetRandomPos(kCrampedRadius, BuildingSpawner::kBuildingRadius);
        const engine::Vector2 pos{kNest.x + offset.x, kNest.y + offset.y};
        if (!BuildingSpawner::IsValid(pos, BuildingSpawner::kBuildingRadius, found)) break;
        found.push_back(pos);
      }
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_UncappedSearchOfOneCount)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
