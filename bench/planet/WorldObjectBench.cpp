// The world objects of a busy battle: 200 dropped items hopping out at once (each taken is replaced
// by a new one, so 200 are always on the field) and 20 support capsules landing, opening and fading
// (each one back in its pool is replaced), headless with the null renderer. The figure is the whole
// frame. Run with WV_CONTENT_DIR set to the built content.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/UnitManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "bench/support/BuiltContent.h"
#include "bench/support/SquareField.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/RenderResources.h"
#include "planet/BattleTemplates.h"
#include "planet/ObjViewModelFactory.h"
#include "tables/TableCapsuleData.h"
#include "tables/generated/TableAccess_TableCapsule.h"
#include "tests/actors/BattleField.h"

namespace {

constexpr size_t kPickups = 200;
constexpr size_t kCapsules = 20;

void BM_PickupsAndCapsules(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  if (!wvbench::HasBuiltRows(state, {"Monster0001"})) return;
  engine::Random::InitState(11);
  engine::RegisterRenderResourceLoaders();
  RegisterBattleTemplates();
  actorstest::CreateRegisteredPools({PoolManager::Kind::Obj, PoolManager::Kind::Effect,
                                     PoolManager::Kind::Unit, PoolManager::Kind::Projectile,
                                     PoolManager::Kind::WorldUI});
  engine::NavMeshDataInstance field = wvbench::AddSquareField(30.0f);

  actorstest::BattleField battleField;
  battleField.Create();
  engine::ContainerBuilder builder;
  battleField.Register(builder);
  std::unique_ptr<engine::Container> container = builder.Build();
  battleField.unitManager->Initialize(*container);
  ObjViewModelFactory& factory = container->Resolve<ObjViewModelFactory>();
  // An opening capsule of an item: its content is taken the moment it lands, so only capsules and
  // the hopping items stay on the field.
  const auto* capsule = Tamborel::Table::TableAccess::GetTableCapsuleData("Capsule0003");
  if (!capsule) {
    state.SkipWithError("no Capsule0003 row");
    return;
  }
  Pool* objects = PoolManager::ObjPool();
  size_t made = 0;
  auto topUp = [&] {
    while (factory.ObjViews().size() < kPickups) {
      const float x = -25.0f + static_cast<float>(made % 25) * 2.0f;
      const float y = -20.0f + static_cast<float>((made / 25) % 20) * 2.0f;
      ++made;
      if (!factory.Create("Coin", {x, y, 0.0f}, ItemType::Item, GradeType::Normal, Team::Player, nullptr))
        break;
    }
    for (size_t capsules = objects->ActiveCount() - factory.ObjViews().size(); capsules < kCapsules;
         ++capsules) {
      const float x = -20.0f + static_cast<float>(made % 20) * 2.0f;
      ++made;
      factory.SpawnCapsule(capsule, {x, 10.0f, 0.0f}, "Capsule", 0);
    }
  };

  for (int i = 0; i < 120; ++i) {
    topUp();
    driver.RunFrames(1);
  }
  double pickups = 0, frames = 0, capsules = 0;
  for (auto _ : state) {
    state.PauseTiming();
    topUp();
    pickups += static_cast<double>(factory.ObjViews().size());
    capsules += static_cast<double>(objects->ActiveCount() - factory.ObjViews().size());
    state.ResumeTiming();
    driver.RunFrames(1);
    frames += 1;
  }
  state.counters["pickups"] = pickups / frames;
  state.counters["capsules"] = capsules / frames;
  factory.Dispose();
  field.Remove();
}
BENCHMARK(BM_PickupsAndCapsules)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
