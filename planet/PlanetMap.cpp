/*
 * Runs the fight on one loaded map: it readies the map's triggers and spawners, then plays the
 * stage's waves one after another until the last is beaten. The map's pieces are registered first,
 * StartPlanet then wires them to the planet's scope, and StartGame launches WaveAsync, a routine
 * that prepares a wave, counts down, releases the monsters, waits for them to fall and pays the
 * reward. Wave spawners are borrowed from the object pool, and their counts feed _monsterCount,
 * which decides when a wave is over. The token in _waveCts and the scope handle in _container
 * bound all of this, so the routine checks both after each wait. StopBt halts the fight but keeps
 * the objects, while Dispose also gives them up.
 */
#include "planet/PlanetMap.h"

#include <algorithm>
#include <memory>
#include <string>

#include "actors/IActorView.h"
#include "actors/IActorViewModel.h"
#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/SoundManager.h"
#include "app/TimeManager.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/render/Tilemap.h"
#include "engine/services/Haptics.h"
#include "engine/task/Tasks.h"
#include "framework/Enums.h"
#include "framework/Extensions.h"
#include "framework/Util.h"
#include "planet/ActiveTrigger.h"
#include "planet/BaseSpawner.h"
#include "planet/EventTriggers.h"
#include "planet/MonsterSpawner.h"
#include "planet/ObjViewModelFactory.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "popups/ArtifactSelectPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetDftData.h"
#include "tables/TablePlanetWaveData.h"
#include "tables/generated/TableAccess_TablePlanetDft.h"
#include "tables/generated/TableAccess_TablePlanetWave.h"
#include "ui/screens/InGameUI.h"
#include "userdata/UserDataDefault.h"

namespace {

// Also the time between showing a wave's pay and crediting it.
constexpr int kReviveDelayMs = 1500;
constexpr const char* kSpawnerTemplate = "TriggerSpawner";
constexpr float kSkillSpawnRadius = 5.0f;
// The tutorial's own wave, played as the tenth wave of the first stage of planet 1.
constexpr int kTutorialWaveIndex = 9;
constexpr const char* kTutorialWave = "WaveTuto1005";
// The in-battle currency's item: a wave's pay flies to the counter as that many of it, up to the cap.
constexpr const char* kCostItem = "InGameCost000";
constexpr int kMaxFlyingCost = 50;

// Both spellings mean that a spawn point stays empty in this wave; the later groups keep their own
// points.
bool IsNoSpawner(const std::string& key) {
  return key.empty() || key == "None";
}

}  // namespace

PlanetMap::PlanetMap() = default;

PlanetMap::~PlanetMap() = default;

void PlanetMap::OnDestroy() {
  Dispose();
}

void PlanetMap::SetTileMaps(engine::Tilemap* mainTileMap, engine::Tilemap* rangeTileMap,
                            engine::TilemapCollider2D* rangeTileMapCollider) {
  _mainTileMap = mainTileMap;
  _rangeTileMap = rangeTileMap;
  _rangeTileMapCollider = rangeTileMapCollider;
}

void PlanetMap::SetActiveTrigger(ActiveTrigger* activeTrigger) {
  _activeTrigger = activeTrigger;
}

// Triggers have to be registered before StartPlanet, which injects whatever the list holds at that
// moment; one added later would stay without the scope.
void PlanetMap::AddEventTrigger(BaseEventTrigger* trigger) {
  _eventTriggers.emplace_back(trigger);
}

void PlanetMap::AddTargetTrigger(PlanetTargetTrigger* trigger) {
  _targetTriggers.emplace_back(trigger);
}

// The group key is only stored here, because a spawner takes its group after Initialize, and that
// needs the scope StartPlanet receives.
void PlanetMap::AddPlacedSpawner(BaseSpawner* spawner, std::string spawnGroupKey) {
  _placedSpawners.push_back({engine::Ref<BaseSpawner>(spawner), std::move(spawnGroupKey)});
}

