#include "planet/PlanetManager.h"

#include <stdexcept>

#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/LogData.h"
#include "app/LogManager.h"
#include "app/PoolManager.h"
#include "app/TutorialProcessor.h"
#include "app/Util.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/task/Tasks.h"
#include "framework/EnumTable.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetMap.h"
#include "popups/PopupManager.h"
#include "tables/TableBuildingStatData.h"
#include "tables/TableDefineData.h"
#include "tables/TableDropItemData.h"
#include "tables/TableItemData.h"
#include "tables/TablePlanetData.h"
#include "tables/TableUnitStatData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "ui/screens/InGameUI.h"
#include "ui/widgets/VirtualJoystick.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataPlanet.h"
#include "userdata/UserDataQuest.h"

::PlanetState PlanetManager::BattleState() const {
  const PlanetMap* map = _planetMap.get();
  return map ? map->BattleState() : ::PlanetState::Ready;
}

bool PlanetManager::IsRange(engine::Vector2 pos) const {
  const PlanetMap* map = _planetMap.get();
  return map != nullptr && map->IsRange(pos);
}

void PlanetManager::KillUnit(const Tamborel::Table::TableUnitStatData* unitStatData, int /*score*/,
                             engine::Vector3 pos) {
  if (unitStatData == nullptr) return;
  Drop(unitStatData->dropItem(), unitStatData->minDrop(), unitStatData->maxDrop());
  AddEventCondition(PlanetEventConditionType::Kill, unitStatData->Key(), 1, pos);
}

void PlanetManager::Drop(const std::string& dropKey, int minDrop, int maxDrop) {
  if (dropKey.empty() || !_planetItem) return;
  const auto* drop = Tamborel::Table::TableAccess::GetTableDropItemData(dropKey);
  if (drop == nullptr) {
    engine::Debug::LogError("PlanetManager: the drop table \"" + dropKey + "\" has no DropItem row");
    return;
  }
  // From minDrop to maxDrop inclusive; a reversed pair drops minDrop.
  const int count = maxDrop > minDrop ? _dropRandom.Range(minDrop, maxDrop + 1) : minDrop;
  if (count <= 0) return;
  for (const Tamborel::Table::ItemData& item : drop->GetDropItem(count, _dropRandom)) {
    if (item.TableItemData == nullptr || item.Cnt <= 0) continue;
    _planetItem->AddDrop(item.TableItemData->Key(), item.Cnt);
  }
}

void PlanetManager::KillBuilding(const Tamborel::Table::TableBuildingStatData* buildingStatData,
                                 int /*score*/, engine::Vector3 pos) {
  if (buildingStatData == nullptr) return;
  Drop(buildingStatData->dropItem(), buildingStatData->minDrop(), buildingStatData->maxDrop());
  AddEventCondition(PlanetEventConditionType::Kill, buildingStatData->Key(), 1, pos);
}

void PlanetManager::AddEventCondition(PlanetEventConditionType /*type*/, const std::string& /*key*/,
                                      float /*value*/, engine::Vector3 /*pos*/) {}

void PlanetManager::SpawnGroup(const std::string& /*key*/, engine::Vector3 /*pos*/) {}

void PlanetManager::UseCapsule(const Tamborel::Table::TableCapsuleGroupData* /*capsuleGroupData*/,
                               engine::Vector3 /*pos*/, int /*ownerId*/) {}

void PlanetManager::SetPlanetMap(PlanetMap* planetMap) {
  _planetMap = planetMap;
}

