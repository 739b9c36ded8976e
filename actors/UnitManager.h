#pragma once
#include <memory>
#include <string>
#include <vector>

#include "actors/IActorFactory.h"
#include "engine/core/Random.h"
#include "engine/di/IInjectable.h"
#include "engine/physics/Collider2D.h"
#include "framework/Singletons.h"

class PlanetManager;
class IUnitViewModel;

// The battle scene's switchboard for actors: the squad factory, the active spawners and buildings,
// the pause and target-finding flags that gate all AI, the fade time of dead bodies, the unit
// layers, the global skill owner and the placement of new squad units. One per battle scene.
//
// The active lists follow the scene's trigger area (enter and leave reports) and are emptied when a
// planet ends (EndPlanet), so nothing of a finished planet is searched or restarted by a later pause.
class UnitManager : public Tamborel::MonoSingleton<UnitManager>,
                    public engine::IInjectable,
                    public engine::ITriggerHandler2D {
 public:
  UnitManager() = default;

  void Inject(engine::IObjectResolver& container) override { Initialize(container); }
  void Initialize(engine::IObjectResolver& container);
  // Puts the active area on the unit manager's object (before the manager is added): a trigger box of
  // the size on a layer of its own, which projectiles ignore (they stop at any collider that is not an
  // actor) and spot searches look through.
  static void AddActiveArea(engine::GameObject& managerObject, engine::Vector2 size);

  // The factory loops read it every 100 ms and skip their work while it is set; writing it stops
  // (true) or restarts (false) the loops of the listed live buildings.
  bool IsPause() const { return _isPause; }
  void SetIsPause(bool isPause);
  // While false every target search clears the target and fails.
  bool IsActive() const { return _isActive; }
  void ActiveUnit() { _isActive = true; }
  void DisableUnit() { _isActive = false; }

  int MonsterCount() const { return _monsterCount; }
  // Fewer seconds of fading while many monsters are alive.
  void SetMonsterCount(int count);
  engine::Task<> StartPlanet(engine::Vector2 pos);
  // The planet is over: the buildings' loops stop and both active lists are emptied.
  void EndPlanet();
  // 0 to 9998 from the manager's own generator.
  int GetRandom();
  // The squad factory's power, to read or to subscribe to; a constant 0 without a squad factory.
  const engine::ReadOnlyReactiveProperty<int>& PlayerPower() const;

  // Makes a squad unit near pos on the navigation mesh at once; effect 1 to 3 shows an evolution.
  ActorViewRef CreateUnit(const std::string& key, engine::Vector2 pos, int effect, float rand);
  // The same, delivered by a support capsule that lands first inside the planet's range.
  engine::Task<> CreateCapsuleUnit(std::string key, engine::Vector2 pos, int effect, float rand);
  // Every unit of a spawn pack, one capsule after the other.
  engine::Task<> CreateGroup(std::string key, engine::Vector2 pos);
  // A point near pos on the navigation mesh at least minDist from every squad unit (the last of
  // 1000 samples when none is); (0, 0) without sampling for a minDist of 0.
  engine::Vector2 GetNearPos(engine::Vector2 pos, float rand, float minDist);

  // The active area's reports.
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  std::shared_ptr<IActorFactory> PlayerFactory;  // the squad factory, resolved at injection
  std::vector<std::shared_ptr<IActorFactory>> ActiveFactories;
  std::vector<ActorViewRef> ActiveBuildings;
  // Casts the skills of planet events, capsules and pick-ups; never bound to a view or ticked.
  std::shared_ptr<IUnitViewModel> GlobalUnitViewModel;
  float SpawnRate = 0.0f;
  float FadeTime = 7.0f;

  static int PlayerUnitLayer;
  static int EnemyUnitLayer;
  static int AllUnitLayer;

 protected:
  void OnDestroy() override;

 private:
  static void ShowEvolution(int effect, engine::Vector2 pos);
  void ReleaseGlobalUnit();

  bool _isPause = false;
  bool _isActive = false;
  engine::Ref<PlanetManager> _planetManager;
  int _monsterCount = 0;
  engine::RandomGenerator _random;
  engine::ReactiveProperty<int> _noSquadPower{0};
};