// White is set on both showing and hiding, so a green or red tint left by SetRange does not return
// the next time the range is shown.
void PlanetMap::ShowRange(bool show) {
  engine::Tilemap* range = _rangeTileMap.get();
  if (!range) return;
  range->gameObject().SetActive(show);
  range->SetColor(engine::Color::white());
}

// Resets the values of the last planet and prepares the map without starting a wave. The order
// matters: the wave source and the state command exist before triggers and spawners receive the
// scope, and Create is announced only when all of them are ready.
void PlanetMap::StartPlanet(engine::IObjectResolver& container) {
  _container = container.Handle();
  _disposables.Clear();
  _battleWave.SetValue(0);
  _monsterCount.SetValue(0);
  _waveTimer.SetValue(0.0f);
  _monsterPower.SetValue(0);
  // Null when the scope holds no table data or data of another kind. MaxWave then returns 0, and
  // StartGame ends the planet instead of playing it.
  _planetData = dynamic_cast<const Tamborel::Table::TablePlanetData*>(
      container.TryResolve<Tamborel::Table::ITableData>());
  if (_waveCts) TimeManager::StopTimer(_waveCts);
  _waveCts.emplace(TimeManager::GetCancellationTokenSource());
  // The command is replaced, not reused, so subscriptions to the previous one do not carry over.
  // Listeners of this planet have to subscribe after this point, and before the Execute at the end
  // if they need the first Create.
  _onBattleState = std::make_unique<engine::ReactiveCommand<std::pair<::PlanetState, bool>>>();
  // Units find targets again whenever something enters the map's active area; for the map's life.
  if (ActiveTrigger* trigger = _activeTrigger.get()) {
    // The callback keeps the handle instead of the container reference, since the trigger may fire
    // after the scope is gone; the handle then yields null and the event is dropped.
    const engine::ResolverRef scope = _container;
    trigger->OnActiveCommand()
        .Subscribe([scope](engine::Unit) {
          if (engine::IObjectResolver* resolver = scope.get()) {
            if (auto* unitManager = resolver->TryResolve<UnitManager>()) unitManager->ActiveUnit();
          }
        })
        .AddTo(*this);
  }
  ShowRange(false);
  // Without a spawn point the squad lands at the map's origin; StartGame ends such a planet.
  // A single point is no choice: it draws nothing from the shared random source.
  _playerSpawner = _playerSpawnPos.empty()       ? engine::Vector3{0, 0, 0}
                   : _playerSpawnPos.size() == 1 ? _playerSpawnPos.front()
                                                 : Tamborel::ListExtensions::Random(_playerSpawnPos);
  if (auto* camera = container.TryResolve<CameraManager>()) camera->SetCameraPos(_playerSpawner);
  for (const auto& trigger : _eventTriggers) {
    if (BaseEventTrigger* live = trigger.get()) container.Inject(*live);
  }
  for (const auto& trigger : _targetTriggers) {
    if (PlanetTargetTrigger* live = trigger.get()) container.Inject(*live);
  }
  for (const PlacedSpawner& placed : _placedSpawners) {
    if (BaseSpawner* live = placed.spawner.get()) {
      live->Initialize(_container);
      // Initialize comes first, and a placed spawner keeps its own radius, unlike a wave's
      // spawner, which takes the radius of the wave row.
      live->SetSpawnGroup(placed.spawnGroupKey, live->Radius());
    }
  }
  _onBattleState->Execute({::PlanetState::Create, false});
}

