/*
 * Runs the steps that the action kinds share when a skill fires them. BeginExecute works out
 * attack and duration from the table row, the gathered modifiers and the weapon, has SkillFactory
 * select the targets, then plays the sound and the start effect. The resulting ActionContext is
 * what a kind carries on to HitEffect. Modifiers from AddStat are read as an execution begins, so
 * one added later counts from the next execution. Dispose is final: after it BeginExecute answers
 * null.
 */
#include "combat/skills/BaseSkillAction.h"

#include <cmath>

#include "actors/IActorViewModel.h"
#include "app/SoundManager.h"
#include "combat/IWeapon.h"
#include "combat/effects/EffectFactory.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "framework/Util.h"
#include "planet/PlanetBattle.h"
#include "tables/TableEffectData.h"
#include "tables/TableRangeData.h"
#include "tables/TableSkillActionData.h"
#include "tables/TableSkillStatData.h"
#include "tables/TableTargetData.h"
#include "tables/TableTargetStatData.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tables/generated/TableAccess_TableSkillAction.h"
#include "tables/generated/TableAccess_TableTargetStat.h"

using namespace Tamborel::Table;

namespace {

std::optional<EffectSkillData> MakeEffectRequest(const std::string& effectKey,
                                                 const TableSkillActionData& row) {
  // An empty key gives no request, and the effect methods then return without creating anything.
  if (effectKey.empty()) return std::nullopt;
  const TableTargetData* target = row.TargetData;
  const float radius = target != nullptr && target->RangeData != nullptr ? target->RangeData->radius() : 0.0f;
  return EffectSkillData(TableAccess::GetTableEffectData(effectKey), row.duration(), radius, 0.0f,
                         std::nullopt);
}

}  // namespace

