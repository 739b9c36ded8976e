/*
 * Takes a planet from the choice of its stage row through building, battle and end to teardown.
 * Initialize must come first, since it makes the systems, the events, the commands and the
 * cancellation source that the rest uses. StartCreate then builds the map and its navigation
 * meshes, and EndCreate opens the planet's scope, starts the systems and leads through the start
 * popup to StartGame. EndPlanet goes to a revive or to EndAsync, which saves, logs and reports
 * through _onClearPlanet. PlanetState and the _createAsync and _endAsync flags decide which calls
 * are accepted, and stored callbacks test a handle to the manager before using it.
 */
#include "planet/PlanetManager.h"

#include <stdexcept>

#include "actors/PlayerFactory.h"
#include "actors/UnitManager.h"
#include "app/LocalizeManager.h"
#include "app/LogData.h"
#include "app/LogManager.h"
#include "app/PoolManager.h"
#include "app/TimeManager.h"
#include "app/TutorialProcessor.h"
#include "app/UIManager.h"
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
#include "framework/Util.h"
#include "planet/ObjViewModelFactory.h"
#include "planet/ObjViews.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetCapsule.h"
#include "planet/PlanetEvent.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetMap.h"
#include "planet/PlanetSystem.h"
#include "popups/PlanetStartPopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/ResultPopup.h"
#include "popups/RevivePopup.h"
#include "tables/TableBuildingStatData.h"
#include "tables/TableDefineData.h"
#include "tables/TableDropItemData.h"
#include "tables/TableItemData.h"
#include "tables/TablePlanetData.h"
#include "tables/TablePlanetEventGroupData.h"
#include "tables/TableUnitStatData.h"
#include "tables/generated/TableAccess_TableDefine.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TablePlanet.h"
#include "tables/generated/TableAccess_TablePlanetEventGroup.h"
#include "ui/screens/InGameUI.h"
#include "ui/widgets/VirtualJoystick.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataPlanet.h"
#include "userdata/UserDataQuest.h"

namespace {

constexpr const char* kShuttleData = "SHUTTLE_DATA";
constexpr const char* kEscapeToast = "ToastInGame001";

// Opens a popup of the planet; when it cannot be made, logs a warning and runs `onComplete` with
// `fallback` at once, so the planet never waits for a popup that is not there.
template <class View, class ViewModel, class Model>
void OpenPlanetPopup(engine::IObjectResolver* container, const PopupArgs& args, bool fallback,
                     std::function<void(bool)> onComplete) {
  // The callback is passed on without being moved, so this function can still run it when the
  // popup was not added. The fallback is the answer that lets the planet go on: true starts the
  // game, false declines the revive, and false closes the result without a retry.
  auto model = std::make_shared<Model>();
  PopupManager* popupManager = PopupManager::From(container);
  if (popupManager && model->Create(args)) {
    auto viewModel = std::make_shared<ViewModel>(model, onComplete);
    if (popupManager->AddPopup<View>(viewModel)) return;
  }
  engine::Debug::LogWarning("PlanetManager: the popup " + Tamborel::ShortTypeName<View>() +
                            " could not open; the planet goes on without it");
  onComplete(fallback);
}

}  // namespace

PlanetManager::PlanetManager() = default;
PlanetManager::~PlanetManager() = default;

::PlanetState PlanetManager::BattleState() const {
  // The state of the battle belongs to the map and differs from the manager's own PlanetState,
  // which follows the planet as a whole. Without a map the answer is Ready, so a check for Play
  // fails while no map is set.
  const PlanetMap* map = GetPlanetMap();
  return map ? map->BattleState() : ::PlanetState::Ready;
}

bool PlanetManager::IsRange(engine::Vector2 pos) const {
  const PlanetMap* map = GetPlanetMap();
  return map != nullptr && map->IsRange(pos);
}

PlanetMap* PlanetManager::GetPlanetMap() const {
  // Null until Create has set the map and again after Destroy, so callers have to test the result.
  return _planetSystemDic.Find<PlanetMap>(PlanetSystemType::Map);
}

