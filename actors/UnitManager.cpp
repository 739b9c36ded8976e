/*
 * Keeps track of what is active around the manager's trigger area and brings new squad units onto
 * the map. Enemy units entering the area list the factory that made them, while buildings are
 * listed themselves and have their behaviour trees run only while inside. Initialize must come
 * first, as it sets the layer masks, the random source, the squad factory and the global unit that
 * the rest relies on. EndPlanet stops the listed buildings and empties both lists. Delivery by
 * capsule spans several frames, so those coroutines check that the manager still exists after they
 * wait.
 */
#include "actors/UnitManager.h"

#include <algorithm>

#include "actors/BaseUnitModel.h"
#include "actors/BaseUnitViewModel.h"
#include "actors/IBuildingViewModel.h"
#include "actors/IUnitView.h"
#include "actors/PlayerFactory.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/Util.h"
#include "combat/effects/EffectFactory.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/task/Tasks.h"
#include "planet/PlanetManager.h"
#include "planet/SupportCapsule.h"
#include "tables/TableSpawnPackData.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tables/generated/TableAccess_TableSpawnPack.h"

// Layer indices and the combined mask are shared by the whole program and hold 0 until Initialize
// fills them.
int UnitManager::PlayerUnitLayer = 0;
int UnitManager::EnemyUnitLayer = 0;
int UnitManager::AllUnitLayer = 0;

namespace {

constexpr const char* kGlobalUnitKey = "Global000000";
constexpr int kPlacementSamples = 1000;

// Asks the object that carries the collider. A null result means it is no actor, and both trigger
// handlers then ignore it.
IActorView* ActorViewOf(engine::Collider2D& collider) {
  return collider.gameObject().GetComponent<IActorView>();
}

}  // namespace

void UnitManager::AddActiveArea(engine::GameObject& managerObject, engine::Vector2 size) {
  const int layer = Util::ActiveAreaLayer();
  // A negative layer means the name could not be resolved; the object then keeps its present layer
  // and the collision matrix is left alone.
  if (layer >= 0) {
    managerObject.SetLayer(layer);
    // A projectile stops at any collider that is not an actor, so without this shots would end at
    // the area itself.
    if (const int projectiles = ProjectileLayer(); projectiles >= 0)
      engine::Physics2D::IgnoreLayerCollision(layer, projectiles);
  }
  auto* area = managerObject.AddComponent<engine::BoxCollider2D>();
  area->SetSize(size);
  area->SetIsTrigger(true);
}

void UnitManager::Initialize(engine::IObjectResolver& container) {
  // Seeded from the engine's source, so one seed replays a whole battle.
  _random.InitState(static_cast<uint32_t>(engine::Random::Range(0, 2147483647)));
  PlayerUnitLayer = engine::LayerMask::NameToLayer("Player");
  EnemyUnitLayer = engine::LayerMask::NameToLayer("Monster");
  AllUnitLayer = 0;
  // A missing layer is -1, and shifting by a negative count is undefined, hence the tests. With
  // layers 8 and 9 the mask becomes 256 + 512 = 768.
  if (PlayerUnitLayer >= 0) AllUnitLayer |= 1 << PlayerUnitLayer;
  if (EnemyUnitLayer >= 0) AllUnitLayer |= 1 << EnemyUnitLayer;
  if (auto* factory = container.TryResolve<::PlayerFactory>()) {
    // Takes a share in the resolved factory. The lock comes back empty when no shared pointer owns
    // the factory, which the error below reports.
    PlayerFactory = factory->weak_from_this().lock();
    if (!PlayerFactory) engine::Debug::LogError("PlayerFactory must be registered as a shared instance");
  }
  _planetManager = container.TryResolve<PlanetManager>();
  _isPause = false;
  _monsterCount = 0;
  SpawnRate = 0.0f;
  FadeTime = 7.0f;

  // A second injection (a new battle scope on the same scene) replaces the owner of the first.
  ReleaseGlobalUnit();
  auto model = ActorModel::Create<BaseUnitModel>(kGlobalUnitKey, ::Team::Player);
  // The global unit gets an empty factory handle because no factory made it; this manager has to
  // release it.
  GlobalUnitViewModel = std::make_shared<BaseUnitViewModel>(model, std::weak_ptr<IActorFactory>());
}

// The early return lets this run before the first unit exists and again after a release. The
// pointer is dropped last, since both calls before it need the object.
void UnitManager::ReleaseGlobalUnit() {
  if (!GlobalUnitViewModel) return;
  GlobalUnitViewModel->Dispose();
  GlobalUnitViewModel->Destroy();
  GlobalUnitViewModel.reset();
}

void UnitManager::OnDestroy() {
  // Buildings are stopped first, while the global unit still exists; the base class is torn down
  // last.
  EndPlanet();
  ReleaseGlobalUnit();
  MonoSingleton<UnitManager>::OnDestroy();
}

