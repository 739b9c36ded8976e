// One frame of a full battle: 50 squad shooters, 300 monsters of three factories and 1,000 bullets
// in flight, with the unit manager, the tree loops, physics, navigation and skeletons all running,
// headless with the null renderer. The counters give each phase's share of the frame: tasks (the
// task scheduler's update and late-update runs, where the tree loops and every actor routine live),
// physics (step and trigger callbacks), navigation (agents) and skeletons (the skeleton system).
// Run with WV_CONTENT_DIR set to the built content.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "actors/MonsterFactory.h"
#include "actors/PlayerFactory.h"
#include "actors/ShooterView.h"
#include "actors/UnitManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "bench/support/BuiltContent.h"
#include "bench/support/SquareField.h"
#include "combat/projectiles/BaseProjectile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderResources.h"
#include "planet/BattleTemplates.h"
#include "planet/PlanetItem.h"
#include "tables/TableProjectileData.h"
#include "tables/generated/TableAccess_TableProjectile.h"
#include "tests/actors/BattleField.h"

namespace {

constexpr int kSquad = 50;
constexpr int kMonsters = 300;
constexpr int kFactories = 3;
constexpr size_t kProjectiles = 1000;

using Clock = std::chrono::steady_clock;

// Times the span between two systems placed around what a phase runs.
class PhaseTimer {
 public:
  PhaseTimer(engine::PlayerLoop& loop, engine::LoopPhase phase, int firstOrder, int lastOrder,
             double* total) {
    loop.AddSystem(phase, firstOrder, [this] { _start = Clock::now(); });
    loop.AddSystem(phase, lastOrder, [this, total] {
      *total += std::chrono::duration<double, std::micro>(Clock::now() - _start).count();
    });
  }

 private:
  Clock::time_point _start;
};

void BM_BattleFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  if (!wvbench::HasBuiltRows(state, {"Unit0201", "Monster0001"})) return;
  engine::Random::InitState(7);
  engine::RegisterRenderResourceLoaders();
  RegisterBattleTemplates();
  actorstest::CreateRegisteredPools({PoolManager::Kind::Unit, PoolManager::Kind::Projectile,
                                     PoolManager::Kind::WorldUI, PoolManager::Kind::Effect});
  engine::NavMeshDataInstance field = wvbench::AddSquareField(30.0f);

  actorstest::BattleField battleField;
  battleField.Create({60.0f, 60.0f});
  battleField.map->SetBattleState(PlanetState::Play);
  UnitManager* const unitManager = battleField.unitManager;
  auto item = std::make_shared<PlanetItem>();
  engine::ContainerBuilder builder;
  battleField.Register(builder);
  builder.RegisterInstance(item);
  auto squad = std::make_shared<PlayerFactory>(nullptr);
  builder.RegisterInstance(squad);
  std::unique_ptr<engine::Container> container = builder.Build();
  squad->InjectContainer(container->Handle());
  unitManager->Initialize(*container);
  unitManager->ActiveUnit();

  static const char* const kShooters[] = {"Unit0201", "Unit0202", "Unit0203",
                                          "Unit0204", "Unit0205", "Unit0206"};
  for (int i = 0; i < kSquad; ++i) {
    squad->Create(kShooters[i % 6], engine::Vector2{-12.0f + static_cast<float>(i % 10) * 2.6f,
                                                    -20.0f + static_cast<float>(i / 10) * 1.6f});
  }
  static const char* const kMonsterKinds[] = {"Monster0001", "Monster0002", "Monster0004"};
  std::vector<std::shared_ptr<MonsterFactory>> factories;
  for (int f = 0; f < kFactories; ++f) {
    factories.push_back(std::make_shared<MonsterFactory>(container->Handle()));
    for (int i = 0; i < kMonsters / kFactories; ++i) {
      const int n = f * (kMonsters / kFactories) + i;
      factories.back()->Create(kMonsterKinds[f], engine::Vector2{-27.0f + static_cast<float>(n % 30) * 1.8f,
                                                                 8.0f + static_cast<float>(n / 30) * 1.8f});
    }
  }

  const auto* bullet = Tamborel::Table::TableAccess::GetTableProjectileData("Proj_Bullet");
  std::vector<ActorViewModelPtr> shooters;
  for (const auto& view : squad->ActorViews()) shooters.push_back(view->ActorViewModel());
  size_t next = 0;
  // Bullets fly from the squad across the field; each frame tops the flight up to kProjectiles.
  auto topUp = [&] {
    Pool* pool = PoolManager::ProjectilePool();
    while (pool->ActiveCount() < kProjectiles && !shooters.empty()) {
      const ActorViewModelPtr& owner = shooters[next++ % shooters.size()];
      const engine::Vector2 from = owner->Position();
      auto* projectile = pool->Get<BaseProjectile>(bullet->prefab(), engine::Vector3{from.x, from.y, 0.0f});
      if (!projectile) break;
      projectile->Initialize("Proj_Bullet", owner, nullptr, {}, {}, 1.0f);
      const float spread = static_cast<float>(next % 41) - 20.0f;
      projectile->Shoot(engine::Vector2{from.x + spread, from.y + 30.0f}, nullptr).Forget();
    }
  };

  engine::PlayerLoop& loop = engine.Loop();
  double tasks = 0, physics = 0, navigation = 0, skeletons = 0, frames = 0;
  constexpr int kFirst = -1000000, kLast = 1000000;
  // The scheduler's runs sit at order 100 of Update and LateUpdate, after the component updates.
  PhaseTimer updateTasks(loop, engine::LoopPhase::Update, 99, 101, &tasks);
  PhaseTimer lateTasks(loop, engine::LoopPhase::LateUpdate, 99, 101, &tasks);
  PhaseTimer physicsStep(loop, engine::LoopPhase::Physics, kFirst, kLast, &physics);
  PhaseTimer agents(loop, engine::LoopPhase::Navigation, kFirst, kLast, &navigation);
  PhaseTimer rigs(loop, engine::LoopPhase::Animation, kFirst, kLast, &skeletons);

  // Everyone is placed, bound and in flight before the frames are counted.
  for (int i = 0; i < 60; ++i) {
    topUp();
    driver.RunFrames(1);
  }
  tasks = physics = navigation = skeletons = 0;
  size_t inFlight = 0;
  for (auto _ : state) {
    state.PauseTiming();
    topUp();
    inFlight += PoolManager::ProjectilePool()->ActiveCount();
    state.ResumeTiming();
    driver.RunFrames(1);
    frames += 1;
  }
  const double total = tasks + physics + navigation + skeletons;
  state.counters["tasks_us"] = tasks / frames;
  state.counters["physics_us"] = physics / frames;
  state.counters["navigation_us"] = navigation / frames;
  state.counters["animation_us"] = skeletons / frames;
  state.counters["four_phases_us"] = total / frames;
  state.counters["projectiles"] = static_cast<double>(inFlight) / frames;
  state.counters["squad_alive"] = squad->AliveActorCount();
  int monsters = 0;
  for (const auto& factory : factories) monsters += factory->AliveActorCount();
  state.counters["monsters_alive"] = monsters;

  for (auto& factory : factories) {
    factory->StopFactory();
    factory->Dispose();
  }
  squad->StopFactory();
  squad->Dispose();
  field.Remove();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
