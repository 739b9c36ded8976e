#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/EffectSkillData.h"
#include "combat/ISkillAction.h"
#include "combat/StatData.h"
#include "engine/core/Cancellation.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"

class PlanetBattle;

// What one execution of an action works with: its attack value, duration, target, the actors it
// selected and its point. Every execution has its own, so executions that overlap (the ticks of an
// area skill, an attack still in its wait) never overwrite each other's targets or values.
struct ActionContext {
  ActorViewModelPtr Owner;
  ActorViewModelPtr Target;
  std::vector<ActorViewModelPtr> Targets;
  engine::Vector2 ActionPos;
  int Atk = 0;
  float Duration = 0.0f;
};
using ActionContextPtr = std::shared_ptr<ActionContext>;

// What every action kind shares: the attack value from the value its skill hands over, the target
// selection by the action's own Target row, the sound, the start and hit effects, and its modifiers.
// The owner and the weapon are held weakly (they own the skill that owns the action); a routine of
// a kind holds the action itself and the execution's context, and ends quietly once the action is
// disposed (its token is cancelled).
class BaseSkillAction : public ISkillAction,
                        public engine::IInjectable,
                        public std::enable_shared_from_this<BaseSkillAction> {
 public:
  BaseSkillAction(const std::string& key, ActorViewModelWeak owner, std::weak_ptr<IWeapon> weapon);
  ~BaseSkillAction() override;

  const Tamborel::Table::TableSkillActionData* SkillActionData() const final { return _skillActionData; }
  // The attack value of the latest execution.
  int Atk() const final { return _lastAtk; }
  engine::Task<> Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) override;
  void AddStat(const Tamborel::Table::TableSkillStatData* skillStatData) override;
  void AddProjectileStat(const Tamborel::Table::TableSkillStatData* skillStatData, int targetBit) override {}
  // Empties the latest targets and stops every routine of the action.
  void Dispose() final;
  void ForgetLast() final { _last.reset(); }
  void Inject(engine::IObjectResolver& container) override;

  // The point and the targets of the latest execution.
  engine::Vector2 ActionPos() const { return _last ? _last->ActionPos : engine::Vector2(); }
  const std::vector<ActorViewModelPtr>& Targets() const;
  const std::string& SubKey() const { return _subKey; }
  bool IsDisposed() const { return _disposed; }

 protected:
  // The shared first steps of an execution: attack value, duration, selection, sound and start
  // effect. Null when the action cannot act (no row, its owner gone, the action disposed).
  ActionContextPtr BeginExecute(const ActorViewModelPtr& target, engine::Vector2 origin, float value);
  virtual void StartEffect(const ActionContext& context);
  virtual void HitEffect(const ActionContext& context, const ActorViewModelPtr& target);

  // The row's value with the action's modifier of that kind, when it has one.
  float ModifiedStat(SkillStatType type, float value) const;
  float ModifiedDuration() const;
  ActorViewModelPtr Owner() const { return _owner.lock(); }
  WeaponPtr Weapon() const { return _weapon.lock(); }
  // The battle records of the planet whose scope injected the action; null once that scope is gone.
  PlanetBattle* Battle() const;
  // Cancelled by Dispose: every wait of a kind uses it.
  engine::CancellationToken Token() const;
  const StatDataMap<TargetStatType>& TargetStatDic() const { return _targetStatDic; }
  // Holds the action for the length of a routine.
  std::shared_ptr<BaseSkillAction> Self() { return shared_from_this(); }

 private:
  const Tamborel::Table::TableSkillActionData* _skillActionData = nullptr;
  // The planet's scope, looked up on each use: an action may outlive its planet in a pool or a routine.
  engine::ResolverRef _container;
  ActorViewModelWeak _owner;
  std::weak_ptr<IWeapon> _weapon;
  std::string _subKey;
  std::optional<EffectSkillData> _startEffectData;
  std::optional<EffectSkillData> _hitEffect;
  StatDataMap<SkillStatType> _skillStatDic;
  StatDataMap<TargetStatType> _targetStatDic;
  ActionContextPtr _last;
  int _lastAtk = 0;
  engine::CancellationTokenSource _cts;
  bool _disposed = false;
};

// The signed angle in degrees from the +x axis to d (counter-clockwise positive); 0 for a zero d.
float EffectAngle(engine::Vector2 d);
// d divided by its length; the zero vector when it is not longer than 0.00001.
engine::Vector2 NormalizedOrZero(engine::Vector2 d);
