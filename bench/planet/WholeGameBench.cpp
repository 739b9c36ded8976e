// A battle frame with everything of the game live, at the size of the contact benchmark (50 squad
// shooters, 500 monsters, 2,000 bullets): the game is booted through its own scenes over the saves of a
// player well into it (stage 2-1, every guide done), the battle is entered by presses (the lobby's play,
// the battle's start), the squad is called by the screen's button and the wave started. The battle
// scene's own wiring is then live: the battle screen with its squad cells and damage ranking, the world
// bars and damage numbers over the units, the wave's spawners and the map's event triggers, the battle
// statistics, the camera rig following the squad. The battle is then grown to the benchmark's size
// through its own factories: the squad's (shooters placed round its centre) and the wave's spawners'
// (monsters on rings round the squad, in contact), with bullets fired from the squad at them from the
// game's projectile pool. Between frames the harness heals the squad when low, puts a new monster in
// each dead one's place and tops the bullets up; that work is inside the timing, reported apart.
// Nothing is drawn, as in a headless run. Run with WV_CONTENT_DIR set to the built content.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/IActorFactory.h"
#include "actors/IActorViewModel.h"
#include "actors/MonsterFactory.h"
#include "actors/UnitManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "bench/support/BuiltContent.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/BattleCounters.h"
#include "bench/support/MidGamePlayer.h"
#include "combat/projectiles/BaseProjectile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Storage.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScenes.h"
#include "planet/MonsterSpawner.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "tables/TableProjectileData.h"
#include "tables/generated/TableAccess_TableProjectile.h"
#include "ui/screens/InGameUI.h"

namespace {

namespace fs = std::filesystem;
using wvbench::Clock;
using wvbench::MeasuredFrame;
using wvbench::Micros;

constexpr int kSquad = 50;
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 600;
constexpr int kLobby = 2;
constexpr int kBattle = 3;

engine::GameObject* FindShown(engine::GameObject& object, const std::string& name) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return &object;
  for (const auto& child : object.childObjects()) {
    if (engine::GameObject* found = FindShown(*child, name)) return found;
  }
  return nullptr;
}

// The player's finger: a press on what is shown, as a mouse press and release over its middle.
class Finger {
 public:
  Finger(engine::Engine& engine, engine::HeadlessDriver& driver) : _engine(engine), _driver(driver) {}

  // True when the named object was shown and would take the press, and it was pressed.
  bool PressIfShown(const std::string& name) {
    engine::GameObject* found = nullptr;
    _engine.Scenes().ForEachRoot([&](engine::GameObject& root) {
      if (!found) found = FindShown(root, name);
    });
    const auto* button = found ? found->GetComponentInChildren<engine::Button>() : nullptr;
    auto* rect = found ? found->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || (button && !button->IsInteractable())) return false;
    // Overlay canvases lay their world out in screen pixels.
    const auto corners = rect->GetWorldCorners();
    const engine::Vector2 at{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    engine::InputSystem& input = engine::InputSystem::Get();
    input.Schedule(0, engine::InputEvent::MouseMove(at));
    input.Schedule(1, engine::InputEvent::MouseDown(at));
    input.Schedule(2, engine::InputEvent::MouseUp(at));
    _driver.RunFrames(3);
    return true;
  }

 private:
  engine::Engine& _engine;
  engine::HeadlessDriver& _driver;
};

PlanetMap* Map() {
  PlanetManager* manager = PlanetManager::Instance();
  return manager ? manager->GetPlanetMap() : nullptr;
}

// Boot, lobby, play, the start popup, calls and the wave's start: true once the wave is being fought.
bool PlayIntoTheFight(engine::Engine& engine, engine::HeadlessDriver& driver) {
  Finger finger(engine, driver);
  const auto scene = [&engine] { return engine.Scenes().GetActiveScene().buildIndex(); };
  engine.Scenes().LoadScene(0);
  if (!driver.RunUntil([&] { return scene() == kLobby; }, 3000)) return false;
  driver.RunFrames(30);  // the lobby settled
  for (int i = 0; i < 100 && scene() != kBattle; ++i) {
    if (!finger.PressIfShown("PlayButton")) driver.RunFrames(10);
    driver.RunUntil([&] { return scene() == kBattle; }, 120);
  }
  for (int i = 0; i < 2000; ++i) {
    PlanetMap* map = Map();
    if (map && map->BattleState() == PlanetState::Play) return true;
    const UnitManager* units = UnitManager::Instance();
    const bool squadOnField = units && units->PlayerFactory && units->PlayerFactory->AliveActorCount() > 0;
    if (finger.PressIfShown("StartButton")) continue;
    if (map && map->BattleState() == PlanetState::Create && squadOnField && finger.PressIfShown("StartBtn"))
      continue;
    if (!squadOnField && finger.PressIfShown("UnitBtn")) continue;
    driver.RunFrames(5);
  }
  return false;
}