PlanetSystem* PlanetManager::GetPlanetSystem() const {
  return _planetSystemDic.Find<PlanetSystem>(PlanetSystemType::Default);
}

PlanetItem* PlanetManager::GetPlanetItem() const {
  return _planetSystemDic.Find<PlanetItem>(PlanetSystemType::Item);
}

PlanetCapsule* PlanetManager::GetPlanetCapsule() const {
  return _planetSystemDic.Find<PlanetCapsule>(PlanetSystemType::Capsule);
}

PlanetBattle* PlanetManager::GetPlanetBattle() const {
  return _planetSystemDic.Find<PlanetBattle>(PlanetSystemType::Battle);
}

std::vector<PlanetSystemType> PlanetManager::SystemTypes() const {
  return _planetSystemDic.TypesInOrder();
}

engine::CancellationToken PlanetManager::PlanetToken() {
  // Between Dispose and the next Initialize there is no planet source. A routine started then gets
  // the manager's own token and still ends when the manager is destroyed.
  return _planetCts ? _planetCts->Token() : destroyCancellationToken();
}

void PlanetManager::KillUnit(const Tamborel::Table::TableUnitStatData* unitStatData, int /*score*/,
                             engine::Vector3 pos) {
  if (unitStatData == nullptr) return;
  // The kill is reported to the events whether or not something dropped: a unit with an empty drop
  // key still counts as one kill.
  Drop(unitStatData->dropItem(), unitStatData->minDrop(), unitStatData->maxDrop(), pos);
  AddEventCondition(PlanetEventConditionType::Kill, unitStatData->Key(), 1, pos);
}

// Returns the number of picks asked of the drop row, and 0 when no drop was started. A pair of 2
// and 4 calls Range(2, 5) and gives 2, 3 or 4; a pair of 3 and 1 gives 3. The objects appear over
// time, so the result is not the number already lying on the field.
int PlanetManager::Drop(const std::string& dropKey, int minDrop, int maxDrop, engine::Vector3 pos) {
  PlanetItem* planetItem = GetPlanetItem();
  if (dropKey.empty() || !planetItem) return 0;
  const auto* drop = Tamborel::Table::TableAccess::GetTableDropItemData(dropKey);
  if (drop == nullptr) {
    engine::Debug::LogError("PlanetManager: the drop table \"" + dropKey + "\" has no DropItem row");
    return 0;
  }
  // From minDrop to maxDrop inclusive; a reversed pair drops minDrop.
  const int count = maxDrop > minDrop ? _dropRandom.Range(minDrop, maxDrop + 1) : minDrop;
  if (count <= 0) return 0;
  planetItem->DropItemAsync(drop, count, pos).Forget();
  return count;
}

void PlanetManager::KillBuilding(const Tamborel::Table::TableBuildingStatData* buildingStatData,
                                 int /*score*/, engine::Vector3 pos) {
  if (buildingStatData == nullptr) return;
  const int dropped =
      Drop(buildingStatData->dropItem(), buildingStatData->minDrop(), buildingStatData->maxDrop(), pos);
  // The ruin counts its loot up over itself, so the player sees what the building was worth.
  if (dropped > 0) UIManager::Instance()->WorldUITextFlowAsync(1, dropped, pos, 1.0f).Forget();
  AddEventCondition(PlanetEventConditionType::Kill, buildingStatData->Key(), 1, pos);
}

void PlanetManager::AddEventCondition(PlanetEventConditionType type, const std::string& key, float value,
                                      engine::Vector3 pos) {
  // By index: an event's action never changes the list, but a disposal may empty it.
  for (size_t i = 0; i < _planetEvents.size(); ++i)
    _planetEvents[i]->AddCondition(type, key, value, {pos.x, pos.y});
}