// The flag is kept as well as applied: a building that enters during a pause is listed but not
// started, and the loop below starts it on resume.
void UnitManager::SetIsPause(bool isPause) {
  _isPause = isPause;
  for (const ActorViewRef& view : ActiveBuildings) {
    const auto building =
        view ? std::dynamic_pointer_cast<IBuildingViewModel>(view->ActorViewModel()) : nullptr;
    // A building's view model is gone once its view was disposed; nothing may start a loop on it.
    const auto* actor = dynamic_cast<const ActorViewModel*>(building.get());
    if (!building || (actor && actor->IsDisposed())) continue;
    if (isPause) {
      building->StopBt();
    } else {
      building->ExecuteBt();
    }
  }
}

void UnitManager::SetMonsterCount(int count) {
  _monsterCount = count;
  // The limits are exclusive and tested from the top down: 151 gives 3 seconds, 150 gives 4 and 50
  // still gives 7. The larger the count, the shorter the fade.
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
  // The wait is tied to this object's destruction through the token. The active lists are not
  // touched here; EndPlanet clears them.
  co_await engine::NextFrame(destroyCancellationToken());
}

void UnitManager::EndPlanet() {
  for (const ActorViewRef& view : ActiveBuildings) {
    const auto building =
        view ? std::dynamic_pointer_cast<IBuildingViewModel>(view->ActorViewModel()) : nullptr;
    // Stopping comes before the clear, because OnTriggerExit2D skips a building that is no longer
    // listed and would not stop it later.
    if (building) building->StopBt();
  }
  ActiveBuildings.clear();
  ActiveFactories.clear();
}

int UnitManager::GetRandom() {
  // Each call advances the sequence seeded in Initialize, so an added or dropped call shifts the
  // later results of a replay.
  return _random.Range(0, 9999);
}

const engine::ReadOnlyReactiveProperty<int>& UnitManager::PlayerPower() const {
  // The result is a reference, so a member serves when there is no squad. A caller that took it
  // before the factory was set stays on that member and does not switch over.
  return PlayerFactory ? PlayerFactory->Power() : _noSquadPower;
}

void UnitManager::OnTriggerEnter2D(engine::Collider2D& other) {
  // Once the planet is ending, nothing new is listed or started.
  if (_planetManager && (_planetManager->PlanetState == PlanetState::End ||
                         _planetManager->PlanetState == PlanetState::Destroy)) {
    return;
  }
  IActorView* view = ActorViewOf(other);
  if (view == nullptr) return;
  const ActorViewModelPtr viewModel = view->ActorViewModel();
  if (!viewModel) return;
  // The squad's own colliders may pass through the area: its factory is never searched for enemies.
  if (viewModel->Team() == ::Team::Player) return;
  if (dynamic_cast<IUnitView*>(view) != nullptr) {
    auto* unit = dynamic_cast<IUnitViewModel*>(viewModel.get());
    if (unit == nullptr) return;
    const auto [factory, listed] = unit->ActiveSpawner();
    // A helper of no team belongs to the squad: its factory is the squad's, never an enemy's.
    if (factory && factory == PlayerFactory) return;
    // Many units of one factory may be inside together, so the search keeps the factory in the
    // list once.
    if (listed && factory &&
        std::find(ActiveFactories.begin(), ActiveFactories.end(), factory) == ActiveFactories.end())
      ActiveFactories.push_back(factory);
    return;
  }
  if (dynamic_cast<IBuildingView*>(view) != nullptr) {
    const ActorViewRef ref(view);
    // A building already listed returns here, before its tree could be started a second time.
    if (std::find(ActiveBuildings.begin(), ActiveBuildings.end(), ref) != ActiveBuildings.end()) return;
    ActiveBuildings.push_back(ref);
    if (!_isPause) {
      if (auto* building = dynamic_cast<IBuildingViewModel*>(viewModel.get())) building->ExecuteBt();
    }
  }
}

// Unlike entry, this has no planet state test, so actors can still leave while the planet ends.
void UnitManager::OnTriggerExit2D(engine::Collider2D& other) {
  IActorView* view = ActorViewOf(other);
  if (view == nullptr) return;
  const ActorViewModelPtr viewModel = view->ActorViewModel();
  if (dynamic_cast<IUnitView*>(view) != nullptr) {
    // A null view model passes through the cast as null and is caught by the next test.
    auto* unit = dynamic_cast<IUnitViewModel*>(viewModel.get());
    if (unit == nullptr || unit->Team() == ::Team::Player) return;
    const auto [factory, unlisted] = unit->DeactiveSpawner();
    // The unit's answer decides: while it reports nothing unlisted, the factory stays in the list
    // although this unit has left.
    if (!unlisted || !factory) return;
    std::erase(ActiveFactories, factory);
    return;
  }
  if (dynamic_cast<IBuildingView*>(view) != nullptr) {
    const ActorViewRef ref(view);
    const auto it = std::find(ActiveBuildings.begin(), ActiveBuildings.end(), ref);
    if (it == ActiveBuildings.end()) return;
    ActiveBuildings.erase(it);
    if (auto* building = dynamic_cast<IBuildingViewModel*>(viewModel.get())) building->StopBt();
  }
}

