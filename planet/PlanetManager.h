#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/di/Container.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/task/Task.h"
#include "framework/Enums.h"
#include "framework/Singletons.h"
#include "planet/IPlanet.h"
#include "planet/PlanetState.h"

class EscapeObjView;
class PlanetBattle;
class PlanetCapsule;
class PlanetEvent;
class PlanetItem;
class PlanetMap;
class PlanetSystem;

namespace Tamborel::Table {
class TableUnitStatData;
class TableBuildingStatData;
class TableCapsuleGroupData;
class TablePlanetData;
}  // namespace Tamborel::Table

// The battle scene's planet manager: the state of the planet battle and the kill reports of the
// actors. One per battle scene.
//
// The battle scene drives one planet at a time: Dispose (the last planet's systems), Destroy (its map),
// injection (Initialize: the stage and new systems and commands), StartCreate (the map), EndCreate (the
// planet's own scope and the start popup; the game starts when that popup closes). The end of a planet
// (EndPlanet, with a revive offer for a wiped-out squad) records it, lets every system end, and shows
// the result popup, whose choice executes OnClearPlanet; the battle scene answers by returning to the
// lobby or by starting the same sequence again.
//
// Systems start and end in the order they were added: Default (play timer), Item, Capsule, Battle,
// then Map; the planet's scope injects them by ascending type (Default, Map, Item, Capsule, Battle). Every
// routine of a planet (the map's build, the end) runs on the planet's token, which Dispose cancels.
class PlanetManager : public Tamborel::MonoSingleton<PlanetManager>, public engine::IInjectable {
 public:
  ::PlanetState PlanetState = ::PlanetState::Ready;

  PlanetManager();
  ~PlanetManager() override;

  void Inject(engine::IObjectResolver& container) override { Initialize(container); }
  // Chooses the stage (the tutorial's while it is unfinished) and makes the planet's systems and
  // commands anew.
  void Initialize(engine::IObjectResolver& container);
  // Builds the map; ignored while a build is pending.
  engine::Task<> StartCreate();
  engine::Task<bool> Create();
  // The planet's scope; the battle starts.
  void EndCreate();
  // Removes the map; at once when there is none.
  engine::Task<> Destroy();
  // Lets go of everything of the last planet; safe without one.
  engine::Task<> Dispose();

  // Ends the planet after `delay` seconds; ignored while an end is pending.
  void EndPlanet(PlanetResultType result, float delay);
  void EndPlanet(PlanetResultType result) { EndPlanet(result, 0.5f); }
  // The player leaves the planet.
  void ExitPlanet() { EndPlanet(PlanetResultType::Exit, 0.5f); }
  // Records the result, ends every system, reports "PLAY_ENDED", then after `delay` shows the result
  // popup (or, for a lost planet of the unfinished tutorial, restarts at once).
  engine::Task<> EndAsync(PlanetResultType result, float delay);
  // The revive offer was taken: the whole squad stands again and the wave goes on.
  void Revive();
  // The play timer and the map stop (the shuttle left).
  void StopPlanet();
  // The loaded map's wave loop and ticking stop; nothing without a map.
  void StopBt();
  // The nearest point of the loaded map's placement range; the position itself without a map.
  engine::Vector3 GetNearestTilePosition(engine::Vector3 pos) const;
  // The play timer and every planet event let go; the event list is emptied.
  void PlanetDispose();
  // Called by the play timer every 7.5 s of play; nothing is hooked to it.
  void TriggerSpawnEvent() {}
  // Calls the escape shuttle near the squad while the planet is played (ignored otherwise): boarding
  // it ends the planet as a success, its leaving without the squad as a time-out.
  void CallEscape();
  // The squad boards the called shuttle.
  void Escape();
  // The called shuttle until it is taken; none otherwise.
  EscapeObjView* EscapeShuttle() const { return _escapeObjView.get(); }
  // The token of the current planet's routines: cancelled when the planet is let go (Dispose) or the
  // component goes.
  engine::CancellationToken PlanetToken();

  // (success, retry) once a planet is over. Made anew by each Initialize and disposed by Dispose.
  engine::ReactiveCommand<std::pair<bool, bool>>& OnClearPlanet() { return *_onClearPlanet; }
  // True while a squad shooter stands in the shuttle's boarding zone.
  engine::ReactiveCommand<bool>& OnActiveEscape() { return *_onActiveEscape; }
  const Tamborel::Table::TablePlanetData* PlanetData() const { return _planetData; }
  int ReviveCount() const { return _reviveCount; }