engine::Task<bool> PlanetManager::Create() {
  const engine::CancellationToken token = destroyCancellationToken();
  co_await Destroy();
  token.ThrowIfCancellationRequested();
  if (!_planetData) throw std::runtime_error("no Planet row for the chosen stage");
  const std::string& mapName = _planetData->prefab();
  const auto mapTemplate = engine::Resources::Load<engine::GameObjectTemplate>("Map/Planet/" + mapName);
  if (!mapTemplate) throw std::runtime_error("the map template Map/Planet/" + mapName + " is missing");
  engine::GameObject* mapObject = engine::Templates::Instantiate(*mapTemplate, engine::Vector3{0, 0, 0});
  PlanetMap* map = mapObject->GetComponent<PlanetMap>();
  if (!map) {
    engine::Object::Destroy(mapObject);
    throw std::runtime_error("the map template Map/Planet/" + mapName + " has no PlanetMap");
  }
  SetPlanetMap(map);

  for (const std::string& name : {"Map/NavMesh/" + mapName, "Map/NavMesh/" + mapName + "_air"}) {
    const auto source = engine::Resources::Load<engine::TextAsset>(name);
    std::string error;
    const auto data = source ? engine::NavMeshData::FromJson(source->text(), &error) : nullptr;
    if (!data) throw std::runtime_error("the navigation mesh " + name + " could not be built: " + error);
    engine::NavMesh::AddNavMeshData(data);
  }

  // Agents find their mesh when they are enabled: switching the surface off and on binds the ones
  // already placed to the meshes just added.
  engine::IObjectResolver* const container = _container.get();
  engine::NavMeshSurface* surface = container ? container->TryResolve<engine::NavMeshSurface>() : nullptr;
  const engine::Ref<engine::GameObject> surfaceObject(
      surface ? (surface->transform().parent() ? &surface->transform().parent()->gameObject()
                                               : &surface->gameObject())
              : nullptr);
  co_await engine::DelayFrame(2, token);
  if (surfaceObject) surfaceObject->SetActive(false);
  co_await engine::DelayFrame(2, token);
  if (surfaceObject) surfaceObject->SetActive(true);
  co_return true;
}

void PlanetManager::Initialize(engine::IObjectResolver& container) {
  PlanetState = ::PlanetState::Ready;
  _container = container.Handle();
  // Seeded from the engine's source, so one seed drops the same items.
  _dropRandom.InitState(static_cast<uint32_t>(engine::Random::Range(0, 2147483647)));

  _planetData = nullptr;
  const auto* userDataDefault = container.TryResolve<UserDataDefault>();
  const auto* userDataPlanet = container.TryResolve<UserDataPlanet>();
  if (userDataDefault && !userDataDefault->TutorialComplete()) {
    _planetData = Tamborel::Table::TableAccess::GetTablePlanetData("Planet0000");
  } else if (userDataPlanet) {
    if (const auto* planets = Tamborel::Table::TableAccess::GetTablePlanetDictionary()) {
      for (const auto& [key, row] : *planets) {
        if (row.category() == userDataPlanet->PlayPlanetNum() &&
            row.level() == userDataPlanet->PlayPlanetLv()) {
          _planetData = &row;
          break;
        }
      }
    }
  }
  const auto* revive = Tamborel::Table::TableAccess::GetTableDefineData("REVIVE_DATA");
  _reviveCount = revive ? revive->IntValue() : 0;

  _planetItem = std::make_shared<PlanetItem>();
  _planetBattle = std::make_shared<PlanetBattle>();
  _disposable = std::make_unique<engine::CompositeDisposable>();
  _onClearPlanet = std::make_unique<engine::ReactiveCommand<std::pair<bool, bool>>>();
  _onActiveEscape = std::make_unique<engine::ReactiveCommand<bool>>();
}

engine::Task<> PlanetManager::StartCreate() {
  engine::IObjectResolver* const container = _container.get();
  if (_createAsync || !container) co_return;
  PlanetState = ::PlanetState::Create;
  if (auto* unitManager = container->TryResolve<UnitManager>()) {
    unitManager->SetIsPause(true);
    unitManager->SpawnRate = 0;
  }
  if (auto* userDataDefault = container->TryResolve<UserDataDefault>()) userDataDefault->SaveData();
  _createAsync = true;
  co_await Create();
}

