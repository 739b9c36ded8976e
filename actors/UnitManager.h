#pragma once
#include <memory>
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
