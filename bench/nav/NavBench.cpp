// Navigation: building a 100 m x 100 m map at cell size 0.3, and one update of 300 crowd agents on it,
// through the engine's agents and through DetourCrowd directly, side by side.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/RawCrowd.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace {

constexpr int kAgents = 300;

// The outer square has two rectangular holes cut out of it, and the triangle is given separately
// as an obstacle.
const char* const kMap = R"({
  "name": "bench", "cellSize": 0.3, "agentRadius": 0.5,
  "polygons": [ { "outer": [[0,0],[100,0],[100,100],[0,100]],
                  "holes": [ [[40,40],[40,60],[60,60],[60,40]], [[10,70],[25,70],[25,75],[10,75]] ] } ],
  "obstacles": [ [[75,20],[85,20],[80,30]] ]
})";

// Agents spread over the map on a grid, clear of the holes and the obstacle; each walks to another's start.
const std::vector<engine::Vector3>& Starts() {
  // Built on the first call and shared afterwards, so both crowd benchmarks use identical places.
  static const std::vector<engine::Vector3> starts = [] {
    std::vector<engine::Vector3> out;
    // The boxes are the holes' and the triangle's bounds widened by 2 on each side, more than the
    // agent radius of 0.5: the hole from 40 to 60 blocks 38 to 62.
    auto blocked = [](float x, float y) {
      return (x > 38 && x < 62 && y > 38 && y < 62) || (x > 8 && x < 27 && y > 68 && y < 77) ||
             (x > 73 && x < 87 && y > 18 && y < 32);
    };
    // The grid offers 18 x 20 = 360 places and the boxes reject 32, leaving 328 for the 300
    // agents. Start and Goal index without a check, so a change to the map, the spacing or kAgents
    // must still leave kAgents places.
    for (int row = 0; row < 18 && out.size() < kAgents; ++row) {
      for (int col = 0; col < 20 && out.size() < kAgents; ++col) {
        const float x = 3.0f + col * 4.9f, y = 3.0f + row * 5.4f;
        if (!blocked(x, y)) out.push_back({x, y, 0});
      }
    }
    return out;
  }();
  return starts;
}
engine::Vector3 Start(int i) {
  return Starts()[i];
}
engine::Vector3 Goal(int i) {
  // 7 and 300 share no factor, so no two agents get the same goal: agent 0 heads for start 150,
  // agent 1 for 157, agent 50 for 200.
  return Starts()[(i * 7 + 150) % kAgents];
}

void BM_BuildNavData(benchmark::State& state) {
  int polys = 0;
  for (auto _ : state) {
    const auto data = engine::NavMeshData::FromJson(kMap);
    // A count of -1 in the report means that the map could not be built.
    polys = data ? data->polygonCount() : -1;
    benchmark::DoNotOptimize(data);
  }
  state.counters["polys"] = polys;
}
BENCHMARK(BM_BuildNavData)->Unit(benchmark::kMillisecond);

void BM_EngineAgentsUpdate(benchmark::State& state) {
  engine::Engine eng;
  engine::HeadlessDriver driver(eng);
  engine::NavMesh::AddNavMeshData(engine::NavMeshData::FromJson(kMap));
  std::vector<engine::NavMeshAgent*> agents;
  int on = 0;
  for (int i = 0; i < kAgents; ++i) {
    engine::GameObject* go = engine::GameObject::Create("a");
    go->transform().SetPosition(Start(i));
    auto* a = go->AddComponent<engine::NavMeshAgent>();
    // Priorities repeat every 100 agents, so agents 50, 150 and 250 share the value 50.
    a->SetAvoidancePriority(i % 100);
    a->SetDestination(Goal(i));
    // Reported as onMesh; anything below 300 means that some agents were not placed and the timing
    // covers a smaller crowd.
    on += a->isOnNavMesh() ? 1 : 0;
    agents.push_back(a);
  }
  driver.RunFrames(60);  // paths found, agents under way
  auto& loop = eng.Loop();
  // Only the navigation phase is run, which keeps the rest of the frame out of the figure.
  for (auto _ : state) loop.RunPhase(engine::LoopPhase::Navigation);
  int moving = 0;
  // Counted after the timed updates, to show how many agents still had a path at the end.
  for (auto* a : agents) moving += a->hasPath() ? 1 : 0;
  state.counters["moving"] = moving;
  state.counters["onMesh"] = on;
}
BENCHMARK(BM_EngineAgentsUpdate)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_RawCrowdUpdate(benchmark::State& state) {
  const auto data = engine::NavMeshData::FromJson(kMap);
  std::vector<engine::Vector3> starts, goals;
  for (int i = 0; i < kAgents; ++i) {
    starts.push_back(Start(i));
    goals.push_back(Goal(i));
  }
  wvbench::RawCrowd crowd(*data, starts, goals, 0.5f);
  // One simulated second untimed, matching the 60 warm-up frames of the engine's run, so both
  // measure a crowd already under way.
  for (int i = 0; i < 60; ++i) crowd.Update(1.0f / 60.0f);
  for (auto _ : state) crowd.Update(1.0f / 60.0f);
}
BENCHMARK(BM_RawCrowdUpdate)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
