// Frames of a whole battle in contact: 50 squad shooters in the middle of the field, monsters of three
// factories all round them (the front ones biting, the rest pressing in), and bullets fired from the
// squad at the monsters so that they hit, with damage numbers, deaths, corpses fading out and fresh
// monsters taking the dead ones' places. Every hit goes into the battle statistics, from which the
// battle screen draws its damage ranking once a frame. Everything a frame of such a battle does is inside the
// timing: the harness's work (the squad healed when low, the field refilled with monsters and bullets
// from the pools) is counted as a phase of its own. Arguments: monsters and projectiles; the squad is
// always 50.
//
// Each frame is timed on its own, so the counters give the mean, the 95th percentile and the worst
// frame, and each phase of the loop is timed from its first system to the next phase's first system,
// so the phases add up to the whole frame. Beside them, the raw libraries' floors of the same sizes
// (Box2D's broad phase, DetourCrowd) run in the same process.
//
// The battle scene's camera looks at the squad (navigation gives less work to what it does not show);
// the battle screen is live on its canvas, bound to the battle with one squad cell per picked shooter,
// its read-outs following the currency, the capacity and both sides' power; nothing is drawn, as in a
// headless run, so the figures are the game's own work. Run with
// WV_CONTENT_DIR set to the built content. Under callgrind, --toggle-collect=*MeasuredFrame* counts
// the instructions of the measured frames only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "actors/MonsterFactory.h"
#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/ResourceManager.h"
#include "bench/support/BattleCounters.h"
#include "bench/support/BuiltContent.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/RawBroadPhase.h"
#include "bench/support/RawCrowd.h"
#include "bench/support/SquareField.h"
#include "combat/projectiles/BaseProjectile.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneUI.h"
#include "planet/BattleTemplates.h"
#include "planet/PlanetItem.h"
#include "tables/TableProjectileData.h"
#include "tables/generated/TableAccess_TableProjectile.h"
#include "tests/actors/BattleField.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/StatisticCell.h"
#include "ui/screens/InGameUI.h"

namespace {

constexpr int kSquad = 50;
constexpr int kFactories = 3;
constexpr float kFieldHalf = 30.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 600;

using wvbench::Clock;
using wvbench::FrameTimes;
using wvbench::MeasuredFrame;
using wvbench::Micros;

// The squad's block: ten wide, five deep, 1.2 m apart, round the centre.
engine::Vector2 SquadSpot(int i) {
  return {-5.4f + static_cast<float>(i % 10) * 1.2f, -2.4f + static_cast<float>(i / 10) * 1.2f};
}

// Monsters stand on rings round the squad's block, 0.9 m apart, from just beyond a bite of the
// squad's edge outwards; `n` counts from the innermost ring's first place.
engine::Vector2 MonsterSpot(int n) {
  float radius = 7.5f;
  for (;;) {
    const int places = static_cast<int>(6.2831853f * radius / 0.9f);
    if (n < places) {
      const float a =
          6.2831853f * (static_cast<float>(n) + 0.5f * (radius - 7.5f)) / static_cast<float>(places);
      return {radius * std::cos(a), radius * std::sin(a)};
    }
    n -= places;
    radius += 0.9f;
  }
}

// The loop's phases as the benchmark reports them. Update and LateUpdate are split where the task
// scheduler's pass starts (order 100, after the component updates at order 0): the tree loops and every
// actor routine run there.
struct PhaseMark {
  engine::LoopPhase phase;
  int order;
  const char* name;
};
constexpr std::array kMarks = {
    PhaseMark{engine::LoopPhase::Time, INT_MIN, "time_us"},
    PhaseMark{engine::LoopPhase::Input, INT_MIN, "input_us"},
    PhaseMark{engine::LoopPhase::Physics, INT_MIN, "physics_us"},
    PhaseMark{engine::LoopPhase::Update, INT_MIN, "update_us"},
    PhaseMark{engine::LoopPhase::Update, 99, "update_tasks_us"},
    PhaseMark{engine::LoopPhase::Animation, INT_MIN, "animation_us"},
    PhaseMark{engine::LoopPhase::Navigation, INT_MIN, "navigation_us"},
    PhaseMark{engine::LoopPhase::LateUpdate, INT_MIN, "late_update_us"},
    PhaseMark{engine::LoopPhase::LateUpdate, 99, "late_tasks_us"},
    PhaseMark{engine::LoopPhase::Render, INT_MIN, "render_us"},
    PhaseMark{engine::LoopPhase::EndOfFrame, INT_MIN, "end_of_frame_us"},
};

// Marks the time at the start of every phase of kMarks; the span from one mark to the next (the last
// to the frame's end) is that phase's share, so the shares add up to the frame.
class PhaseClock {
 public:
  explicit PhaseClock(engine::PlayerLoop& loop) {
    for (size_t i = 0; i < kMarks.size(); ++i)
      loop.AddSystem(kMarks[i].phase, kMarks[i].order, [this, i] { _at[i] = Clock::now(); });
  }
  // The frame ran from `start` (where the loop was entered) to `end`.
  void Add(Clock::time_point start, Clock::time_point end) {
    _total[0] += Micros(_at[1] - start);
    for (size_t i = 1; i < kMarks.size(); ++i)
      _total[i] += Micros((i + 1 < kMarks.size() ? _at[i + 1] : end) - _at[i]);
  }
  void Report(benchmark::State& state, int frames) const {
    for (size_t i = 0; i < kMarks.size(); ++i) state.counters[kMarks[i].name] = _total[i] / frames;
  }