void PlanetManager::EndCreate() {
  engine::IObjectResolver* const container = _container.get();
  if (!container) return;
  if (_childScope) _childScope->Dispose();
  _childScope.reset();

  const std::shared_ptr<PlanetItem> planetItem = _planetItem;
  const std::shared_ptr<PlanetBattle> planetBattle = _planetBattle;
  const Tamborel::Table::TablePlanetData* planetData = _planetData;
  _childScope =
      container->CreateScope([planetItem, planetBattle, planetData](engine::ContainerBuilder& builder) {
        // A copy of the stage row: rows are shared read-only, the scope hands out what it holds.
        if (planetData) {
          builder.RegisterInstance(std::make_shared<Tamborel::Table::TablePlanetData>(*planetData))
              .As<Tamborel::Table::ITableData>()
              .AsSelf();
        }
        if (planetItem) builder.RegisterInstance(planetItem);
        if (planetBattle) builder.RegisterInstance(planetBattle);
        builder.RegisterBuildCallback([](engine::IObjectResolver& scope) {
          // Skills and actions of this planet are injected from its scope; the handle goes empty
          // with the scope, so a later creation never reaches a planet that is gone.
          SkillFactory::Inject(scope.Handle());
          if (auto* popupManager = scope.TryResolve<PopupManager>()) scope.Inject(*popupManager);
          // The battle screen and its widgets receive the planet's systems.
          if (auto* mainCanvas = scope.TryResolve<engine::GameObject>()) scope.InjectGameObject(*mainCanvas);
          if (auto* playerFactory = scope.TryResolve<PlayerFactory>()) {
            if (auto* injectable = dynamic_cast<engine::IInjectable*>(playerFactory))
              scope.Inject(*injectable);
          }
        });
      });
  // The squad wiped out during a fought wave ends the planet; a wave being prepared never does.
  if (auto* playerFactory = container->TryResolve<PlayerFactory>()) {
    const engine::Ref<PlanetManager> self(this);
    const std::weak_ptr<ActorFactory> squad = playerFactory->weak_from_this();
    _disposable->Add(playerFactory->ActorViews().ObserveRemove().Subscribe([self, squad](const auto&) {
      PlanetManager* manager = self.get();
      const std::shared_ptr<ActorFactory> factory = squad.lock();
      if (manager && factory && manager->BattleState() == ::PlanetState::Play &&
          factory->AliveActorCount() == 0)
        manager->EndPlanet(PlanetResultType::Dead, 1.0f);
    }));
  }
  _createAsync = false;
  _endAsync = false;
  if (auto* logManager = container->TryResolve<LogManager>())
    logManager->AddUserProperty("TOTAL_COUNT_PLAY", 1, false);
  PlanetState = ::PlanetState::Play;
  PlanetMap* map = _planetMap.get();
  if (map) map->StartPlanet(*_childScope);
  CreateSquad();
  // The battle begins at once: there is no start popup to wait for yet.
  if (map) map->StartGame();
  // Starting the planet may have disposed the battle scope.
  if (engine::IObjectResolver* const current = _container.get()) {
    if (auto* unitManager = current->TryResolve<UnitManager>()) unitManager->SetIsPause(false);
  }
}

void PlanetManager::CreateSquad() {
  engine::IObjectResolver* const container = _container.get();
  if (!container) return;
  auto* playerFactory = container->TryResolve<PlayerFactory>();
  const auto* items = container->TryResolve<UserDataItem>();
  const PlanetMap* map = _planetMap.get();
  if (!playerFactory || !items || !map || playerFactory->ActorViews().Count() > 0) return;
  const engine::Vector3 origin = map->CreatePos();
  const std::vector<std::string> keys = items->GetPickShooterKeys();
  // A row across the landing, one unit apart, so nobody starts inside another.
  for (size_t i = 0; i < keys.size(); ++i) {
    const float offset = static_cast<float>(i) - static_cast<float>(keys.size() - 1) * 0.5f;
    playerFactory->Create(keys[i], engine::Vector2{origin.x + offset, origin.y});
  }
}

engine::Task<> PlanetManager::Destroy() {
  PlanetMap* map = _planetMap.get();
  if (!map) co_return;
  const engine::CancellationToken token = destroyCancellationToken();
  PlanetState = ::PlanetState::Destroy;
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* unitManager = container->TryResolve<UnitManager>()) unitManager->EndPlanet();
  }
  engine::Object::Destroy(&map->gameObject());
  SetPlanetMap(nullptr);
  co_await engine::DelayFrame(2, token);
  engine::Resources::UnloadUnusedAssets();
  co_await engine::Delay(1000, token);
}

