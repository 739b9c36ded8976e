// One battle frame (tasks and tree loops, physics, navigation, skeletons; no renderer) with 300
// monsters of the shipped kinds chasing 20 squad units on a 60 m x 60 m navigation mesh. area 1: the
// unit manager's active area is a trigger over the whole field (as the scene has it); area 0: the
// spawners are activated by hand and no area collider takes part in the spot searches.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/BaseUnitModel.h"
#include "actors/BaseUnitView.h"
#include "actors/BaseUnitViewModel.h"
#include "actors/MonsterFactory.h"
#include "actors/MonsterTemplates.h"
#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "actors/UnitTemplates.h"
#include "app/Pool.h"
#include "app/PoolData.h"
#include "app/PoolManager.h"
#include "bench/support/BuiltContent.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderResources.h"
#include "planet/PlanetManager.h"

namespace {

constexpr int kMonsters = 300;
constexpr int kTargets = 20;
constexpr int kSpawners = 10;
constexpr const char* kKinds[] = {"Monster0001", "Monster0001", "Monster0002", "Monster0004"};

class BenchSquad : public PlayerFactory {
 public:
  using PlayerFactory::PlayerFactory;
  void Add(const ActorViewRef& view) { AddLivingView(view); }
};

void BM_BattleFrameMonstersChasing(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  engine::Engine eng;
  engine::HeadlessDriver driver(eng);
  if (!wvbench::HasBuiltRows(state, {"Unit0001", "Monster0001"})) return;
  engine::Random::InitState(7);
  engine::RegisterRenderResourceLoaders();
  RegisterProjectileTemplates();
  RegisterMonsterTemplates();
  engine::Templates::Register("SquadUnit", [](engine::GameObject& root) {
    BuildUnitParts(root, "Skeleton/shooter", 0.3f, 1.2f);
    root.AddComponent<BaseUnitView>();
  });
  // The squad's bullets and the spitting monster's wobbling shots.
  for (const char* shot : {"Bullet000", "Wisp000"}) PoolManager::ProjectilePool()->Create(PoolData(shot, 0));
  for (const char* kind : kKinds) PoolManager::UnitPool()->Create(PoolData(kind, 0));
  PoolManager::UnitPool()->Create(PoolData("SquadUnit", 0));
  auto navMesh = engine::NavMesh::AddNavMeshData(engine::NavMeshData::FromJson(
      R"({"name":"bench","agentRadius":0.2,"cellSize":0.2,"polygons":[{"outer":[[-30,-30],[30,-30],[30,30],[-30,30]]}]})"));

  auto* planetManager = engine::GameObject::Create("PlanetManager")->AddComponent<PlanetManager>();
  planetManager->PlanetState = PlanetState::Play;
  engine::GameObject* managerObject = engine::GameObject::Create("UnitManager");
  const bool withArea = state.range(0) != 0;
  // Through the scene's own call, so the area stands on its layer as in a battle.
  if (withArea) UnitManager::AddActiveArea(*managerObject, {70.0f, 70.0f});
  auto* unitManager = managerObject->AddComponent<UnitManager>();
  auto squad = std::make_shared<BenchSquad>(nullptr);
  engine::ContainerBuilder builder;
  builder.RegisterInstance(*unitManager);
  builder.RegisterInstance(*planetManager);
  builder.RegisterInstance(std::static_pointer_cast<PlayerFactory>(squad));
  auto container = builder.Build();
  squad->InjectContainer(container->Handle());
  unitManager->Initialize(*container);
  unitManager->ActiveUnit();

  // The squad in a ring of radius 4 round the centre; it does not fight back, and is healed each
  // frame so the chase never ends.
  std::vector<std::shared_ptr<BaseUnitViewModel>> targets;
  for (int i = 0; i < kTargets; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kTargets;
    const engine::Vector2 pos{4.0f * std::cos(a), 4.0f * std::sin(a)};
    auto model = ActorModel::Create<BaseUnitModel>("Unit0001", ::Team::Player);
    auto viewModel = std::make_shared<BaseUnitViewModel>(model, std::weak_ptr<IActorFactory>(squad));
    container->Inject(*viewModel);
    auto* view = PoolManager::UnitPool()->Get<BaseUnitView>("SquadUnit", engine::Vector3{pos.x, pos.y, 0.0f});
    view->Initialize(viewModel, nullptr);
    viewModel->OnWarp().Execute(pos);
    squad->Add(ActorViewRef(view));
    targets.push_back(viewModel);
  }
  // Ten spawners round the squad, 30 monsters each, with the shipped rows: the front ones see the
  // squad, the rest follow the target their spawner shares. With the long sight (second argument 1)
  // every monster weighs all 20 squad units at every step instead.
  StatDataMap<StatType> sight;
  if (state.range(1) != 0)
    sight.insert_or_assign(StatType::DetectRange, std::make_shared<StatData>(AddType::Add, 3600.0f));
  std::vector<std::shared_ptr<MonsterFactory>> spawners;
  for (int s = 0; s < kSpawners; ++s) {
    auto spawner = std::make_shared<MonsterFactory>(container->Handle());
    const float a = 6.2831853f * static_cast<float>(s) / kSpawners;
    const engine::Vector2 centre{11.0f * std::cos(a), 11.0f * std::sin(a)};
    for (int m = 0; m < kMonsters / kSpawners; ++m) {
      const engine::Vector2 pos{centre.x + static_cast<float>(m % 6) - 2.5f,
                                centre.y + static_cast<float>(m / 6) - 2.5f};
      spawner->CreateWait(kKinds[m % 4], pos, sight);
    }
    const std::vector<ActorViewRef> views = spawner->CreateWaitView(kMonsters / kSpawners);
    if (!withArea) {
      for (const ActorViewRef& view : views) {
        if (auto* collider = dynamic_cast<engine::Component*>(view.get())->GetComponent<engine::Collider2D>())
          unitManager->OnTriggerEnter2D(*collider);
      }
    }
    spawners.push_back(spawner);
  }
  // Under way: spawners active, paths found, the first monsters at the squad.
  driver.RunFrames(240);

  for (auto _ : state) {
    driver.RunFrame();
    for (const auto& target : targets) target->Heal(-1);
  }
  int alive = 0;
  int chasing = 0;
  for (const auto& spawner : spawners) {
    alive += spawner->AliveActorCount();
    for (const ActorViewRef& view : spawner->ActorViews()) {
      if (view && view->ActorViewModel() && view->ActorViewModel()->Target()) ++chasing;
    }
  }
  state.counters["monsters"] = alive;
  state.counters["with_target"] = chasing;
  state.counters["active_spawners"] = static_cast<double>(unitManager->ActiveFactories.size());

  for (auto& spawner : spawners) spawner->Dispose();
  for (auto& target : targets) {
    target->Dispose();
    target->Destroy();
  }
  squad->Dispose();
  container.reset();
  navMesh.Remove();
  engine::Templates::Clear();
}
BENCHMARK(BM_BattleFrameMonstersChasing)
    ->ArgNames({"area", "long_sight"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
