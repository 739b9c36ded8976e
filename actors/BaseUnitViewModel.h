#pragma once
#include <memory>
#include <optional>
#include <string>

#include "actors/ActorViewModel.h"
#include "actors/IUnitModel.h"
#include "actors/IUnitViewModel.h"
#include "combat/StatData.h"
#include "engine/core/Object.h"
#include "engine/di/IInjectable.h"

class PlanetManager;
namespace Tamborel::Table {
class TableStatGroupData;
}  // namespace Tamborel::Table

// The rules of every mobile unit on top of the actor's: equipment at injection, mana every 100 ms,
// move orders, buffs (timed, global and passive) and the stats recomputed from them, the bash, and
// no damage outside the fighting phases.
//
// Routines: the mana loop runs on the actor's token and ends with Dispose as well; timed buffs share
// one token source that BuffClear cancels (each buff then removes its own part inside the cancel);
// the bash ends when OnForceMove is disposed (Destroy). None of them recomputes a disposed unit.
class BaseUnitViewModel : public ActorViewModel, public IUnitViewModel, public engine::IInjectable {
 public:
  BaseUnitViewModel(std::shared_ptr<IActorModel> model, std::weak_ptr<IActorFactory> actorFactory);

  void Inject(engine::IObjectResolver& container) override;

  std::string Key() const override;
  ::GradeType GradeType() const override;
  const std::shared_ptr<::Passive>& Passive() const override { return _passive; }
  engine::ReactiveCommand<>& OnMove() override { return _onMove; }
  engine::ReactiveCommand<MoveTargetData>& OnMoveTarget() override { return _onMoveTarget; }
  engine::ReactiveCommand<MoveData>& OnMoveDir() override { return _onMoveDir; }
  engine::ReactiveCommand<bool>& SetNavMesh() override { return _setNavMesh; }
  float RemainDistance() const override { return _remainDistance; }
  void SetRemainDistance(float distance) override { _remainDistance = distance; }
  bool IsSturn() const;
  void SetIsSturn(bool isSturn);
  IUnitModel& UnitModel() const;

  void Move(engine::Vector2 dir, bool control) override;
  // Walks at the MoveSpeed stat, buffs included, like Move.
  void MoveTarget(engine::Vector3 pos, bool force) override;
  void ForceMove(engine::Vector2 dir) override;
  engine::Task<> Bash(engine::Vector2 dir, float time) override;
  void SetState(ActorState state) override;
  virtual void Dead();
  virtual void DropItem();
  // Nothing outside the Play and Escape phases, nor without a planet manager.
  int Damage(int atk) override;
  void Collision(ActorViewModelPtr target) override;
  void Revive() override { SetState(ActorState::Idle); }
  void ClearMana() override;
  SpawnerAnswer ActiveSpawner() override;
  SpawnerAnswer DeactiveSpawner() override;

  void Buff(StatType statType, float value, AddType addType, float duration) override;
  virtual void GlobalBuff(const StatDataMap<StatType>& buffDatas);
  virtual void BuffClear();
  void ActivePassive(const Tamborel::Table::TableStatData* tableStatData, bool active) override;
  void AddStat(const Tamborel::Table::TableStatGroupData* statGroupData);
  const StatDataMap<StatType>& BuffDatas() const { return _buffDatas; }

  void Dispose() override;
  void Destroy() override;

 protected:
  engine::Ref<PlanetManager>& GetPlanetManager() { return _planetManager; }

 private:
  void AddBuff(StatType statType, float value, AddType addType);
  void RemoveBuff(StatType statType, float value, AddType addType);
  void UpdateStat(bool force);
  engine::Task<> TimedBuff(StatType statType, float value, AddType addType, float duration,
                           engine::CancellationToken token);
  engine::Task<> DisposeBuffSourceLater(engine::CancellationTokenSource cts);
  engine::Task<> ManaLoop(engine::CancellationToken token);

  engine::ReactiveCommand<> _onMove;
  engine::ReactiveCommand<MoveTargetData> _onMoveTarget;
  engine::ReactiveCommand<MoveData> _onMoveDir;
  engine::ReactiveCommand<bool> _setNavMesh;
  std::shared_ptr<::Passive> _passive;
  float _remainDistance = 0.0f;
  std::optional<engine::CancellationTokenSource> _buffCts;
  StatDataMap<StatType> _buffDatas;
  engine::Ref<PlanetManager> _planetManager;
  // The model as a unit's, looked up once: the model is fixed for the view model's life and the
  // trees and skills read it on every step. Null when the model is not a unit's.
  IUnitModel* _unitModel = nullptr;
  // The model's stun, beside it: every tree step of a monster asks, and the property is three
  // pointers away. Written with the property, before it announces the change (SetIsSturn).
  bool _isSturn = false;
};