 private:
  std::array<Clock::time_point, kMarks.size()> _at{};
  std::array<double, kMarks.size()> _total{};
};

class Battle {
 public:
  Battle(int monsters, size_t projectiles) : _monsters(monsters), _projectiles(projectiles) {}

  bool Create(benchmark::State& state) {
    if (!wvbench::HasBuiltRows(state, {"Unit0201", "Monster0001"})) return false;
    engine::Debug::SetStderrEnabled(false);
    engine::Random::InitState(7);
    engine::RegisterRenderResourceLoaders();
    RegisterBattleTemplates();
    actorstest::CreateRegisteredPools({PoolManager::Kind::Unit, PoolManager::Kind::Projectile,
                                       PoolManager::Kind::WorldUI, PoolManager::Kind::Effect});
    _field = wvbench::AddSquareField(kFieldHalf);

    // The battle scene's camera over the squad: what it does not show gets less navigation work.
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(9.6f);
    engine::NavMesh::SetDetailAreaSource(&engine::Camera::MainWorldView);
    // Nothing is drawn, as in a headless run: the frame is the game's own work.
    engine::RenderSystem::Get().SetDrawing(false);
    _battleField.Create({2.0f * kFieldHalf, 2.0f * kFieldHalf});
    _battleField.map->SetBattleState(PlanetState::Play);
    // The battle screen, as the battle scene builds it (its damage ranking included), in place of the
    // field's bare one; the ranking's pictures come from the game's sprites, as in a battle.
    auto* resources = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
    resources->LoadSceneData();
    resources->Initialize().Forget();
    CellTemplates::Register();
    actorstest::CreateRegisteredPools({PoolManager::Kind::UI});
    engine::Object::Destroy(&_battleField.inGameUI->gameObject());
    _battleField.inGameUI = wv::scenes::AddBattleScreen(*wv::scenes::AddOverlayCanvas("MainCanvas", 0));
    _battleField.items.InitData();
    engine::ContainerBuilder builder;
    _battleField.Register(builder);
    builder.RegisterInstance(std::make_shared<PlanetItem>());
    _squad = std::make_shared<PlayerFactory>(nullptr);
    builder.RegisterInstance(_squad);
    _container = builder.Build();
    _squad->InjectContainer(_container->Handle());
    _battleField.unitManager->Initialize(*_container);
    // The planet's start hands the screen to the battle, and every hit recorded marks its damage
    // ranking, drawn once a frame.
    _battleField.battle.StartPlanet(*_container);
    _container->Inject(*_battleField.inGameUI);
    _battleField.unitManager->ActiveUnit();
    // Skill actions reach the battle through the scope, as the planet's scope hands it to them.
    SkillFactory::Inject(_container->Handle());

    static const char* const kShooters[] = {"Unit0201", "Unit0202", "Unit0203",
                                            "Unit0204", "Unit0205", "Unit0206"};
    for (int i = 0; i < kSquad; ++i) _squad->Create(kShooters[i % 6], SquadSpot(i));
    for (const auto& view : _squad->ActorViews()) _shooters.push_back(view->ActorViewModel());
    for (int f = 0; f < kFactories; ++f)
      _factories.push_back(std::make_shared<MonsterFactory>(_container->Handle()));
    _bullet = Tamborel::Table::TableAccess::GetTableProjectileData("Proj_Bullet");
    Refill();
    return _bullet != nullptr;
  }