engine::Task<> PlanetManager::Dispose() {
  const engine::CancellationToken token = destroyCancellationToken();
  _planetItem.reset();
  _planetBattle.reset();
  _onClearPlanet->Dispose();
  _onActiveEscape->Dispose();
  _disposable->Dispose();
  if (_childScope) _childScope->Dispose();
  _childScope.reset();
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* inGameUI = container->TryResolve<InGameUI>()) inGameUI->Dispose();
  }
  if (PoolManager::IsValid()) PoolManager::Instance()->ReleaseAll();
  engine::NavMesh::RemoveAllNavMeshData();
  co_await engine::NextFrame(token);
}

void PlanetManager::EndPlanet(PlanetResultType result, float delay) {
  if (_endAsync) return;
  _endAsync = true;
  // The wave loop, the squad's ticking and the monsters stop with the planet.
  if (PlanetMap* map = _planetMap.get()) map->StopBt();
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* unitManager = container->TryResolve<UnitManager>()) {
      unitManager->SetIsPause(true);
      // Nothing of the finished planet stays searchable or restartable by a later unpause.
      unitManager->EndPlanet();
    }
  }
  EndAsync(result, delay).Forget();
}

engine::Task<> PlanetManager::EndAsync(PlanetResultType result, float delay) {
  const engine::CancellationToken token = destroyCancellationToken();
  PlanetState = ::PlanetState::End;
  const bool success = result == PlanetResultType::Success;
  engine::IObjectResolver* const container = _container.get();
  if (!container) co_return;
  if (auto* userDataPlanet = container->TryResolve<UserDataPlanet>()) userDataPlanet->EndPlanet(result, 0);
  if (auto* logManager = container->TryResolve<LogManager>())
    logManager->AddUserProperty(success ? "TOTAL_COUNT_SUCCESS" : "TOTAL_COUNT_FAIL", 1, false);

  const bool tutorialRunning = container->TryResolve<TutorialProcessor>() != nullptr;
  LogData playEnded = LogData::Create("PLAY_ENDED");
  playEnded
      .AddParameter(
          LogParameter::Create("CURRENT_PLANET", std::to_string(_planetData ? _planetData->category() : 0)))
      .AddParameter(LogParameter::Create(
          "CURRENT_STAGE", std::to_string(tutorialRunning || !_planetData ? -1 : _planetData->level())));
  if (const auto* profile = container->TryResolve<UserDataDefault>())
    playEnded.AddParameter(LogParameter::Create("CURRENT_LEVEL", std::to_string(profile->Lv().Value())));
  // There is no play timer yet, so no play time is reported.
  playEnded.AddParameter(LogParameter::Create("IS_RESULT", Tamborel::EnumName(result)));
  LogManager::Send(std::move(playEnded));

  co_await engine::Delay(Util::GetDelay(delay), token);
  // The battle scope may have gone during the delay: then there is no planet left to end.
  engine::IObjectResolver* const resumed = _container.get();
  if (!resumed) co_return;
  const auto* userDataDefault = resumed->TryResolve<UserDataDefault>();
  if ((userDataDefault && userDataDefault->TutorialComplete()) || success) {
    if (success) {
      if (auto* quests = resumed->TryResolve<UserDataQuest>()) quests->AddValue(QuestType::StageCnt, 1);
    }
    // The result popup is not built yet: the planet ends as if the player had closed it.
    _onClearPlanet->Execute({success, false});
  } else {
    // A lost tutorial planet is played again at once.
    _onClearPlanet->Execute({false, true});
  }
}

void PlanetManager::Escape() {
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* joystick = container->TryResolve<VirtualJoystick>()) joystick->Release();
    if (auto* unitManager = container->TryResolve<UnitManager>()) unitManager->SetIsPause(true);
  }
  PlanetState = ::PlanetState::Boarding;
}