// Needs StartPlanet first: without a scope or a wave source it does nothing. The two checks for an
// unplayable stage come before the squad lands, so such a planet ends without units or a wave
// loop.
void PlanetMap::StartGame() {
  engine::IObjectResolver* const container = _container.get();
  if (!container || !_waveCts) return;
  if (_playerSpawnPos.empty()) return EndUnplayable("the map has no player spawn point");
  if (MaxWave() == 0) return EndUnplayable("the stage has no waves");
  if (auto* unitManager = container->TryResolve<UnitManager>())
    unitManager->StartPlanet({_playerSpawner.x, _playerSpawner.y}).Forget();
  // Placed spawners run beside the waves. They are not in _monsterSpawner, so their monsters
  // neither count in _monsterCount nor hold up the next wave.
  for (const PlacedSpawner& placed : _placedSpawners) {
    if (BaseSpawner* live = placed.spawner.get()) live->StartSpawn().Forget();
  }
  WaveAsync(_waveCts->Token()).Forget();
}

// Logs the reason and ends the planet with the same result as when the player leaves, so a stage
// with broken data leads out of the battle instead of leaving it standing still.
void PlanetMap::EndUnplayable(const std::string& reason) {
  engine::Debug::LogError("@@ PlanetMap : " + reason + " (" +
                          (_planetData ? _planetData->Key() + ", map " + _planetData->prefab() : "no stage") +
                          "); the planet ends");
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* planetManager = container->TryResolve<PlanetManager>())
      planetManager->EndPlanet(PlanetResultType::Exit, 0.5f);
  }
}

// A missing stage and a missing difficulty row both give 0, so StartGame needs only one test for
// either.
int PlanetMap::MaxWave() const {
  if (_planetData == nullptr) return 0;
  const auto* difficulty =
      Tamborel::Table::TableAccess::GetTablePlanetDftData(_planetData->planetDifficulty());
  return difficulty ? static_cast<int>(difficulty->waveGroups().size()) : 0;
}

// The wave index counts from 0 and is held to the last row. With three waves, 0, 1 and 2 pick
// their own rows, and 3, the value after the last wave is won, still picks the third. Null means
// that there is no stage, no wave list or no row for the key.
const Tamborel::Table::TablePlanetWaveData* PlanetMap::GetCurrentWaveData() const {
  if (_planetData == nullptr) return nullptr;
  const auto* difficulty =
      Tamborel::Table::TableAccess::GetTablePlanetDftData(_planetData->planetDifficulty());
  if (difficulty == nullptr || difficulty->waveGroups().empty()) return nullptr;
  const auto& waves = difficulty->waveGroups();
  const size_t index = static_cast<size_t>(_battleWave.Value());
  return Tamborel::Table::TableAccess::GetTablePlanetWaveData(index < waves.size() ? waves[index]
                                                                                   : waves.back());
}

// Sums all wave spawners anew on each change instead of adding and subtracting, so a spawner that
// has been destroyed simply drops out of the total.
void PlanetMap::UpdateMonsterCount() {
  int count = 0;
  for (const auto& spawner : _monsterSpawner) {
    if (const MonsterSpawner* live = spawner.get()) count += live->SpawnCnt().Value();
  }
  _monsterCount.SetValue(count);
}

void PlanetMap::UpdateMonsterPower() {
  int power = 0;
  for (const auto& spawner : _monsterSpawner) {
    if (const MonsterSpawner* live = spawner.get()) power += live->Power();
  }
  _monsterPower.SetValue(power);
}

// Borrows a spawner from the pool and hooks it into the monster count. The list holds only a
// reference: the pool keeps the object, and it has to go back through ReleaseSpawner. The caller
// still sets the group and starts the spawning.
MonsterSpawner* PlanetMap::TakeSpawner(engine::Vector3 pos) {
  Pool* pool = PoolManager::ObjPool();
  auto* spawner = pool ? pool->Get<TriggerSpawner>(kSpawnerTemplate, pos) : nullptr;
  if (spawner == nullptr) {
    engine::Debug::LogError("@@ PlanetMap : the object pool has no \"" + std::string(kSpawnerTemplate) +
                            "\"");
    return nullptr;
  }
  spawner->Initialize(_container);
  // The subscription sits in _disposables, which each new wave clears; a spawner left over from
  // the last wave then no longer triggers a recount.
  _disposables.Add(spawner->SpawnCnt().Subscribe([this](int) { UpdateMonsterCount(); }));
  _monsterSpawner.emplace_back(spawner);
  return spawner;
}