  int StatisticRows() const { return _battleField.battle.StatisticDic().Count(); }

  ~Battle() {
    // The screen lets go of the battle first: its cells go back to their pool.
    if (InGameUI* screen = _battleField.inGameUI) screen->Dispose();
    for (auto& factory : _factories) {
      factory->StopFactory();
      factory->Dispose();
    }
    if (_squad) {
      _squad->StopFactory();
      _squad->Dispose();
    }
    _field.Remove();
  }

  // Between frames, as a battle's own systems would: the squad is healed when it runs low (it must
  // stand for the whole run), every dead monster's place is taken by a new one at the back, and the
  // squad's fire is topped up to the flight's size from the pool.
  void Refill() {
    for (const ActorViewModelPtr& shooter : _shooters) {
      const auto* hp = shooter->CurHpProperty();
      if (hp && hp->Value() * 2 < static_cast<int>(shooter->GetStat(StatType::Hp))) shooter->Heal(-1);
    }
    static const char* const kMonsterKinds[] = {"Monster0001", "Monster0002", "Monster0004"};
    for (int f = 0; f < kFactories; ++f) {
      MonsterFactory& factory = *_factories[static_cast<size_t>(f)];
      const int quota = _monsters / kFactories + (f < _monsters % kFactories ? 1 : 0);
      for (int alive = LiveCount(factory); alive < quota; ++alive) {
        // The back of the crowd: the spots cycle through the rings' places, so the outer ones fill up
        // while the inner ones fight.
        const engine::Vector2 spot = MonsterSpot(_nextSpot++ % (_monsters + _monsters / 2));
        if (factory.Create(kMonsterKinds[f], spot)) ++_spawned;
      }
    }
    TopUpFire();
  }

  void TopUpFire() {
    Pool* pool = PoolManager::ProjectilePool();
    std::vector<ActorViewModelPtr>& aims = _aims;  // kept between frames: the harness allocates nothing
    aims.clear();
    for (const auto& factory : _factories) {
      for (const ActorViewRef& view : factory->ActorViews()) {
        const IActorView* monsterView = view.get();
        if (monsterView == nullptr) continue;
        const ActorViewModelPtr& monster = monsterView->ActorViewModel();
        if (monster && monster->SearchFields().state != ActorState::Dead) aims.push_back(monster);
      }
    }
    const Pool::TemplateId bullet = pool->FindTemplate(_bullet->prefab());  // as a gun keeps it
    while (pool->ActiveCount() < _projectiles && !_shooters.empty() && !aims.empty()) {
      const ActorViewModelPtr& owner = _shooters[_next % _shooters.size()];
      const engine::Vector2 from = owner->Position();
      auto* projectile = pool->GetById<BaseProjectile>(bullet, engine::Vector3{from.x, from.y, 0.0f});
      if (!projectile) break;
      projectile->Initialize("Proj_Bullet", owner, nullptr, {}, {}, 1.0f);
      // Every other bullet at a monster, the rest past them over the field: bullets that hit and
      // bullets that fly their whole range.
      const ActorViewModelPtr& aim = aims[(_next * 7) % aims.size()];
      const engine::Vector2 at = aim->Position();
      if (_next % 2 == 0) {
        projectile->Shoot(at, nullptr).Forget();
      } else {
        projectile
            ->Shoot(engine::Vector2{from.x + (at.x - from.x) * 3.0f, from.y + (at.y - from.y) * 3.0f},
                    nullptr)
            .Forget();
      }
      ++_next;
      ++_fired;
    }
    aims.clear();  // the monsters' view models are not held past the frame
  }

  int Monsters() const {
    int alive = 0;
    for (const auto& factory : _factories) alive += LiveCount(*factory);
    return alive;
  }
  int SquadAlive() const { return _squad->AliveActorCount(); }
  int SquadCells() const { return static_cast<int>(_battleField.inGameUI->BattleInfoCells().size()); }
  long Spawned() const { return _spawned; }
  long Fired() const { return _fired; }