  // The loaded map's battle state; Ready without a map.
  ::PlanetState BattleState() const;
  // Whether the position lies inside the loaded map's playable range (false without a map).
  bool IsRange(engine::Vector2 pos) const;
  // A monster's death: feeds a Kill event condition with the unit key.
  void KillUnit(const Tamborel::Table::TableUnitStatData* unitStatData, int score, engine::Vector3 pos);
  // A building's destruction: feeds a Kill event condition with the building key.
  void KillBuilding(const Tamborel::Table::TableBuildingStatData* buildingStatData, int score,
                    engine::Vector3 pos);
  // An event's kill: feeds a Kill event condition with the key.
  void KillEvent(const std::string& key, engine::Vector3 pos, int score) {
    AddEventCondition(PlanetEventConditionType::Kill, key, 1, pos);
  }
  // Feeds the input to every planet event of the current planet, in list order.
  void AddEventCondition(PlanetEventConditionType type, const std::string& key, float value,
                         engine::Vector3 pos);
  // Spawns a monster group through the loaded map; nothing without a map.
  void SpawnGroup(const std::string& key, engine::Vector3 pos);
  // Drops a support capsule of the group at the position.
  void UseCapsule(const Tamborel::Table::TableCapsuleGroupData* capsuleGroupData, engine::Vector3 pos,
                  int ownerId);

  // Adds a loaded map under Map; nothing while the key is held (Initialize empties the systems).
  void SetPlanetMap(PlanetMap* planetMap);
  PlanetMap* GetPlanetMap() const;
  PlanetSystem* GetPlanetSystem() const;
  // The in-battle currency of the current planet; null between planets.
  PlanetItem* GetPlanetItem() const;
  PlanetCapsule* GetPlanetCapsule() const;
  PlanetBattle* GetPlanetBattle() const;
  // The types of the present systems in the order they start and end.
  std::vector<PlanetSystemType> SystemTypes() const;
  // The stage's planet events, in the order of its event group; an event whose rows are missing is
  // reported and left out when the stage is chosen.
  const std::vector<std::unique_ptr<PlanetEvent>>& PlanetEvents() const { return _planetEvents; }

 private:
  // The planet events of the stage's event group, in its order.
  void CreatePlanetEvents();
  // A kill's drop: a random number of items of the drop table, from minDrop to maxDrop inclusive,
  // put on the field at pos by the planet's items. Returns how many it dropped.
  int Drop(const std::string& dropKey, int minDrop, int maxDrop, engine::Vector3 pos);

  // The planet's scope: registrations, then the systems' StartPlanet by ascending type.
  void BuildPlanetScope(engine::IObjectResolver& container);
  // Opens the start popup; when it closes every system starts its game and the units move.
  void OpenStartPopup();
  // Starts every system's game and lets the units move.
  void StartGame();

  std::unique_ptr<engine::CompositeDisposable> _disposable = std::make_unique<engine::CompositeDisposable>();
  // The battle scope's resolver. Both go with the battle scene, but the scope's disposal and this
  // component's destroy token are not ordered, so every use checks the handle (a routine resuming
  // after the scope is gone does nothing more).
  engine::ResolverRef _container;
  std::unique_ptr<engine::ReactiveCommand<std::pair<bool, bool>>> _onClearPlanet =
      std::make_unique<engine::ReactiveCommand<std::pair<bool, bool>>>();
  std::unique_ptr<engine::ReactiveCommand<bool>> _onActiveEscape =
      std::make_unique<engine::ReactiveCommand<bool>>();
  const Tamborel::Table::TablePlanetData* _planetData = nullptr;
  int _reviveCount = 0;
  engine::RandomGenerator _dropRandom;
  bool _createAsync = false;
  bool _endAsync = false;
  PlanetSystemDic _planetSystemDic;
  std::vector<std::unique_ptr<PlanetEvent>> _planetEvents;
  std::unique_ptr<engine::Container> _childScope;
  std::optional<engine::CancellationTokenSource> _planetCts;
  engine::Ref<EscapeObjView> _escapeObjView;
};