void PlanetManager::CreatePlanetEvents() {
  // Reads the event group of the stage row, so the row must be chosen before this runs. An event
  // that lacks rows is skipped as a whole and logged with the names of those rows, while the other
  // events of the group are still built in the group's order.
  _planetEvents.clear();
  if (!_planetData) return;
  const auto* group = Tamborel::Table::TableAccess::GetTablePlanetEventGroupData(_planetData->eventGroup());
  if (group == nullptr) return;
  for (const std::string& key : group->events()) {
    const std::vector<std::string> missing = PlanetEvent::MissingRows(key);
    if (!missing.empty()) {
      std::string names;
      for (const std::string& row : missing) names += (names.empty() ? "" : ", ") + row;
      engine::Debug::LogError("PlanetManager: the planet event \"" + key + "\" of " +
                              _planetData->eventGroup() + " is left out: no row for " + names);
      continue;
    }
    _planetEvents.push_back(std::make_unique<PlanetEvent>(key));
  }
}

void PlanetManager::SpawnGroup(const std::string& key, engine::Vector3 pos) {
  if (PlanetMap* map = GetPlanetMap()) map->SpawnSkill(key, pos);
}

void PlanetManager::UseCapsule(const Tamborel::Table::TableCapsuleGroupData* capsuleGroupData,
                               engine::Vector3 pos, int ownerId) {
  if (PlanetCapsule* capsule = GetPlanetCapsule()) capsule->UseCapsule(capsuleGroupData, pos, ownerId);
}

void PlanetManager::SetPlanetMap(PlanetMap* planetMap) {
  // The map is a component of a game object that Destroy removes itself, while the other systems
  // are handed over as shared pointers. Emptying the slot makes GetPlanetMap answer null, so later
  // calls do not reach the destroyed map.
  if (planetMap == nullptr) {
    _planetSystemDic.SetNone(PlanetSystemType::Map);
    return;
  }
  _planetSystemDic.AddComponent(PlanetSystemType::Map, planetMap);
}

engine::Task<bool> PlanetManager::Create() {
  // Taken before the wait, so it belongs to the planet that asked for the build. Destroy waits on
  // the manager's token and does not notice that this planet was cancelled, hence the explicit
  // check once it returns.
  const engine::CancellationToken token = PlanetToken();
  co_await Destroy();
  token.ThrowIfCancellationRequested();
  if (!_planetData) throw std::runtime_error("no Planet row for the chosen stage");
  const std::string& mapName = _planetData->prefab();
  const auto mapTemplate = engine::Resources::Load<engine::GameObjectTemplate>("Map/Planet/" + mapName);
  if (!mapTemplate) throw std::runtime_error("the map template Map/Planet/" + mapName + " is missing");
  engine::GameObject* mapObject = engine::Templates::Instantiate(*mapTemplate, engine::Vector3{0, 0, 0});
  PlanetMap* map = mapObject->GetComponent<PlanetMap>();
  // The object is not registered yet, so a later Destroy could not find it; it has to be removed
  // here before the exception leaves.
  if (!map) {
    engine::Object::Destroy(mapObject);
    throw std::runtime_error("the map template Map/Planet/" + mapName + " has no PlanetMap");
  }
  SetPlanetMap(map);

  // Both meshes are required: a map named M1 loads Map/NavMesh/M1 and Map/NavMesh/M1_air, and a
  // failure of either ends the build. When the text asset itself is missing, the error text stays
  // empty and the message ends after the colon. The map is already registered at this point, so
  // the Destroy at the start of the next Create can remove it.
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
  // The parent is switched when there is one, so that the objects beside the surface are switched
  // with it. The reference is tested again after each wait, because the object may be gone when
  // the frames have passed.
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
  // Stops what still runs for the previous planet before its source is replaced; afterwards
  // nothing here could cancel those routines. The new source is linked to the manager's token, so
  // the planet's routines also end with the manager.
  if (_planetCts) TimeManager::StopTimer(_planetCts);
  _planetCts.emplace(engine::CancellationTokenSource::CreateLinkedTokenSource({destroyCancellationToken()}));

  _planetData = nullptr;
  const auto* userDataDefault = container.TryResolve<UserDataDefault>();
  const auto* userDataPlanet = container.TryResolve<UserDataPlanet>();
  // An unfinished tutorial overrides the player's choice. Otherwise the first row that matches
  // both category and level is taken; the pointer refers to the table's own entry, not to a loop
  // copy. Without a match the row stays null, no events are made and Create throws.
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

  // The last planet's scope hands out its systems: it goes before they do.
  if (_childScope) _childScope->Dispose();
  _childScope.reset();
  _planetSystemDic.Clear();
  _planetSystemDic.Add(PlanetSystemType::Default, std::make_shared<PlanetSystem>());
  _planetSystemDic.Add(PlanetSystemType::Item, std::make_shared<PlanetItem>());
  _planetSystemDic.Add(PlanetSystemType::Capsule, std::make_shared<PlanetCapsule>());
  _planetSystemDic.Add(PlanetSystemType::Battle, std::make_shared<PlanetBattle>());
  CreatePlanetEvents();
  // Dispose closes these three, so each planet gets new ones. Whoever listens to the commands has
  // to subscribe again after Initialize.
  _disposable = std::make_unique<engine::CompositeDisposable>();
  _onClearPlanet = std::make_unique<engine::ReactiveCommand<std::pair<bool, bool>>>();
  _onActiveEscape = std::make_unique<engine::ReactiveCommand<bool>>();
  _escapeObjView = nullptr;
}

