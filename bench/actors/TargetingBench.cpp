// One targeting tick of a pack: 300 monsters looking for the 20 units of the squad, every unit out
// of weapon range, so each candidate needs the free-spot search on its ring. Run with WV_CONTENT_DIR
// set to the built content (the monster rows).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actors/ActorFactory.h"
#include "actors/BaseUnitModel.h"
#include "actors/BaseUnitViewModel.h"
#include "actors/UnitManager.h"
#include "bench/support/BuiltContent.h"
#include "combat/IWeapon.h"
#include "combat/ai/TargetActions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "tests/actors/UnitTestSupport.h"

namespace {

constexpr int kMonsters = 300;
constexpr int kTargets = 20;

// Opens AddLivingView to the benchmark, so that views built by hand can join the squad.
class Squad : public ActorFactory {
 public:
  Squad() : ActorFactory(nullptr) {}
  void Add(const ActorViewRef& view) { AddLivingView(view); }
};

using actorstest::FakeWeapon;
using actorstest::StubView;
using actorstest::TestUnitViewModel;

// Sets the position and radius on the view model only. The callers give the game object and its
// collider the same values separately, and the two must agree.
std::shared_ptr<TestUnitViewModel> MakeUnit(const char* key, ::Team team, engine::Vector2 pos) {
  auto unit = actorstest::MakeTestUnit(key, team);
  unit->SetPosition(pos);
  unit->SetRadius(0.3f);
  return unit;
}

void BM_PackTargetingTick(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  if (!wvbench::HasBuiltRows(state, {"Unit0001", "Monster0001"})) return;
  auto* unitManager = engine::GameObject::Create("UnitManager")->AddComponent<UnitManager>();
  unitManager->ActiveUnit();
  auto squad = std::make_shared<Squad>();
  unitManager->PlayerFactory = squad;
  std::vector<std::shared_ptr<TestUnitViewModel>> units;
  for (int i = 0; i < kTargets; ++i) {
    // Five columns and four rows, 1.2 apart: unit 7 stands at (2.4, 1.2), and the block reaches
    // from (0, 0) to (4.8, 3.6).
    const engine::Vector2 pos{static_cast<float>(i % 5) * 1.2f, static_cast<float>(i / 5) * 1.2f};
    auto unit = MakeUnit("Unit0001", ::Team::Player, pos);
    engine::GameObject* object = engine::GameObject::Create("Target");
    object->transform().SetPosition({pos.x, pos.y, 0.0f});
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    object->AddComponent<StubView>()->Initialize(unit, nullptr);
    squad->Add(object->GetComponent<StubView>());
    units.push_back(unit);
  }
  auto weapon = std::make_shared<FakeWeapon>();
  weapon->atkDist = 1.0f;  // squared: a melee reach of 1
  std::vector<std::unique_ptr<FindPlayerAction>> finders;
  for (int i = 0; i < kMonsters; ++i) {
    // 300 steps of 0.021 come to 6.3 radians, about one full turn, so the pack surrounds the
    // squad.
    const float angle = static_cast<float>(i) * 0.021f;
    // Radii run from 9 to 15 round (2.4, 2.4). The farthest unit from that centre is about 3.4
    // away, so a monster starts at least 5.6 from any unit, well beyond its reach of 1.
    const float radius = 9.0f + static_cast<float>(i % 7);
    auto monster = MakeUnit("Monster0001", ::Team::Enemy,
                            {2.4f + radius * std::cos(angle), 2.4f + radius * std::sin(angle)});
    // One weapon object is shared by the whole pack, so a change to it would affect every monster.
    monster->SetWeaponForTest(weapon);
    monster->SetStatForTest(StatType::DetectRange, 400.0f);
    engine::GameObject* object = engine::GameObject::Create("Monster");
    object->transform().SetPosition({monster->Position().x, monster->Position().y, 0.0f});
    object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
    // The finder gets a raw pointer; the entry added to units below keeps the monster alive for as
    // long as the finder may use it.
    finders.push_back(std::make_unique<FindPlayerAction>(monster.get()));
    units.push_back(monster);
  }
  // One frame passes untimed, so the first measured tick does not fall in the frame that created
  // the objects.
  driver.RunFrames(1);
  for (auto _ : state) {
    // One iteration is a tick of the whole pack; divide the reported time by 300 for the cost per
    // monster.
    for (auto& finder : finders) benchmark::DoNotOptimize(finder->Execute());
    state.PauseTiming();
    driver.RunFrames(1);  // the next tick asks the ring questions again
    state.ResumeTiming();
  }
  // The finders hold raw monster pointers, so they go before the units are destroyed.
  finders.clear();
  for (auto& unit : units) unit->Destroy();
}
BENCHMARK(BM_PackTargetingTick)->Unit(benchmark::kMicrosecond);

}  // namespace