// Disposes before returning to the pool, because from the release on the pool may hand the same
// spawner out again.
void PlanetMap::ReleaseSpawner(MonsterSpawner& spawner) {
  spawner.Dispose();
  // Without a pool manager (the game closing) the spawner goes with the pool that made it.
  if (!PoolManager::IsValid()) return;
  if (Pool* pool = PoolManager::ObjPool()) pool->Release(&spawner);
}

// An empty key means the first group of the current wave. The spawner joins the wave's list, so
// monsters called in during a fight have to fall as well before that wave is over.
void PlanetMap::SpawnSkill(std::string key, engine::Vector3 pos) {
  if (key.empty()) {
    const auto* wave = GetCurrentWaveData();
    if (wave == nullptr || wave->monsters().empty()) return;
    key = wave->monsters().front();
  }
  MonsterSpawner* spawner = TakeSpawner(pos);
  if (spawner == nullptr) return;
  spawner->SetSpawnGroup(key, kSkillSpawnRadius);
  spawner->StartSpawn().Forget();
}

engine::Task<> PlanetMap::WaveAsync(engine::CancellationToken token) {
  engine::IObjectResolver* const container = _container.get();
  if (!container) co_return;
  // Resolved once, and used only while the planet scope lives: the loop ends at the first step
  // after the scope is gone.
  const engine::ResolverRef scope = _container;
  UnitManager* unitManager = container->TryResolve<UnitManager>();
  PlayerFactory* playerFactory = container->TryResolve<PlayerFactory>();
  PlanetItem* planetItem = container->TryResolve<PlanetItem>();
  PlanetBattle* planetBattle = container->TryResolve<PlanetBattle>();
  CameraManager* camera = container->TryResolve<CameraManager>();
  // The ability guide is read once, before the loop, while the interest guide is read at the end
  // of each wave; finishing the latter during a battle therefore counts from that wave on.
  const auto* userDataDefault = container->TryResolve<UserDataDefault>();
  // The first stage of planet 1 plays a wave of its own as its tenth until the ability guide is done.
  const bool tutorial = _planetData != nullptr && _planetData->category() == 1 && _planetData->level() == 0 &&
                        userDataDefault != nullptr &&
                        !userDataDefault->IsCompleteNewGuide(NewGuideType::Ability);
  // Lets the wait for the monsters test that the map still exists before it reads the count.
  const engine::Ref<PlanetMap> self(this);
  // Answers false once the scope is gone, so the wait ends and the scope check behind it leaves
  // the routine.
  auto paused = [scope, unitManager] { return scope && unitManager != nullptr && unitManager->IsPause(); };

  while (!token.IsCancellationRequested()) {
    // A wave does not begin while the units are paused (a popup of the last wave, the planet's end).
    if (!co_await engine::WaitWhile(paused, token).SuppressCancellationThrow() || !scope) co_return;

    // Each removal holds its own reference, so the list can be cleared right away while spawners
    // with monsters still on the field go back to the pool later.
    for (auto it = _monsterSpawner.rbegin(); it != _monsterSpawner.rend(); ++it)
      RemoveSpawnerAsync(*it, token).Forget();
    _disposables.Clear();
    _monsterSpawner.clear();

    const Tamborel::Table::TablePlanetWaveData* wave = GetCurrentWaveData();
    if (wave == nullptr) {
      EndUnplayable("the wave " + std::to_string(_battleWave.Value()) + " has no PlanetWave row");
      co_return;
    }
    // Taken from the regular row before the tutorial's wave may replace it.
    _waveTimer.SetValue(wave->time());
    if (tutorial && _battleWave.Value() == kTutorialWaveIndex) {
      // The countdown keeps the regular row's time.
      if (const auto* tutorialWave = Tamborel::Table::TableAccess::GetTablePlanetWaveData(kTutorialWave))
        wave = tutorialWave;
      else
        engine::Debug::LogError("@@ PlanetMap : no PlanetWave row \"" + std::string(kTutorialWave) +
                                "\"; the regular wave is played");
    }

    if (playerFactory) {
      playerFactory->ClearAI();
      if (unitManager) unitManager->DisableUnit();
      playerFactory->ReviveAll();
    }
    _battleState = ::PlanetState::Create;
    // The boss flag travels only with Create; Play is sent with false, so a listener that needs it
    // during the fight has to remember it from here.
    _onBattleState->Execute({::PlanetState::Create, wave->isBoss()});
    if (camera) camera->SetCameraZoom(static_cast<int>(::PlanetState::Create));
    ShowRange(true);

    const auto& groups = wave->monsters();
    // Group i stands at spawn point i. With the groups A, None, B and two points, A takes the
    // first point, the second stays empty, and B is dropped for want of a third.
    for (size_t i = 0; i < groups.size(); ++i) {
      if (IsNoSpawner(groups[i]) || i >= _waveSpawnPos.size()) continue;
      MonsterSpawner* spawner = TakeSpawner(_waveSpawnPos[i]);
      if (spawner == nullptr) continue;
      spawner->SetWaveData(wave);
      spawner->SetSpawnGroup(groups[i], wave->radius());
      spawner->SpawnViewModel();
    }
    // Needed when the wave made no spawner at all: no subscription would then report, and the
    // count would keep its old value.
    UpdateMonsterCount();

    // The power is summed two frames after the spawning, not in the same frame.
    if (!co_await engine::DelayFrame(2, token).SuppressCancellationThrow() || !scope) co_return;
    UpdateMonsterPower();
    // The screen takes the squad's and the wave's power as the full marks of its bars.
    if (auto* inGameUI = scope.get()->TryResolve<InGameUI>()) inGameUI->SetPower();

    // The countdown runs in real time, and only while the player can act on the squad.
    while (_waveTimer.Value() > 0.0f) {
      // A squad without units on the field freezes the countdown just as a pause does, so the
      // fight cannot start before a unit is placed.
      if (!co_await engine::NextFrame(token).SuppressCancellationThrow() || !scope) co_return;
      if (!paused() && playerFactory && playerFactory->ActorViews().Count() > 0)
        _waveTimer.SetValue(_waveTimer.Value() - engine::Time::unscaledDeltaTime());
    }

    // Units called from the screen land before the fight starts.
    const auto calling = [scope] {
      const InGameUI* inGameUI = scope ? scope.get()->TryResolve<InGameUI>() : nullptr;
      return inGameUI != nullptr && inGameUI->IsLock();
    };
    if (!co_await engine::WaitWhile(calling, token).SuppressCancellationThrow() || !scope) co_return;

    ShowRange(false);
    // The last step usually overshoots, for example 0.010 - 0.016 = -0.006; listeners are left
    // with an exact 0.
    _waveTimer.SetValue(0.0f);
    if (playerFactory) playerFactory->ResetOrigin();
    _onBattleState->Execute({::PlanetState::Play, false});
    _battleState = ::PlanetState::Play;
    if (camera) camera->SetCameraZoom(static_cast<int>(::PlanetState::Play));
    HapticManager::Haptic(static_cast<int>(engine::HapticPreset::Warning));
    // An entry of 0 is made for each squad unit before the fight, so units that never deal damage
    // are known to the battle too.
    if (playerFactory && planetBattle) {
      for (const ActorViewRef& view : playerFactory->ActorViews()) {
        const IActorView* live = view.get();
        const ActorViewModelPtr viewModel = live ? live->ActorViewModel() : nullptr;
        if (viewModel) planetBattle->AddDamage(viewModel->ID(), viewModel->Key(), 0);
      }
    }
    // The loop does not return on a wiped-out squad: the end is only pending, and a revive lets
    // the same wave go on.
    if (playerFactory && playerFactory->AliveActorCount() == 0) {
      if (auto* planetManager = scope.get()->TryResolve<PlanetManager>())
        planetManager->EndPlanet(PlanetResultType::Dead, 0.5f);
      if (!scope) co_return;
    }

    // The counters are shared because the release routines may outlast this one, which returns
    // early when cancelled. They are passed as parameters, which a coroutine copies into its
    // frame; captures would die with the temporary lambda.
    auto started = std::make_shared<int>(0);
    auto completed = std::make_shared<int>(0);
    for (const auto& spawner : _monsterSpawner) {
      MonsterSpawner* live = spawner.get();
      // A destroyed spawner is skipped before it is counted, or the wait below would never be met.
      if (!live) continue;
      *started += 1;
      // The spawner's own source ends the release when it is disposed, and the count goes on.
      [](MonsterSpawner& releasing, std::shared_ptr<int> done) -> engine::Task<> {
        co_await releasing.StartWaitSpawn();
        *done += 1;
      }(*live, completed)
                                                                      .Forget();
    }
    // Three started spawners need three completions; with none, 0 >= 0 ends the wait at once. This
    // wait comes before the one on the count, since the count can touch 0 while a spawner still
    // has monsters to release.
    if (!co_await engine::WaitUntil([started, completed] { return *completed >= *started; }, token)
             .SuppressCancellationThrow() ||
        !scope)
      co_return;
    if (!co_await engine::WaitWhile([self] { return self && self->_monsterCount.Value() > 0; }, token)
             .SuppressCancellationThrow() ||
        !scope)
      co_return;

    // The last wave leaves here, so it pays no reward and offers no artifact.
    if (IsMaxWave()) break;

    // The interest is paid once the player has been shown it.
    const bool interest =
        userDataDefault != nullptr && userDataDefault->IsCompleteNewGuide(NewGuideType::Intrs);
    // Worked out before the delay and before the artifacts are spent, since it reads the values of
    // the same income artifacts. Currency spent during the delay does not change it.
    const int cost = WaveReward(*wave, planetBattle, planetItem, interest);
    FlyCost(cost);
    if (!co_await engine::Delay(kReviveDelayMs, token).SuppressCancellationThrow() || !scope) co_return;
    if (playerFactory) playerFactory->ReviveAll();
    if (planetItem) planetItem->AddCost(cost);
    // The loop goes on at once; the next wave waits while the choice keeps the units paused.
    if (wave->isBoss()) OpenArtifactSelect(planetBattle);
    // The artifacts are spent first, then the three stats are brought up to date, so the next wave
    // starts from what is left.
    if (planetBattle) {
      planetBattle->SpendArtifact({ArtifactStatType::WaveIncome, ArtifactStatType::CostIncome,
                                   ArtifactStatType::BossIncome, ArtifactStatType::UnitStat,
                                   ArtifactStatType::EnemyStat, ArtifactStatType::Capacity});
      planetBattle->UpdateArtifactStat(ArtifactStatType::EnemyStat);
      planetBattle->UpdateArtifactStat(ArtifactStatType::UnitStat);
      planetBattle->UpdateArtifactStat(ArtifactStatType::Capacity);
      planetBattle->ClearStatistic();
    }
    _battleWave.SetValue(_battleWave.Value() + 1);
  }

  // The loop can also end by cancellation, so the success is confirmed here. IsMaxWave has to be
  // asked before the index moves past the last wave.
  if (token.IsCancellationRequested() || !IsMaxWave() || !scope) co_return;
  _battleWave.SetValue(_battleWave.Value() + 1);
  if (auto* planetManager = scope.get()->TryResolve<PlanetManager>())
    planetManager->EndPlanet(PlanetResultType::Success, 0.5f);
}