engine::Task<> PlanetManager::StartCreate() {
  engine::IObjectResolver* const container = _container.get();
  // The flag is set before the first wait and cleared in EndCreate, so a second call while the
  // planet is being built does nothing. Units are paused and the spawn rate is set to zero before
  // the old map is taken down.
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

void PlanetManager::BuildPlanetScope(engine::IObjectResolver& container) {
  if (_childScope) _childScope->Dispose();
  _childScope.reset();

  const Tamborel::Table::TablePlanetData* planetData = _planetData;
  const engine::Ref<PlanetManager> self(this);
  _childScope = container.CreateScope([self, planetData](engine::ContainerBuilder& builder) {
    PlanetManager* manager = self.get();
    // A copy of the stage row: rows are shared read-only, the scope hands out what it holds.
    if (planetData) {
      builder.RegisterInstance(std::make_shared<Tamborel::Table::TablePlanetData>(*planetData))
          .As<Tamborel::Table::ITableData>()
          .AsSelf();
    }
    // Registered by reference: the systems stay owned by the manager's dictionary, and a slot that
    // is empty is left out. The map is therefore available in the scope only if it was set before
    // the scope is built.
    if (PlanetSystem* system = manager->GetPlanetSystem()) builder.RegisterInstance(*system);
    if (PlanetItem* item = manager->GetPlanetItem()) builder.RegisterInstance(*item);
    if (PlanetBattle* battle = manager->GetPlanetBattle()) builder.RegisterInstance(*battle);
    if (PlanetMap* map = manager->GetPlanetMap()) builder.RegisterInstance(*map);
    builder.RegisterBuildCallback([self](engine::IObjectResolver& scope) {
      // Skills and actions of this planet are injected from its scope; the handle goes empty with
      // the scope, so a later creation never reaches a planet that is gone.
      SkillFactory::Inject(scope.Handle());
      PlanetManager* manager = self.get();
      if (!manager) return;
      // Popups opened during the planet resolve through its scope.
      if (auto* popupManager = scope.TryResolve<PopupManager>()) scope.Inject(*popupManager);
      // The systems receive the planet's scope rather than the container above it; PlanetItem, for
      // one, reads its stage row from there. The skill factory has been pointed at the scope
      // before this, and the events are injected once the systems have started.
      for (IPlanet* system : manager->_planetSystemDic.ByType()) system->StartPlanet(scope);
      for (const auto& event : manager->_planetEvents) scope.Inject(*event);
      // The battle screen and its widgets receive the planet's systems.
      if (auto* mainCanvas = scope.TryResolve<engine::GameObject>()) scope.InjectGameObject(*mainCanvas);
      if (auto* playerFactory = scope.TryResolve<PlayerFactory>()) {
        if (auto* injectable = dynamic_cast<engine::IInjectable*>(playerFactory)) scope.Inject(*injectable);
      }
      if (PlanetItem* item = manager->GetPlanetItem()) {
        // The count is the value of the input: picking up 3 of an item adds 3 to the events' item
        // conditions, not 1. The subscription ends with the planet through _disposable.
        manager->_disposable->Add(item->OnItemGet().Subscribe([self](const auto& got) {
          const auto& [key, count, pos] = got;
          if (PlanetManager* m = self.get())
            m->AddEventCondition(PlanetEventConditionType::Item, key, static_cast<float>(count),
                                 {pos.x, pos.y, 0.0f});
        }));
      }
      auto* joystick = scope.TryResolve<VirtualJoystick>();
      auto* playerFactory = scope.TryResolve<PlayerFactory>();
      if (joystick && playerFactory) {
        const std::weak_ptr<ActorFactory> squad = playerFactory->weak_from_this();
        manager->_disposable->Add(joystick->Direction.Subscribe([self, squad](engine::Vector2 direction) {
          PlanetManager* m = self.get();
          const std::shared_ptr<ActorFactory> factory = squad.lock();
          // A released stick gives a zero direction and adds no distance. Otherwise the input is
          // the stick's deflection times the frame time: full deflection of 1 over a frame of 0.02
          // seconds adds 0.02, whatever the speed of the units. The squad is held weakly, so this
          // subscription does not keep it alive.
          if (!m || !factory || direction.sqrMagnitude() <= 0.0f) return;
          const engine::Vector2 centre = factory->GetCenterPos();
          m->AddEventCondition(PlanetEventConditionType::Step, "",
                               direction.magnitude() * engine::Time::deltaTime(), {centre.x, centre.y, 0.0f});
        }));
      }
    });
  });
}

void PlanetManager::EndCreate() {
  engine::IObjectResolver* const container = _container.get();
  if (!container) return;
  // Needs the map of a finished Create, since the scope registers the systems present at this
  // moment. It also comes before the subscription below, so a removal during the build cannot
  // report a defeat.
  BuildPlanetScope(*container);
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
  // Clearing _createAsync allows the next build, and clearing _endAsync lets this planet be ended.
  _createAsync = false;
  _endAsync = false;
  if (auto* logManager = container->TryResolve<LogManager>())
    logManager->AddUserProperty("TOTAL_COUNT_PLAY", 1, false);
  // Set before the popup is opened, because the popup's callback runs at once when there is no
  // stage row or the popup cannot be made; StartGame then already finds the planet in Play.
  PlanetState = ::PlanetState::Play;
  OpenStartPopup();
}

void PlanetManager::OpenStartPopup() {
  const engine::Ref<PlanetManager> self(this);
  // The answer of the popup is ignored: whichever way it closes with a callback, the game starts.
  // Until then the units stay paused as StartCreate left them.
  const auto onComplete = [self](bool) {
    if (PlanetManager* manager = self.get()) manager->StartGame();
  };
  if (!_planetData) {
    onComplete(true);
    return;
  }
  OpenPlanetPopup<PlanetStartPopupView, PlanetStartPopupViewModel, PlanetStartPopupModel>(
      _childScope.get(), {_planetData->category(), _planetData->Key()}, true, onComplete);
}

void PlanetManager::StartGame() {
  // The units are released after the loop, so they do not move before the systems have had their
  // StartGame call.
  for (IPlanet* system : _planetSystemDic.InOrder()) system->StartGame();
  // Starting the planet may have disposed the battle scope.
  if (engine::IObjectResolver* const current = _container.get()) {
    if (auto* unitManager = current->TryResolve<UnitManager>()) unitManager->SetIsPause(false);
  }
}

engine::Task<> PlanetManager::Destroy() {
  PlanetMap* map = GetPlanetMap();
  // Without a map there is nothing to take down, and the waits below are skipped too, so a first
  // build is not held up by them.
  if (!map) co_return;
  // The manager's token and not the planet's: the teardown of the old map has to run to its end
  // even when the planet that asked for it is cancelled.
  const engine::CancellationToken token = destroyCancellationToken();
  PlanetState = ::PlanetState::Destroy;
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* unitManager = container->TryResolve<UnitManager>()) unitManager->EndPlanet();
  }
  map->Dispose();
  engine::Object::Destroy(&map->gameObject());
  // The slot is emptied before the wait, so calls made in those frames find no map. Unused assets
  // are unloaded two frames later, when the map's object has been given up, and the build goes on
  // a second after that.
  SetPlanetMap(nullptr);
  co_await engine::DelayFrame(2, token);
  engine::Resources::UnloadUnusedAssets();
  co_await engine::Delay(1000, token);
}