// The squad's block round its centre: ten wide, five deep, 1.2 m apart.
engine::Vector2 SquadSpot(engine::Vector2 centre, int i) {
  return centre + engine::Vector2{-5.4f + static_cast<float>(i % 10) * 1.2f,
                                  -2.4f + static_cast<float>(i / 10) * 1.2f};
}

// Monsters on rings round the squad's block, 0.9 m apart, from just beyond a bite of its edge outwards.
engine::Vector2 MonsterSpot(engine::Vector2 centre, int n) {
  float radius = 7.5f;
  for (;;) {
    const int places = static_cast<int>(6.2831853f * radius / 0.9f);
    if (n < places) {
      const float a =
          6.2831853f * (static_cast<float>(n) + 0.5f * (radius - 7.5f)) / static_cast<float>(places);
      return centre + engine::Vector2{radius * std::cos(a), radius * std::sin(a)};
    }
    n -= places;
    radius += 0.9f;
  }
}

int LiveCount(const IActorFactory& factory) {
  int alive = 0;
  for (const ActorViewRef& view : factory.ActorViews()) {
    const ActorViewModelPtr unit = view ? view->ActorViewModel() : nullptr;
    if (unit && unit->State() != ActorState::Dead) ++alive;
  }
  return alive;
}

// The running battle, kept at its size through its own factories.
class GrownBattle {
 public:
  GrownBattle(int monsters, size_t projectiles) : _monsters(monsters), _projectiles(projectiles) {}

  bool Grow() {
    const UnitManager* units = UnitManager::Instance();
    _squad = units ? units->PlayerFactory : nullptr;
    _bullet = Tamborel::Table::TableAccess::GetTableProjectileData("Proj_Bullet");
    if (!_squad || !_bullet || Sides().empty()) return false;
    _centre = _squad->GetCenterPos();
    static const char* const kShooters[] = {"Unit0201", "Unit0202", "Unit0203",
                                            "Unit0204", "Unit0205", "Unit0206"};
    for (int i = LiveCount(*_squad); i < kSquad; ++i) _squad->Create(kShooters[i % 6], SquadSpot(_centre, i));
    for (const auto& view : _squad->ActorViews()) {
      if (view) _shooters.push_back(view->ActorViewModel());
    }
    Refill();
    return true;
  }

  // The wave's spawners' factories: the monsters they hold keep the wave open.
  static std::vector<MonsterFactory*> Sides() {
    std::vector<MonsterFactory*> sides;
    if (const PlanetMap* map = Map()) {
      for (const auto& spawner : map->Spawners()) {
        if (spawner && spawner->Factory()) sides.push_back(spawner->Factory());
      }
    }
    return sides;
  }

  void Refill() {
    for (const ActorViewModelPtr& shooter : _shooters) {
      const auto* hp = shooter->CurHpProperty();
      if (hp && hp->Value() * 2 < static_cast<int>(shooter->GetStat(StatType::Hp))) shooter->Heal(-1);
    }
    static const char* const kMonsterKinds[] = {"Monster0001", "Monster0002", "Monster0004"};
    const std::vector<MonsterFactory*> sides = Sides();
    const int count = static_cast<int>(sides.size());
    for (int f = 0; f < count; ++f) {
      MonsterFactory& factory = *sides[static_cast<size_t>(f)];
      const int quota = _monsters / count + (f < _monsters % count ? 1 : 0);
      for (int alive = LiveCount(factory); alive < quota; ++alive) {
        const engine::Vector2 spot = MonsterSpot(_centre, _nextSpot++ % (_monsters + _monsters / 2));
        if (factory.Create(kMonsterKinds[f % 3], spot)) ++_spawned;
      }
    }
    TopUpFire(sides);
  }

  int Monsters() const {
    int alive = 0;
    for (const MonsterFactory* factory : Sides()) alive += LiveCount(*factory);
    return alive;
  }
  int SquadAlive() const { return _squad->AliveActorCount(); }
  long Spawned() const { return _spawned; }
  long Fired() const { return _fired; }