float EffectAngle(engine::Vector2 d) {
  const float length = d.magnitude();
  if (length < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1 or -1, where acos yields NaN, hence the clamp. For
  // d = (0, -2) the cosine is 0, acos gives 90 degrees, and the negative y turns it into -90.
  const float cosine = std::fmin(1.0f, std::fmax(-1.0f, d.x / length));
  const float angle = std::acos(cosine) * 57.29578f;
  // A cross product of exactly 0 (the +x or -x axis) counts as counter-clockwise.
  return d.y >= 0.0f ? angle : -angle;
}

engine::Vector2 NormalizedOrZero(engine::Vector2 d) {
  const float length = d.magnitude();
  return length > 1e-5f ? engine::Vector2(d.x / length, d.y / length) : engine::Vector2();
}

BaseSkillAction::BaseSkillAction(const std::string& key, ActorViewModelWeak owner,
                                 std::weak_ptr<IWeapon> weapon) {
  _skillActionData = TableAccess::GetTableSkillActionData(key);
  // Without a row the owner, weapon and effects stay unset, so code that reads the row must check
  // it for null first, as BeginExecute and ModifiedDuration do.
  if (_skillActionData == nullptr) return;
  _owner = std::move(owner);
  _weapon = std::move(weapon);
  _subKey = _skillActionData->subKey();
  if (_skillActionData->TargetData != nullptr && _skillActionData->TargetData->RangeData == nullptr) {
    engine::Debug::LogError("SkillAction \"" + key +
                            "\": its Target row names no Range row; it selects nobody");
  }
  _startEffectData = MakeEffectRequest(_skillActionData->startEffect(), *_skillActionData);
  _hitEffect = MakeEffectRequest(_skillActionData->hitEffect(), *_skillActionData);
}

BaseSkillAction::~BaseSkillAction() = default;

void BaseSkillAction::Inject(engine::IObjectResolver& container) {
  _container = container.Handle();
}

PlanetBattle* BaseSkillAction::Battle() const {
  engine::IObjectResolver* const container = _container.get();
  return container ? container->TryResolve<PlanetBattle>() : nullptr;
}

const std::vector<ActorViewModelPtr>& BaseSkillAction::Targets() const {
  // The accessor returns a reference, so it needs a list that outlives the call when there is no
  // latest context, before the first execution or after ForgetLast.
  static const std::vector<ActorViewModelPtr> none;
  return _last ? _last->Targets : none;
}

engine::CancellationToken BaseSkillAction::Token() const {
  return _cts.Token();
}

float BaseSkillAction::ModifiedStat(SkillStatType type, float value) const {
  const StatDataPtr* stat = _skillStatDic.TryGet(type);
  return stat != nullptr && *stat ? (*stat)->Execute(value) : value;
}

float BaseSkillAction::ModifiedDuration() const {
  return _skillActionData != nullptr ? ModifiedStat(SkillStatType::Duration, _skillActionData->duration())
                                     : 0.0f;
}

// The base kind only selects its targets and plays its start; it applies nothing to them.
engine::Task<> BaseSkillAction::Execute(ActorViewModelPtr target, engine::Vector2 origin, float value) {
  BeginExecute(target, origin, value);
  co_return;
}

ActionContextPtr BaseSkillAction::BeginExecute(const ActorViewModelPtr& target, engine::Vector2 origin,
                                               float value) {
  ActorViewModelPtr owner = Owner();
  // The locked owner goes into the context, which keeps it alive for as long as a routine holds
  // that context.
  if (_skillActionData == nullptr || _disposed || !owner) return nullptr;
  const TableSkillActionData& row = *_skillActionData;
  auto context = std::make_shared<ActionContext>();
  context->Owner = owner;

  const float atkBase = ModifiedStat(SkillStatType::AtkBase, row.atkBase());
  const float atkMul = ModifiedStat(SkillStatType::AtkMul, row.atkMul());
  context->Duration = row.duration();
  // A modified duration is also written to both stored effect requests, so the effects last as
  // long as the action does.
  if (const StatDataPtr* stat = _skillStatDic.TryGet(SkillStatType::Duration); stat != nullptr && *stat) {
    context->Duration = (*stat)->Execute(row.duration());
    if (_startEffectData) _startEffectData->Duration = context->Duration;
    if (_hitEffect) _hitEffect->Duration = context->Duration;
  }
  // Each term is rounded on its own, halves to even; the product keeps the order w, atkMul, value.
  if (const WeaponPtr weapon = Weapon()) {
    // With weapon attack 10, atkMul 1.25, value 1 and atkBase 2.5, the terms are 12.5 and 2.5,
    // which round to 12 and 2 and give 14; rounding the sum once would give 15.
    context->Atk =
        Tamborel::Util::ToIntRound(weapon->Atk() * atkMul * value) + Tamborel::Util::ToIntRound(atkBase);
  } else {
    // Without a live weapon the value handed over by the skill takes the place of the weapon's
    // attack in the product.
    context->Atk = Tamborel::Util::ToIntRound(atkMul * value) + Tamborel::Util::ToIntRound(atkBase);
  }
  // With a target the Target row places the origin itself: (0, 0) stands for no origin.
  if (target) origin = engine::Vector2();
  context->Target = target;
  // The call fills the context's target list and returns the point that the effects and sound use.
  context->ActionPos =
      SkillFactory::GetTargets(row.TargetData, owner, target, origin, _targetStatDic, context->Targets);
  // Stored before StartEffect, so an override that reads Targets() or ActionPos() already sees
  // this execution.
  _last = context;
  _lastAtk = context->Atk;
  StartEffect(*context);
  return context;
}

void BaseSkillAction::StartEffect(const ActionContext& context) {
  SoundManager::OnPlay(_skillActionData->sound(), context.ActionPos);
  if (!_startEffectData) return;
  const engine::Vector2 aim = context.Target ? context.Target->Position() : context.ActionPos;
  // The request is reused by later executions, so its angle is set anew just before each use.
  _startEffectData->Angle = EffectAngle(aim - context.Owner->Position());
  const TableEffectData* effect = _startEffectData->EffectData;
  // An effect meant to sit on a target has no actor to follow when there is none, so it is placed
  // at the selected point instead.
  if (effect != nullptr && effect->posType() == PosType::Target && !context.Target) {
    EffectFactory::CreateEffect(*_startEffectData,
                                engine::Vector3(context.ActionPos.x, context.ActionPos.y, 0.0f));
  } else {
    EffectFactory::CreateEffect(*_startEffectData, context.Owner);
  }
}

void BaseSkillAction::HitEffect(const ActionContext& context, const ActorViewModelPtr& target) {
  if (!_hitEffect) return;
  const engine::Vector2 aim = target ? target->Position() : context.ActionPos;
  _hitEffect->Angle = EffectAngle(aim - context.Owner->Position());
  EffectFactory::CreateEffect(*_hitEffect, target);
}

void BaseSkillAction::AddStat(const TableSkillStatData* skillStatData) {
  if (skillStatData == nullptr) return;
  // The stat type decides how addValue is read: as the new sub key for Detail, or as the key of a
  // TargetStat row for TargetValue. Other types ignore it and accumulate NumberValue.
  switch (skillStatData->skillStatType()) {
    case SkillStatType::Detail:
      _subKey = skillStatData->addValue();
      break;
    case SkillStatType::TargetValue: {
      const TableTargetStatData* targetStat = TableAccess::GetTableTargetStatData(skillStatData->addValue());
      if (targetStat == nullptr) {
        engine::Debug::LogError("SkillStat \"" + skillStatData->Key() + "\": no TargetStat row \"" +
                                skillStatData->addValue() + "\"");
        return;
      }
      AccumulateStat(_targetStatDic, targetStat->targetStatType(), skillStatData->addType(),
                     targetStat->value());
      break;
    }
    default:
      AccumulateStat(_skillStatDic, skillStatData->skillStatType(), skillStatData->addType(),
                     skillStatData->NumberValue);
      break;
  }
}

void BaseSkillAction::Dispose() {
  // Stands before the disposed check, so a repeated call still empties the list. A routine sharing
  // the latest context sees the list empty too, while contexts of earlier executions keep theirs.
  if (_last) _last->Targets.clear();
  if (_disposed) return;
  // Set before the cancel, so a routine that resumes inside it already finds the action disposed.
  _disposed = true;
  _cts.Cancel();
}
