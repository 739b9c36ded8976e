#include "actors/UnitManager.h"

#include "actors/PlayerFactory.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetManager.h"

int UnitManager::PlayerUnitLayer = 0;
int UnitManager::EnemyUnitLayer = 0;
int UnitManager::AllUnitLayer = 0;

void UnitManager::Initialize(engine::IObjectResolver& container) {
  // Seeded from the engine's source, so one seed replays a whole battle.
  _random.InitState(static_cast<uint32_t>(engine::Random::Range(0, 2147483647)));
  PlayerUnitLayer = engine::LayerMask::NameToLayer("Player");
  EnemyUnitLayer = engine::LayerMask::NameToLayer("Monster");
  AllUnitLayer = 0;
  if (PlayerUnitLayer >= 0) AllUnitLayer |= 1 << PlayerUnitLayer;
  if (EnemyUnitLayer >= 0) AllUnitLayer |= 1 << EnemyUnitLayer;
  if (auto* factory = container.TryResolve<::PlayerFactory>()) {
    PlayerFactory = factory->weak_from_this().lock();
    if (!PlayerFactory) engine::Debug::LogError("PlayerFactory must be registered as a shared instance");
  }
  _planetManager = container.TryResolve<PlanetManager>();
  _isPause = false;
  _monsterCount = 0;
  SpawnRate = 0.0f;
  FadeTime = 7.0f;
}

void UnitManager::SetMonsterCount(int count) {
  _monsterCount = count;
  if (count > 150) {
    FadeTime = 3.0f;
  } else if (count > 100) {
    FadeTime = 4.0f;
  } else if (count > 50) {
    FadeTime = 5.0f;
  } else {
    FadeTime = 7.0f;
  }
}

engine::Task<> UnitManager::StartPlanet(engine::Vector2 /*pos*/) {
  _monsterCount = 0;
  SpawnRate = 0.0f;
  FadeTime = 7.0f;
  co_await engine::NextFrame(destroyCancellationToken());
}

int UnitManager::GetRandom() {
  return _random.Range(0, 9999);
}
