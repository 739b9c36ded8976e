#include "actors/UnitManager.h"

#include "actors/PlayerFactory.h"
#include "app/PoolManager.h"
#include "app/Util.h"
#include "combat/EffectSkillData.h"
#include "combat/effects/EffectFactory.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetManager.h"
#include "planet/SupportCapsule.h"
#include "tables/generated/TableAccess_TableEffect.h"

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

namespace {

void ShowEvolution(int effect, engine::Vector2 pos) {
  if (effect < 1 || effect > 3) return;
  const std::string key = "Evolution00000" + std::to_string(effect);
  const EffectSkillData request(Tamborel::Table::TableAccess::GetTableEffectData(key), 0.0f, 0.0f, 0.0f,
                                std::nullopt);
  EffectFactory::CreateEffect(request, engine::Vector3(pos.x, pos.y, 0.0f));
}

}  // namespace

void UnitManager::CreateUnit(const std::string& key, engine::Vector2 pos, int effect, float rand) {
  const engine::Vector2 p = Util::GetNearNavmeshPos(pos, rand);
  if (PlayerFactory) PlayerFactory->Create(key, p);
  ShowEvolution(effect, p);
}

engine::Task<> UnitManager::CreateCapsuleUnit(std::string key, engine::Vector2 pos, int effect, float rand) {
  const engine::Ref<UnitManager> self(this);
  PlanetManager* planet = _planetManager ? _planetManager.get() : PlanetManager::Instance();
  engine::Vector2 p = Util::GetNearNavmeshPos(pos, rand);
  for (int tries = 1; tries < 1000 && !(planet != nullptr && planet->IsRange(p)); ++tries) {
    p = Util::GetNearNavmeshPos(pos, rand);
  }
  Pool* objPool = PoolManager::ObjPool();
  SupportCapsule* capsule = objPool != nullptr
                                ? objPool->Get<SupportCapsule>("Capsule_00", engine::Vector3(p.x, p.y, 0.0f))
                                : nullptr;
  if (capsule != nullptr) {
    const engine::Ref<SupportCapsule> capsuleRef(capsule);
    co_await capsule->StartCapsuleAsync(this, nullptr);
    // The battle scene (and this manager with it) may have gone while the capsule fell.
    if (!self) co_return;
    if (PlayerFactory) PlayerFactory->Create(key, p);
    ShowEvolution(effect, p);
    if (capsuleRef) capsuleRef->FadeOutAsync().Forget();
    co_return;
  }
  if (PlayerFactory) PlayerFactory->Create(key, p);
  ShowEvolution(effect, p);
}