void PlanetManager::PlanetDispose() {
  if (PlanetSystem* system = GetPlanetSystem()) system->Dispose();
  // The events are disposed while still in the list and the list is emptied afterwards; a late
  // input then finds no event to reach.
  for (const auto& event : _planetEvents) event->Dispose();
  _planetEvents.clear();
}

engine::Task<> PlanetManager::Dispose() {
  // Taken from the manager, because the planet's source is cancelled and dropped in the next lines
  // and could not carry the last wait.
  const engine::CancellationToken token = destroyCancellationToken();
  // The planet's routines (its end, its build) end with it.
  if (_planetCts) TimeManager::StopTimer(_planetCts);
  _planetCts.reset();
  PlanetDispose();
  // Must come before the scope is disposed: PlanetItem resolves the factory of its field objects
  // through that scope in order to clear them.
  if (PlanetItem* item = GetPlanetItem()) item->Dispose();
  if (PlanetBattle* battle = GetPlanetBattle()) battle->Dispose();
  // Used without a test, like _disposable below: Initialize must have run before the planet is
  // disposed.
  _onClearPlanet->Dispose();
  _onActiveEscape->Dispose();
  _escapeObjView = nullptr;
  _disposable->Dispose();
  if (_childScope) _childScope->Dispose();
  _childScope.reset();
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* inGameUI = container->TryResolve<InGameUI>()) inGameUI->Dispose();
  }
  // The squad lets go of its views before the pools gather them: a view gathered under a unit still
  // alive would be handed to a later unit, and the first one's routines would run on for ever.
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* unitManager = container->TryResolve<UnitManager>(); unitManager && unitManager->PlayerFactory) {
      unitManager->PlayerFactory->StopFactory();
      unitManager->PlayerFactory->Dispose();
    }
  }
  if (PoolManager::IsValid()) PoolManager::Instance()->ReleaseAll();
  // Removes the meshes that Create added, so those of the finished map do not lie under the next
  // one.
  engine::NavMesh::RemoveAllNavMeshData();
  co_await engine::NextFrame(token);
}