// The wave's base pay, plus interest once it is unlocked, plus the artifacts' share. With base 20,
// interest 3, wave income 5, cost income 2 at 40 currency held, and a boss bonus of 10: 20 + 3 + 5
// + 2 * 4 + 10 = 46. A missing battle or item system only drops its own part.
int PlanetMap::WaveReward(const Tamborel::Table::TablePlanetWaveData& wave, const PlanetBattle* planetBattle,
                          const PlanetItem* planetItem, bool interest) {
  int cost = wave.maxExp();
  if (planetItem && interest) cost += planetItem->Intrs();
  if (planetBattle) {
    // Each value is rounded on its own before use: a cost income of 1.6 at 40 currency pays 2 * 4
    // = 8.
    const auto artifact = [planetBattle](ArtifactStatType type) {
      return Tamborel::Util::ToIntRound(planetBattle->GetArtifactValue(type));
    };
    cost += artifact(ArtifactStatType::WaveIncome);
    if (planetItem) cost += artifact(ArtifactStatType::CostIncome) * (planetItem->Cost().Value() / 10);
    if (wave.isBoss()) cost += artifact(ArtifactStatType::BossIncome);
  }
  return cost;
}

// Shows the pay without crediting it, which WaveAsync does after the delay. A pay of 46 sends 46
// items; a pay of 120 sends 50, though all 120 are credited.
void PlanetMap::FlyCost(int cost) {
  engine::IObjectResolver* const container = _container.get();
  auto* factory = container != nullptr ? container->TryResolve<ObjViewModelFactory>() : nullptr;
  if (factory == nullptr || cost <= 0) return;
  // From where the last monster fell; before any fell, from the squad's landing place.
  const engine::Vector3 origin =
      PopoverManager::IsValid() ? PopoverManager::Instance()->FlowOrigin : _playerSpawner;
  for (int i = 0, count = std::min(cost, kMaxFlyingCost); i < count; ++i)
    factory->Create(kCostItem, origin, ItemType::Item, GradeType::Normal, ::Team::Player, nullptr);
}

