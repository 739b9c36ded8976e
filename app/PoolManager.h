#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/Pool.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "framework/Singletons.h"

// The single owner of the seven pools, kept for the process. Its pools are child objects made when the
// manager wakes, each with the spawn list of the templates that the game asks it for.
class PoolManager : public Tamborel::MonoSingletonWithCreateDontDestory<PoolManager> {
 public:
  static Pool* UnitPool();
  static Pool* ProjectilePool();
  static Pool* ObjPool();
  static Pool* UIPool();
  static Pool* WorldUIPool();
  static Pool* EffectPool();
  static Pool* BuildingPool();

  // Sets the pools up one per frame; a second call adds nothing.
  engine::Task<> Initialize();
  void ReleaseAll();

  // The seven pools, in the order of set-up and release.
  enum class Kind { Unit, Projectile, Obj, UI, WorldUI, Effect, Building };
  // The template names each pool is given by default, in spawn-list order.
  static std::vector<PoolData> DefaultSpawnList(Kind kind);
  // The template names that the game itself names for a pool (those from table rows left out); empty
  // for the pools whose keys all come from tables.
  static const std::vector<std::string>& FixedKeys(Kind kind);
  // The pool of `kind` (null without a manager).
  static Pool* PoolOf(Kind kind);

 protected:
  void Awake() override;

 private:
  static Pool* PoolAt(engine::Ref<Pool> PoolManager::*field);
  std::array<engine::Ref<Pool>, 7> Pools() const;

  engine::Ref<Pool> _unitPool;
  engine::Ref<Pool> _projectilePool;
  engine::Ref<Pool> _objPool;
  engine::Ref<Pool> _uiPool;
  engine::Ref<Pool> _worldUIPool;
  engine::Ref<Pool> _effectPool;
  engine::Ref<Pool> _buildingPool;
};

// Carried by a pooled screen-UI template: returns its object to the UI pool after its life time.
class AutoRelease : public engine::Behaviour {
 public:
  float _lifeTime = 1.0f;
  void StartRelease();
};