void PlanetManager::EndPlanet(PlanetResultType result, float delay) {
  // The first result wins. If the squad dies and a timeout is reported right after it, the second
  // call returns here. The flag is lifted by a revive or by the next EndCreate.
  if (_endAsync) return;
  _endAsync = true;
  engine::IObjectResolver* const container = _container.get();
  if (container) {
    if (auto* unitManager = container->TryResolve<UnitManager>()) unitManager->SetIsPause(true);
  }
  // A revive is offered for a death during Play; a death while the shuttle is called or boarding
  // ends the planet directly. The count is spent in Revive and not by the offer: with a count of 1
  // the first death can be undone and the second goes to EndAsync.
  if (_reviveCount >= 1 && result == PlanetResultType::Dead && PlanetState == ::PlanetState::Play) {
    const engine::Ref<PlanetManager> self(this);
    OpenPlanetPopup<RevivePopupView, RevivePopupViewModel, RevivePopupModel>(
        _childScope ? _childScope.get() : container, {}, false, [self, result, delay](bool revive) {
          PlanetManager* manager = self.get();
          if (!manager) return;
          if (revive) {
            manager->Revive();
          } else {
            manager->EndAsync(result, delay).Forget();
          }
        });
    return;
  }
  EndAsync(result, delay).Forget();
}