 private:
  static int LiveCount(const MonsterFactory& factory) {
    int alive = 0;
    for (const ActorViewRef& view : factory.ActorViews()) {
      // Read in place: a count holds no share of the monsters.
      const IActorView* monsterView = view.get();
      const IActorViewModel* monster = monsterView ? monsterView->ActorViewModel().get() : nullptr;
      if (monster && monster->SearchFields().state != ActorState::Dead) ++alive;
    }
    return alive;
  }

  int _monsters;
  size_t _projectiles;
  engine::NavMeshDataInstance _field;
  actorstest::BattleField _battleField;
  std::shared_ptr<PlayerFactory> _squad;
  std::unique_ptr<engine::Container> _container;
  std::vector<std::shared_ptr<MonsterFactory>> _factories;
  std::vector<ActorViewModelPtr> _shooters;
  std::vector<ActorViewModelPtr> _aims;
  const Tamborel::Table::TableProjectileData* _bullet = nullptr;
  size_t _next = 0;
  int _nextSpot = 0;
  long _spawned = 0;
  long _fired = 0;
};

void BM_BattleInContact(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessDriver driver(engine);
  const int monsters = static_cast<int>(state.range(0));
  const auto projectiles = static_cast<size_t>(state.range(1));
  {
    Battle battle(monsters, projectiles);
    if (!battle.Create(state)) return;
    for (int i = 0; i < kWarmUpFrames; ++i) {
      battle.Refill();
      driver.RunFrame();
    }

    PhaseClock phases(engine.Loop());
    std::vector<double> frames;
    frames.reserve(kFrames);
    double harness = 0.0;
    wvbench::BattleCounters counters(battle);
    for (auto _ : state) {
      const FrameTimes t = MeasuredFrame(battle, driver);
      harness += Micros(t.loopStart - t.start);
      phases.Add(t.loopStart, t.end);
      frames.push_back(Micros(t.end - t.start));
      state.PauseTiming();
      counters.Sample();
      state.ResumeTiming();
    }
    const int n = static_cast<int>(frames.size());
    const double mean = wvbench::ReportFrameTimes(state, frames);
    state.counters["per_entity_us"] = mean / static_cast<double>(kSquad + monsters + projectiles);
    state.counters["harness_us"] = harness / n;
    phases.Report(state, n);
    counters.Report(state);
    state.counters["squad_cells"] = battle.SquadCells();
    state.counters["statistic_rows"] = battle.StatisticRows();
  }
  engine::Templates::Clear();
}
BENCHMARK(BM_BattleInContact)
    ->ArgNames({"monsters", "projectiles"})
    ->Args({150, 500})
    ->Args({300, 1000})
    ->Args({500, 2000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

// The floors: the raw libraries doing a battle's overlap and crowd work of the same sizes.
void BM_RawBox2DBroadPhase(benchmark::State& state) {
  wvbench::RawBodies bodies(kSquad + static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                            kFieldHalf);
  for (int i = 0; i < 60; ++i) bodies.Step(1.0f / 60.0f);
  int overlaps = 0;
  for (auto _ : state) overlaps += bodies.Step(1.0f / 60.0f);
  state.counters["overlaps"] = static_cast<double>(overlaps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RawBox2DBroadPhase)
    ->ArgNames({"monsters", "projectiles"})
    ->Args({150, 500})
    ->Args({300, 1000})
    ->Args({500, 2000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

void BM_RawDetourCrowd(benchmark::State& state) {
  const auto data = engine::NavMeshData::FromJson(wvbench::SquareFieldJson(kFieldHalf));
  std::vector<engine::Vector3> starts, goals;
  const int agents = kSquad + static_cast<int>(state.range(0));
  for (int i = 0; i < agents; ++i) {
    const engine::Vector2 p = i < kSquad ? SquadSpot(i) : MonsterSpot(i - kSquad);
    starts.push_back({p.x, p.y, 0.0f});
    // The monsters head for the squad's block, the squad holds its ground.
    const engine::Vector2 g = i < kSquad ? p : SquadSpot(i % kSquad);
    goals.push_back({g.x, g.y, 0.0f});
  }
  wvbench::RawCrowd crowd(*data, starts, goals, 0.3f);
  for (int i = 0; i < 60; ++i) crowd.Update(1.0f / 60.0f);
  for (auto _ : state) crowd.Update(1.0f / 60.0f);
}
BENCHMARK(BM_RawDetourCrowd)
    ->ArgNames({"monsters"})
    ->Arg(150)
    ->Arg(300)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

}  // namespace