void UnitManager::ShowEvolution(int effect, engine::Vector2 pos) {
  // Values outside 1 to 3 show nothing, which is how CreateGroup asks for no effect with 0. An
  // effect of 2 gives the key "Evolution000002".
  if (effect < 1 || effect > 3) return;
  const std::string key = "Evolution00000" + std::to_string(effect);
  const auto* row = Tamborel::Table::TableAccess::GetTableEffectData(key);
  EffectFactory::CreateEffect(EffectSkillData(row, 0.0f, 0.0f, 0.0f, std::nullopt),
                              engine::Vector3(pos.x, pos.y, 0.0f));
}

ActorViewRef UnitManager::CreateUnit(const std::string& key, engine::Vector2 pos, int effect, float rand) {
  // Sampled once, so the unit and the effect share the same spot. Without a squad factory the
  // result is null, but the effect is still shown.
  const engine::Vector2 p = Util::GetNearNavmeshPos(pos, rand);
  ActorViewRef view = PlayerFactory ? PlayerFactory->Create(key, p) : nullptr;
  ShowEvolution(effect, p);
  return view;
}

// The key is taken by value so that it lives in the coroutine's frame across the landing; a
// reference could dangle by then.
engine::Task<> UnitManager::CreateCapsuleUnit(std::string key, engine::Vector2 pos, int effect, float rand) {
  const engine::Ref<UnitManager> self(this);
  engine::Vector2 p = pos;
  // Draws points until one lies within the planet's range. If none of the 1000 does, the last one
  // drawn is used.
  for (int i = 0; i < kPlacementSamples; ++i) {
    p = Util::GetNearNavmeshPos(pos, rand);
    if (_planetManager && _planetManager->IsRange(p)) break;
  }
  engine::Ref<SupportCapsule> capsule;
  if (Pool* pool = PoolManager::ObjPool())
    capsule = pool->Get<SupportCapsule>("Capsule_00", engine::Vector3(p.x, p.y, 0.0f));
  // A capsule stopped on its way (the scene closing, the pools gathered) delivers nothing.
  bool landed = true;
  // With no capsule from the pool, landed stays true and the unit is made at once.
  if (capsule) landed = co_await capsule->StartCapsuleAsync(this, nullptr);
  // The scene may have closed during the landing.
  if (!self || !landed) co_return;
  if (PlayerFactory) PlayerFactory->Create(key, p);
  ShowEvolution(effect, p);
  if (capsule) capsule->FadeOutAsync().Forget();
}

engine::Task<> UnitManager::CreateGroup(std::string key, engine::Vector2 pos) {
  const engine::Ref<UnitManager> self(this);
  const auto* pack = Tamborel::Table::TableAccess::GetTableSpawnPackData(key);
  if (pack == nullptr) co_return;
  const auto& keys = pack->keyList();
  const auto& counts = pack->cntList();
  // Keys and counts pair up by index, and the shorter list ends the loop. Keys A and B with counts
  // 2 and 1 deliver A, A, B, each starting after the one before has finished.
  for (size_t i = 0; i < keys.size() && i < counts.size(); ++i) {
    for (int n = 0; n < counts[i]; ++n) {
      // Tested before each delivery, because the manager may be destroyed while the previous one
      // is awaited.
      if (!self) co_return;
      co_await CreateCapsuleUnit(keys[i], pos, 0, 1.0f);
    }
  }
}

engine::Vector2 UnitManager::GetNearPos(engine::Vector2 pos, float rand, float minDist) {
  if (minDist == 0.0f) return {};
  const float minDist2 = minDist * minDist;
  engine::Vector2 p;
  for (int i = 0; i < kPlacementSamples; ++i) {
    p = Util::GetNearNavmeshPos(pos, rand);
    bool clear = true;
    if (PlayerFactory) {
      for (const ActorViewRef& view : PlayerFactory->ActorViews()) {
        const ActorViewModelPtr unit = view ? view->ActorViewModel() : nullptr;
        if (!unit) continue;
        const engine::Vector2 d{unit->Position().x - p.x, unit->Position().y - p.y};
        // Squared lengths avoid a square root. With a minimum of 5, a unit offset by (3, 4) gives
        // 9 + 16 = 25, which is not below 25, so the point counts as clear.
        if (d.x * d.x + d.y * d.y < minDist2) {
          clear = false;
          break;
        }
      }
    }
    if (clear) return p;
  }
  // In a crowded spot the last sample is returned even though it is too close, so the distance is
  // not guaranteed.
  return p;
}