void PlanetManager::Revive() {
  engine::IObjectResolver* const container = _container.get();
  if (!container) return;
  // The whole squad stands again where it fell; the wave in progress and its monsters stay as they
  // are, so the wave still ends when its last monster is gone.
  if (auto* playerFactory = container->TryResolve<PlayerFactory>()) playerFactory->ReviveAll();
  PlanetState = ::PlanetState::Play;
  if (auto* unitManager = container->TryResolve<UnitManager>()) unitManager->SetIsPause(false);
  _reviveCount -= 1;
  // Lifted last, so that an end reported while the squad is being revived is still ignored.
  _endAsync = false;
}

void PlanetManager::StopPlanet() {
  if (PlanetSystem* system = GetPlanetSystem()) system->StopTimer();
  StopBt();
}

void PlanetManager::StopBt() {
  if (PlanetMap* map = GetPlanetMap()) map->StopBt();
}

engine::Vector3 PlanetManager::GetNearestTilePosition(engine::Vector3 pos) const {
  const PlanetMap* map = GetPlanetMap();
  return map ? map->GetNearestTilePosition(pos) : pos;
}

engine::Task<> PlanetManager::EndAsync(PlanetResultType result, float delay) {
  const engine::CancellationToken token = PlanetToken();
  // Set before the first wait, so from here on CallEscape is refused. A revive is no longer
  // offered either, as it needs Play.
  PlanetState = ::PlanetState::End;
  const bool success = result == PlanetResultType::Success;
  engine::IObjectResolver* const container = _container.get();
  if (!container) co_return;
  const bool tutorialRunning = container->TryResolve<TutorialProcessor>() != nullptr;
  const auto* profile = container->TryResolve<UserDataDefault>();
  // Read before the end is recorded: winning the tutorial's planet completes the tutorial, and planets
  // of the tutorial count in no play counter.
  const bool counted = profile && profile->TutorialComplete();
  const PlanetMap* map = GetPlanetMap();
  const int wave = map ? map->BattleWave().Value() : 0;
  // The progress and what the systems grant reach the disk as one commit: a crash in between would
  // otherwise keep the stage won without its rewards, and each save of its own costs its own flushes.
  UserDataManager::SaveTogether([&] {
    bool nextPlanet = false;
    if (auto* userDataPlanet = container->TryResolve<UserDataPlanet>())
      nextPlanet = userDataPlanet->EndPlanet(result, wave);
    if (auto* logManager = container->TryResolve<LogManager>(); logManager && counted)
      logManager->AddUserProperty(success ? "TOTAL_COUNT_SUCCESS" : "TOTAL_COUNT_FAIL", 1, false);

    for (IPlanet* system : _planetSystemDic.InOrder()) system->EndPlanet(success, nextPlanet);
  });
  // Nothing of the finished planet stays searchable or restartable by a later unpause.
  if (engine::IObjectResolver* const current = _container.get()) {
    if (auto* unitManager = current->TryResolve<UnitManager>()) unitManager->EndPlanet();
  }

  LogData playEnded = LogData::Create("PLAY_ENDED");
  playEnded
      .AddParameter(
          LogParameter::Create("CURRENT_PLANET", std::to_string(_planetData ? _planetData->category() : 0)))
      .AddParameter(LogParameter::Create(
          "CURRENT_STAGE", std::to_string(tutorialRunning || !_planetData ? -1 : _planetData->level())));
  if (profile)
    playEnded.AddParameter(LogParameter::Create("CURRENT_LEVEL", std::to_string(profile->Lv().Value())));
  playEnded.AddParameter(LogParameter::Create("IS_RESULT", Tamborel::EnumName(result)));
  if (const PlanetSystem* system = GetPlanetSystem()) {
    playEnded.AddParameter(LogParameter::Create(
        "PLAY_TIME_SECOND", std::to_string(Tamborel::Util::ToIntRound(system->LogTimer))));
  }
  LogManager::Send(std::move(playEnded));

  // Dispose cancels this wait, and the routine then ends without a result popup or a clear signal.
  // What was saved above stays saved.
  if (!co_await engine::Delay(Util::GetDelay(delay), token).SuppressCancellationThrow()) co_return;
  // The battle scope may have gone during the delay: then there is no planet left to end.
  engine::IObjectResolver* const resumed = _container.get();
  if (!resumed) co_return;
  const auto* userDataDefault = resumed->TryResolve<UserDataDefault>();
  // Read again on purpose, after the end was recorded: a won tutorial planet goes on to the result
  // popup. Absent user data counts as an unfinished tutorial. The pair sent is success and retry,
  // so a loss here asks for a retry without opening the popup.
  if (!(userDataDefault && userDataDefault->TutorialComplete()) && !success) {
    // A lost tutorial planet is played again at once.
    _onClearPlanet->Execute({false, true});
    co_return;
  }
  if (success) {
    if (auto* quests = resumed->TryResolve<UserDataQuest>()) quests->AddValue(QuestType::StageCnt, 1);
  }
  const PlanetItem* item = GetPlanetItem();
  const engine::Ref<PlanetManager> self(this);
  // The popup lists the wave rewards, worked out again from the map, and not the items collected
  // on the field. Its answer is passed on as the retry half of the pair; if it cannot open, the
  // planet is cleared without a retry.
  OpenPlanetPopup<ResultPopupView, ResultPopupViewModel, ResultPopupModel>(
      _childScope ? _childScope.get() : resumed,
      {_planetData, success, item ? item->GetRewardItemData() : std::vector<Tamborel::Table::ItemData>{}},
      false, [self, success](bool retry) {
        if (PlanetManager* manager = self.get()) manager->_onClearPlanet->Execute({success, retry});
      });
}

