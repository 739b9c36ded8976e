#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/EffectSkillData.h"
#include "combat/ISkill.h"
#include "combat/ISkillAction.h"
#include "combat/StatData.h"
#include "combat/skills/SkillCondition.h"

namespace Tamborel::Table {
class TableSkillExtensionData;
}  // namespace Tamborel::Table

// What one cast works with: its origin, its target and the values fixed at its start. Every cast
// has its own, so overlapping casts of one skill do not overwrite each other.
struct CastContext {
  engine::Vector2 Origin;
  ActorViewModelPtr Target;
  float Value = 0.0f;
  float Duration = 0.0f;
  float Interval = 0.0f;
};
using CastContextPtr = std::shared_ptr<CastContext>;

// A skill built from a Skill row for an owner (and optionally the weapon that fires it): its
// actions, condition set, effects, skill-stat modifiers and at most one extension. The cast kinds
// replace the body (RunBody). The owner is held weakly; a skill never outlives a cast's need of it
// because every cast routine holds the skill.
class BaseSkill : public ISkill, public std::enable_shared_from_this<BaseSkill> {
 public:
  BaseSkill(const std::string& key, ActorViewModelWeak owner, WeaponPtr weapon);
  ~BaseSkill() override;

  const Tamborel::Table::TableSkillData* SkillData() const override { return _skillData; }
  const Tamborel::Table::TableSkillActionData* FirstActionData() const override;
  float Mp() const override { return _mp; }
  bool IsPlaying() const override { return _isPlaying; }
  bool IsAvailable(ConditionType conditionType) override;
  engine::Task<bool> ExecuteSkill(ActorViewModelPtr target, float value,
                                  ConditionType conditionType) override;
  engine::Task<bool> ExecuteSkill(engine::Vector2 pos, float value, ConditionType conditionType) override;
  void Collision(ActorViewModelPtr target, float value) override;
  // Ends the playing state; the timed kinds also stop their timer.
  void CancelSkill() override { _isPlaying = false; }
  void AddCondition(ConditionType conditionType, float value) override;
  void AddStat(const Tamborel::Table::TableSkillStatData* skillStatData, int targetBit) override;
  void AutoDispose() override;
  // Cancels, disposes the condition set, the actions and the extension skill.
  void Dispose() override;

  SkillCondition* GetSkillCondition() const { return _skillCondition.get(); }
  const std::vector<SkillActionPtr>& SkillActions() const { return _skillActions; }
  const SkillPtr& ExtensionSkill() const { return _extensionSkill; }
  ExtensionType GetExtensionType() const { return _extensionType; }
  // The context of the latest cast (none before the first, and none after a shared skill's cast).
  const CastContextPtr& LastCast() const { return _lastCast; }

  // Whether one skill may serve every projectile of an owner, exactly as a fresh skill per projectile
  // would: a cast leaves nothing that a later cast reads (an instant cast, no conditions, no
  // extension, no turn of a List), so the only trace of a cast, its context and targets, is let go
  // once no cast of the skill runs, when the skill is marked shared.
  bool CanBeShared() const;
  void MarkShared() { _shared = true; }
  bool IsShared() const { return _shared; }

 protected:
  virtual engine::Task<bool> RunBody(CastContextPtr cast);
  // True for a kind whose body is the action step at once and nothing else: a cast then runs that step
  // itself instead of through RunBody.
  virtual bool FiresAtOnce() const { return false; }
  virtual engine::Task<> ExecuteAction(CastContextPtr cast);
  virtual void StartEffect(const CastContext& cast);
  virtual void ExecuteEffect(const CastContext& cast, engine::Vector2 pos);
  void SetExecute(CastContext& cast, float value);
  void EndCast(const CastContextPtr& cast);
  ActorViewModelPtr Owner() const { return _owner.lock(); }
  std::optional<EffectSkillData>& StartEffectData() { return _startEffectData; }
  std::optional<EffectSkillData>& ExecuteEffectData() { return _executeEffectData; }
  void SetPlaying(bool playing) { _isPlaying = playing; }

 private:
  // The action step's selection and execute effect, then the task of the actions the flow runs. The
  // single action of an All flow (every shot of a gun) is handed back as its own task, with no routine
  // of the skill around it; the caller holds the skill and the cast for as long as the task runs.
  engine::Task<> StartActions(const CastContextPtr& cast);
  engine::Task<> ExecuteAll(CastContextPtr cast, engine::Vector2 pos);
  engine::Task<> ExecuteInOrder(CastContextPtr cast, engine::Vector2 pos);
  engine::Task<> ExecuteRandom(CastContextPtr cast, engine::Vector2 pos);
  engine::Task<> ExecuteList(CastContextPtr cast, engine::Vector2 pos);
  engine::Task<> AutoDisposeAsync();
  float ModifiedSkillStat(SkillStatType type, float value) const;

  std::string _key;
  const Tamborel::Table::TableSkillData* _skillData = nullptr;
  bool _isPlaying = false;
  std::optional<EffectSkillData> _startEffectData;
  std::optional<EffectSkillData> _executeEffectData;
  std::unique_ptr<SkillCondition> _skillCondition;
  std::vector<SkillActionPtr> _skillActions;
  ActorViewModelWeak _owner;
  float _mp = 0.0f;
  int _index = 0;
  StatDataMap<SkillStatType> _skillStatDic;
  StatDataMap<TargetStatType> _targetStatDic;
  const Tamborel::Table::TableSkillExtensionData* _skillExtensionData = nullptr;
  ExtensionType _extensionType = ExtensionType::None;
  SkillPtr _extensionSkill;
  CastContextPtr _lastCast;
  bool _disposed = false;
  bool _shared = false;
  // Casts begun and not yet ended.
  int _castsRunning = 0;
};