void PlanetMap::OpenArtifactSelect(const PlanetBattle* planetBattle) {
  // An offer of nothing could never be closed, and the units would stay paused: a planet whose pool has
  // run out plays on without it.
  if (planetBattle == nullptr || !planetBattle->IsAvailableArtifact()) {
    // The index still points at the finished wave and counts from 0, hence the + 1.
    engine::Debug::LogWarning(
        "@@ PlanetMap : the artifact pool is empty; no artifact is offered after wave " +
        std::to_string(_battleWave.Value() + 1));
    return;
  }
  engine::IObjectResolver* const container = _container.get();
  PopupManager* popupManager = PopupManager::From(container);
  auto model = std::make_shared<ArtifactSelectPopupModel>();
  // The offer is created before any popup is added, so a failed offer leaves nothing on screen
  // that would hold the units paused.
  if (popupManager == nullptr || model->Create({}) == nullptr) return;
  popupManager->AddPopup<ArtifactSelectPopupView>(std::make_shared<ArtifactSelectPopupViewModel>(model));
}

// Waits until the spawner has neither living monsters nor dead ones still to clear; the wave
// itself waits only for the living. A destroyed spawner ends the wait as well. After a
// cancellation nothing is released here.
engine::Task<> PlanetMap::RemoveSpawnerAsync(engine::Ref<MonsterSpawner> spawner,
                                             engine::CancellationToken token) {
  const bool emptied = co_await engine::WaitWhile(
                           [spawner] {
                             const MonsterSpawner* live = spawner.get();
                             return live && (live->SpawnCnt().Value() > 0 || live->DeadCnt() > 0);
                           },
                           token)
                           .SuppressCancellationThrow();
  // The reference is looked up again because the spawner may have been destroyed during the wait.
  if (MonsterSpawner* live = spawner.get(); emptied && live) ReleaseSpawner(*live);
}