void PlanetManager::CallEscape() {
  if (PlanetState != ::PlanetState::Play) return;
  engine::IObjectResolver* const container = _container.get();
  if (!container) return;
  // Leaving Play makes a second call return at once, so one shuttle is called per planet.
  PlanetState = ::PlanetState::Escape;
  auto* playerFactory = container->TryResolve<PlayerFactory>();
  const engine::Vector2 centre = playerFactory ? playerFactory->GetCenterPos() : engine::Vector2{};
  engine::Vector3 at{centre.x, centre.y, 0.0f};
  engine::NavMeshHit hit;
  // Moves the place onto the navigation mesh when a point lies within 7 units of the squad's
  // centre; otherwise the centre itself is used.
  if (engine::NavMesh::SamplePosition(at, hit, 7.0f, 1)) at = hit.position;
  if (auto* factory = container->TryResolve<ObjViewModelFactory>()) {
    const engine::Ref<PlanetManager> self(this);
    const engine::Ref<BaseObjView> view = factory->Create(
        kShuttleData, at, ItemType::None, GradeType::None, ::Team::Player,
        [self](IObjViewModel& viewModel, engine::Vector3) {
          PlanetManager* manager = self.get();
          if (!manager) return;
          // The shuttle's own Success flag decides the result. A view model of another type leaves
          // the cast null and counts as a timeout.
          const auto* shuttle = dynamic_cast<EscapeObjViewModel*>(&viewModel);
          manager->EndPlanet(
              shuttle && shuttle->Success ? PlanetResultType::Success : PlanetResultType::Timeout, 0.5f);
          manager->_escapeObjView = nullptr;
        });
    _escapeObjView = dynamic_cast<EscapeObjView*>(view.get());
  }
  if (PopoverManager::IsValid())
    PopoverManager::Instance()->ShowToast(LocalizeManagerExtension::Localize(kEscapeToast));
}

void PlanetManager::Escape() {
  if (engine::IObjectResolver* const container = _container.get()) {
    // The stick is released before the units are paused, so no held direction is left to steer the
    // squad during boarding.
    if (auto* joystick = container->TryResolve<VirtualJoystick>()) joystick->Release();
    if (auto* unitManager = container->TryResolve<UnitManager>()) unitManager->SetIsPause(true);
  }
  // The planet is not ended here; the callback given to the shuttle in CallEscape does that.
  // Without a shuttle, only the pause and the change of state take place.
  if (EscapeObjView* shuttle = _escapeObjView.get()) shuttle->Escape();
  PlanetState = ::PlanetState::Boarding;
}
