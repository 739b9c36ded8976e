#include "planet/PlanetMap.h"

#include <string>

#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/TimeManager.h"
#include "engine/core/Time.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "framework/Enums.h"
#include "framework/Extensions.h"
#include "planet/MonsterSpawner.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetDftData.h"
#include "tables/TablePlanetWaveData.h"
#include "tables/generated/TableAccess_TablePlanetDft.h"
#include "tables/generated/TableAccess_TablePlanetWave.h"

namespace {

constexpr int kReviveDelayMs = 1500;

bool IsNoSpawner(const std::string& key) {
  return key.empty() || key == "None";
}

}  // namespace

PlanetMap::PlanetMap() = default;

PlanetMap::~PlanetMap() = default;

void PlanetMap::OnDestroy() {
  Dispose();
}

void PlanetMap::StartPlanet(engine::IObjectResolver& container) {
  _container = container.Handle();
  _disposables.Clear();
  _battleWave.SetValue(0);
  _monsterCount.SetValue(0);
  _waveTimer.SetValue(0.0f);
  _monsterPower.SetValue(0);
  _planetData = dynamic_cast<const Tamborel::Table::TablePlanetData*>(
      container.TryResolve<Tamborel::Table::ITableData>());
  if (_waveCts) TimeManager::StopTimer(_waveCts);
  _waveCts.emplace(TimeManager::GetCancellationTokenSource());
  _playerSpawner =
      _playerSpawnPos.empty() ? engine::Vector3{0, 0, 0} : Tamborel::ListExtensions::Random(_playerSpawnPos);
  if (auto* camera = container.TryResolve<CameraManager>()) camera->SetCameraPos(_playerSpawner);
}

void PlanetMap::StartGame() {
  engine::IObjectResolver* const container = _container.get();
  if (!container || !_waveCts) return;
  if (auto* unitManager = container->TryResolve<UnitManager>())
    unitManager->StartPlanet({_playerSpawner.x, _playerSpawner.y}).Forget();
  WaveAsync(_waveCts->Token()).Forget();
}

int PlanetMap::MaxWave() const {
  if (_planetData == nullptr) return 0;
  const auto* difficulty =
      Tamborel::Table::TableAccess::GetTablePlanetDftData(_planetData->planetDifficulty());
  return difficulty ? static_cast<int>(difficulty->waveGroups().size()) : 0;
}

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

void PlanetMap::UpdateMonsterCount() {
  int count = 0;
  for (const auto& spawner : _monsterSpawner) count += spawner->SpawnCnt().Value();
  _monsterCount.SetValue(count);
}