 private:
  void TopUpFire(const std::vector<MonsterFactory*>& sides) {
    Pool* pool = PoolManager::ProjectilePool();
    std::vector<ActorViewModelPtr> aims;
    for (const MonsterFactory* factory : sides) {
      for (const ActorViewRef& view : factory->ActorViews()) {
        const ActorViewModelPtr monster = view ? view->ActorViewModel() : nullptr;
        if (monster && monster->State() != ActorState::Dead) aims.push_back(monster);
      }
    }
    while (pool && pool->ActiveCount() < _projectiles && !_shooters.empty() && !aims.empty()) {
      const ActorViewModelPtr& owner = _shooters[_next % _shooters.size()];
      const engine::Vector2 from = owner->Position();
      auto* projectile = pool->Get<BaseProjectile>(_bullet->prefab(), engine::Vector3{from.x, from.y, 0.0f});
      if (!projectile) break;
      projectile->Initialize("Proj_Bullet", owner, nullptr, {}, {}, 1.0f);
      // Every other bullet at a monster, the rest past them: bullets that hit and bullets that fly their
      // whole range.
      const engine::Vector2 at = aims[(_next * 7) % aims.size()]->Position();
      const engine::Vector2 past{from.x + (at.x - from.x) * 3.0f, from.y + (at.y - from.y) * 3.0f};
      projectile->Shoot(_next % 2 == 0 ? at : past, nullptr).Forget();
      ++_next;
      ++_fired;
    }
  }

  int _monsters;
  size_t _projectiles;
  std::shared_ptr<IActorFactory> _squad;
  std::vector<ActorViewModelPtr> _shooters;
  const Tamborel::Table::TableProjectileData* _bullet = nullptr;
  engine::Vector2 _centre;
  size_t _next = 0;
  int _nextSpot = 0;
  long _spawned = 0;
  long _fired = 0;
};

void BM_WholeGameBattle(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  const fs::path folder = fs::temp_directory_path() / ("wv-bench-whole-game-" + std::to_string(getpid()));
  fs::remove_all(folder);
  {
    engine::Engine engine;
    if (!wvbench::HasBuiltRows(state, {"Unit0201", "Monster0001"})) return;
    engine::Random::InitState(7);
    fs::create_directories(folder);
    engine::Storage::SetPersistentDataPath(folder);
    wvbench::WriteMidGamePlayerSaves();
    engine::HeadlessDriver driver(engine);
    wv::scenes::RegisterContentLoaders();
    wv::scenes::RegisterGameScenes(engine.Scenes());
    // Nothing is drawn, as in a headless run: the frame is the game's own work.
    engine::RenderSystem::Get().SetDrawing(false);
    GrownBattle battle(static_cast<int>(state.range(0)), static_cast<size_t>(state.range(1)));
    if (!PlayIntoTheFight(engine, driver)) {
      state.SkipWithError("the battle's fight was not reached by play");
    } else if (!battle.Grow()) {
      state.SkipWithError("the battle has no squad, spawner or bullet row to grow");
    } else {
      for (int i = 0; i < kWarmUpFrames; ++i) {
        battle.Refill();
        driver.RunFrame();
      }
      std::vector<double> frames;
      frames.reserve(kFrames);
      double harness = 0.0;
      wvbench::BattleCounters counters(battle);
      for (auto _ : state) {
        const wvbench::FrameTimes t = MeasuredFrame(battle, driver);
        harness += Micros(t.loopStart - t.start);
        frames.push_back(Micros(t.end - t.start));
        state.PauseTiming();
        counters.Sample();
        state.ResumeTiming();
      }
      const int n = static_cast<int>(frames.size());
      wvbench::ReportFrameTimes(state, frames);
      state.counters["harness_us"] = harness / n;
      counters.Report(state);
      const InGameUI* screen = engine::FindObjectOfType<InGameUI>();
      state.counters["squad_cells"] = screen ? static_cast<double>(screen->BattleInfoCells().size()) : 0.0;
      const PlanetBattle* planetBattle = PlanetManager::Instance()->GetPlanetBattle();
      state.counters["statistic_rows"] = planetBattle ? planetBattle->StatisticDic().Count() : 0;
      state.counters["still_fighting"] = Map() && Map()->BattleState() == PlanetState::Play ? 1 : 0;
    }
    engine::Templates::Clear();
  }
  fs::remove_all(folder);
  engine::Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_WholeGameBattle)
    ->ArgNames({"monsters", "projectiles"})
    ->Args({500, 2000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

}  // namespace
