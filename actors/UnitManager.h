#pragma once
#include <memory>
#include <string>
#include <vector>

#include "actors/IActorFactory.h"
#include "engine/core/Random.h"
#include "engine/di/IInjectable.h"
#include "framework/Singletons.h"

class PlanetManager;

// The battle scene's switchboard for actors: the squad factory, the active spawners and buildings,
// the pause and target-finding flags that gate all AI, the fade time of dead bodies and the unit
// layers. One per battle scene.
class UnitManager : public Tamborel::MonoSingleton<UnitManager>, public engine::IInjectable {
 public:
  UnitManager() = default;

  void Inject(engine::IObjectResolver& container) override { Initialize(container); }
  void Initialize(engine::IObjectResolver& container);

  // The factory loops read it every 100 ms and skip their work while it is set.
  bool IsPause() const { return _isPause; }
  void SetIsPause(bool isPause) { _isPause = isPause; }
  // While false every target search clears the target and fails.
  bool IsActive() const { return _isActive; }
  void ActiveUnit() { _isActive = true; }
  void DisableUnit() { _isActive = false; }

  int MonsterCount() const { return _monsterCount; }
  // Fewer seconds of fading while many monsters are alive.
  void SetMonsterCount(int count);
  engine::Task<> StartPlanet(engine::Vector2 pos);
  // 0 to 9998 from the manager's own generator.
  int GetRandom();

  // A squad unit made at once near pos (within rand on each axis, on the walkable mesh); effect 1 to
  // 3 shows that evolution burst there.
  void CreateUnit(const std::string& key, engine::Vector2 pos, int effect, float rand);
  // A squad unit delivered by a support capsule that lands near pos inside the planet's range.
  engine::Task<> CreateCapsuleUnit(std::string key, engine::Vector2 pos, int effect, float rand);

  std::shared_ptr<IActorFactory> PlayerFactory;  // the squad factory, resolved at injection
  std::vector<std::shared_ptr<IActorFactory>> ActiveFactories;
  std::vector<ActorViewRef> ActiveBuildings;
  float SpawnRate = 0.0f;
  float FadeTime = 7.0f;

  static int PlayerUnitLayer;
  static int EnemyUnitLayer;
  static int AllUnitLayer;

 private:
  bool _isPause = false;
  bool _isActive = false;
  engine::Ref<PlanetManager> _planetManager;
  int _monsterCount = 0;
  engine::RandomGenerator _random;
};