void PlanetMap::UpdateMonsterPower() {
  int power = 0;
  for (const auto& spawner : _monsterSpawner) power += spawner->Power();
  _monsterPower.SetValue(power);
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
  CameraManager* camera = container->TryResolve<CameraManager>();
  const engine::Ref<PlanetMap> self(this);
  auto paused = [scope, unitManager] { return scope && unitManager != nullptr && unitManager->IsPause(); };

  while (!token.IsCancellationRequested()) {
    // A wave does not begin while the units are paused (a popup of the last wave, the planet's end).
    if (!co_await engine::WaitWhile(paused, token).SuppressCancellationThrow() || !scope) co_return;

    for (auto it = _monsterSpawner.rbegin(); it != _monsterSpawner.rend(); ++it)
      RemoveSpawnerAsync(*it, token).Forget();
    _disposables.Clear();
    _monsterSpawner.clear();

    const Tamborel::Table::TablePlanetWaveData* wave = GetCurrentWaveData();
    if (wave == nullptr) co_return;
    _waveTimer.SetValue(wave->time());

    if (playerFactory) {
      playerFactory->ClearAI();
      if (unitManager) unitManager->DisableUnit();
      playerFactory->ReviveAll();
    }
    _battleState = ::PlanetState::Create;
    if (camera) camera->SetCameraZoom(static_cast<int>(::PlanetState::Create));

    const auto& groups = wave->monsters();
    for (size_t i = 0; i < groups.size(); ++i) {
      if (IsNoSpawner(groups[i]) || i >= _waveSpawnPos.size()) continue;
      auto spawner = std::make_shared<TriggerSpawner>(_waveSpawnPos[i]);
      spawner->Initialize(_container);
      spawner->SetWaveData(wave);
      spawner->SetSpawnGroup(groups[i], wave->radius());
      _disposables.Add(spawner->SpawnCnt().Subscribe([this](int) { UpdateMonsterCount(); }));
      spawner->SpawnViewModel();
      _monsterSpawner.push_back(std::move(spawner));
    }
    UpdateMonsterCount();

    if (!co_await engine::DelayFrame(2, token).SuppressCancellationThrow() || !scope) co_return;
    UpdateMonsterPower();

    // The countdown runs in real time, and only while the player can act on the squad.
    while (_waveTimer.Value() > 0.0f) {
      if (!co_await engine::NextFrame(token).SuppressCancellationThrow() || !scope) co_return;
      if (!paused() && playerFactory && playerFactory->ActorViews().Count() > 0)
        _waveTimer.SetValue(_waveTimer.Value() - engine::Time::unscaledDeltaTime());
    }

    _waveTimer.SetValue(0.0f);
    if (playerFactory) playerFactory->ResetOrigin();
    _battleState = ::PlanetState::Play;
    if (camera) camera->SetCameraZoom(static_cast<int>(::PlanetState::Play));
    if (playerFactory && playerFactory->AliveActorCount() == 0) {
      if (auto* planetManager = scope.get()->TryResolve<PlanetManager>())
        planetManager->EndPlanet(PlanetResultType::Dead, 0.5f);
      if (!scope) co_return;
    }

    // Units look for targets again once the fight is on.
    if (unitManager) unitManager->ActiveUnit();
    auto started = std::make_shared<int>(0);
    auto completed = std::make_shared<int>(0);
    for (const auto& spawner : _monsterSpawner) {
      *started += 1;
      [](std::shared_ptr<MonsterSpawner> releasing, std::shared_ptr<int> done) -> engine::Task<> {
        co_await releasing->StartWaitSpawn();
        *done += 1;
      }(spawner, completed)
                                                                                      .Forget();
    }
    if (!co_await engine::WaitUntil([started, completed] { return *completed >= *started; }, token)
             .SuppressCancellationThrow() ||
        !scope)
      co_return;
    if (!co_await engine::WaitWhile([self] { return self && self->_monsterCount.Value() > 0; }, token)
             .SuppressCancellationThrow() ||
        !scope)
      co_return;

    if (IsMaxWave()) break;

    const int cost = wave->maxExp();
    if (!co_await engine::Delay(kReviveDelayMs, token).SuppressCancellationThrow() || !scope) co_return;
    if (playerFactory) playerFactory->ReviveAll();
    if (planetItem) planetItem->AddCost(cost);
    _battleWave.SetValue(_battleWave.Value() + 1);
  }

  if (token.IsCancellationRequested() || !IsMaxWave() || !scope) co_return;
  _battleWave.SetValue(_battleWave.Value() + 1);
  if (auto* planetManager = scope.get()->TryResolve<PlanetManager>())
    planetManager->EndPlanet(PlanetResultType::Success, 0.5f);
}

engine::Task<> PlanetMap::RemoveSpawnerAsync(std::shared_ptr<MonsterSpawner> spawner,
                                             engine::CancellationToken token) {
  const bool emptied =
      co_await engine::WaitWhile(
          [spawner] { return spawner->SpawnCnt().Value() > 0 || spawner->DeadCnt() > 0; }, token)
          .SuppressCancellationThrow();
  if (emptied) spawner->Dispose();
}

void PlanetMap::StopBt() {
  if (_waveCts) TimeManager::StopTimer(_waveCts);
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* playerFactory = container->TryResolve<PlayerFactory>()) playerFactory->StopBt();
  }
  for (auto it = _monsterSpawner.rbegin(); it != _monsterSpawner.rend(); ++it) (*it)->Stop();
}

void PlanetMap::Dispose() {
  // The squad goes with the planet: its units stop and leave the field before the monsters do.
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* unitManager = container->TryResolve<UnitManager>(); unitManager && unitManager->PlayerFactory) {
      unitManager->PlayerFactory->StopFactory();
      unitManager->PlayerFactory->Dispose();
    }
  }
  if (_waveCts) TimeManager::StopTimer(_waveCts);
  for (auto it = _monsterSpawner.rbegin(); it != _monsterSpawner.rend(); ++it) (*it)->Dispose();
  _monsterSpawner.clear();
  _disposables.Clear();
  _container = nullptr;
}

bool PlanetMap::IsRange(engine::Vector2 /*pos*/) const {
  return true;
}

bool PlanetMap::SetRange(bool /*range*/, engine::Vector3 /*pos*/) {
  return true;
}

engine::Vector3 PlanetMap::GetNearestTilePosition(engine::Vector3 pos) const {
  return {pos.x, pos.y, 0.0f};
}