// Cancelling the source makes WaveAsync return from its current wait. The spawners are only
// stopped and stay in their lists, so Dispose can still release them.
void PlanetMap::StopBt() {
  if (_waveCts) TimeManager::StopTimer(_waveCts);
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* playerFactory = container->TryResolve<PlayerFactory>()) playerFactory->StopBt();
  }
  for (auto it = _monsterSpawner.rbegin(); it != _monsterSpawner.rend(); ++it) {
    if (MonsterSpawner* live = it->get()) live->Stop();
  }
  for (auto it = _placedSpawners.rbegin(); it != _placedSpawners.rend(); ++it) {
    if (BaseSpawner* live = it->spawner.get()) live->Stop();
  }
}

void PlanetMap::Dispose() {
  // The squad goes with the planet: its units stop and leave the field before the monsters do.
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* unitManager = container->TryResolve<UnitManager>(); unitManager && unitManager->PlayerFactory) {
      unitManager->PlayerFactory->StopFactory();
      unitManager->PlayerFactory->Dispose();
    }
  }
  // The wave routine is cancelled and the count subscriptions are dropped before any spawner goes,
  // so the teardown neither advances a wave nor triggers recounts.
  if (_waveCts) TimeManager::StopTimer(_waveCts);
  _disposables.Clear();
  // Wave spawners return to the pool, while the placed ones below are only disposed, as they
  // belong to the map.
  for (auto it = _monsterSpawner.rbegin(); it != _monsterSpawner.rend(); ++it) {
    if (MonsterSpawner* live = it->get()) ReleaseSpawner(*live);
  }
  _monsterSpawner.clear();
  // What stands on the map goes with it: its objects are destroyed with the map's, so the lists are
  // let go and a second Dispose finds nothing.
  for (auto it = _placedSpawners.rbegin(); it != _placedSpawners.rend(); ++it) {
    if (BaseSpawner* live = it->spawner.get()) live->Dispose();
  }
  _placedSpawners.clear();
  for (auto it = _targetTriggers.rbegin(); it != _targetTriggers.rend(); ++it) {
    if (PlanetTargetTrigger* live = it->get()) live->Dispose();
  }
  _targetTriggers.clear();
  for (auto it = _eventTriggers.rbegin(); it != _eventTriggers.rend(); ++it) {
    if (BaseEventTrigger* live = it->get()) live->Dispose();
  }
  _eventTriggers.clear();
  _onBattleState->Dispose();
  // Cleared last, because the squad's teardown above needs it. From here on StartGame, FlyCost and
  // the other users of the handle find no scope and do nothing.
  _container = nullptr;
}

bool PlanetMap::IsRange(engine::Vector2 pos) const {
  return Util::IsPositionOnTilemap(_rangeTileMap.get(), pos);
}

// Tints the range green when the position lies inside and red when outside; with range false it
// goes back to white. The result tells whether the position is inside in either case, and even
// without a tilemap to tint.
bool PlanetMap::SetRange(bool range, engine::Vector3 pos) {
  const bool inRange = IsRange({pos.x, pos.y});
  if (engine::Tilemap* tilemap = _rangeTileMap.get()) {
    tilemap->SetColor(!range    ? engine::Color::white()
                      : inRange ? engine::Color(0.0f, 1.0f, 0.0f, 1.0f)
                                : engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  }
  return inRange;
}

// Only x and y are searched; the height of the input is discarded and the result lies at z = 0.
engine::Vector3 PlanetMap::GetNearestTilePosition(engine::Vector3 pos) const {
  const engine::Vector2 nearest = Util::GetNearestPoint(_rangeTileMapCollider.get(), {pos.x, pos.y});
  return {nearest.x, nearest.y, 0.0f};
}
