/*
 * Runs a skill cast from its checks to its clean-up. ExecuteSkill tests availability, lets an
 * extension redirect the target, opens a CastContext and calls SetExecute; then either
 * StartActions fires directly or RunBody takes over, and EndCast closes the cast. StartActions
 * picks the point, shows the effect and hands the actions to the flow the skill's row names. Stats
 * added through AddStat are kept apart from the table rows and applied when a value is read. Each
 * SetExecute must be matched by one EndCast, since the two keep the count of running casts.
 */
#include "combat/skills/BaseSkill.h"

#include <cmath>

#include "actors/IActorViewModel.h"
#include "app/SoundManager.h"
#include "combat/effects/EffectFactory.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/task/Tasks.h"
#include "engine/task/WhenAll.h"
#include "tables/TableEffectData.h"
#include "tables/TableRangeData.h"
#include "tables/TableSkillActionData.h"
#include "tables/TableSkillData.h"
#include "tables/TableSkillExtensionData.h"
#include "tables/TableSkillStatData.h"
#include "tables/TableTargetData.h"
#include "tables/TableTargetStatData.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tables/generated/TableAccess_TableSkill.h"
#include "tables/generated/TableAccess_TableSkillExtension.h"
#include "tables/generated/TableAccess_TableTarget.h"
#include "tables/generated/TableAccess_TableTargetStat.h"

using namespace Tamborel::Table;

namespace {

bool Has(int bits, SkillDivisionType part) {
  return (bits & static_cast<int>(part)) != 0;
}

// The signed angle in degrees from the +x axis to d.
float SignedAngleFromX(engine::Vector2 d) {
  const float lengths = std::sqrt(d.sqrMagnitude());
  // A zero-length direction has no angle; returning here also avoids dividing by zero.
  if (lengths < 1e-15f) return 0.0f;
  float cosine = d.x / lengths;
  // Rounding can push the quotient just past 1 or -1, where acos would give NaN.
  cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
  // acos covers only 0 to 180 degrees, so the sign comes from y: for (0, -2) the cosine is 0, the
  // angle 90 and the result -90.
  const float angle = std::acos(cosine) * 57.29578f;
  return d.y < 0.0f ? -angle : angle;
}

// A finished task, for a flow that runs no action.
engine::Task<> Done() {
  co_return;
}

// Position i here stands for _skillActions[i], which is how AddStat turns a part bit into an
// action.
constexpr SkillDivisionType kActionParts[] = {SkillDivisionType::Action_1, SkillDivisionType::Action_2,
                                              SkillDivisionType::Action_3, SkillDivisionType::Action_4,
                                              SkillDivisionType::Action_5};

}  // namespace

BaseSkill::BaseSkill(const std::string& key, ActorViewModelWeak owner, WeaponPtr weapon) : _key(key) {
  _skillData = TableAccess::GetTableSkillData(key);
  // An unknown key leaves the skill without a row, and both ExecuteSkill overloads then return
  // false.
  if (_skillData == nullptr) return;
  _owner = owner;
  const ActorViewModelPtr ownerPtr = owner.lock();
  _mp = _skillData->mp();
  if (!_skillData->conditions().empty()) {
    _skillCondition = std::make_unique<SkillCondition>(_skillData->conditions(), owner);
    _skillCondition->InitCondition();
  }
  for (const std::string& actionKey : _skillData->actions()) {
    // A key that yields no action is left out, so the list holds no null entries and may be
    // shorter than the row's.
    if (SkillActionPtr action = SkillFactory::CreateSkillAction(actionKey, ownerPtr, weapon)) {
      _skillActions.push_back(std::move(action));
    }
  }
  if ((_skillData->actionType() == ActionType::Random || _skillData->actionType() == ActionType::List) &&
      _skillActions.empty()) {
    engine::Debug::LogError("Skill \"" + key +
                            "\": a Random or List flow needs at least one action; it casts nothing");
  }
  if (_skillData->TargetData != nullptr && _skillData->TargetData->RangeData == nullptr) {
    engine::Debug::LogError("Skill \"" + key + "\": its Target row names no Range row; it selects nobody");
  }

  // The effects' size comes from the first action's selection area.
  float radius = 0.0f;
  // Without a first action, or without its Target or Range row, the radius stays 0.
  if (const TableSkillActionData* first = FirstActionData()) {
    if (first->TargetData != nullptr && first->TargetData->RangeData != nullptr) {
      radius = first->TargetData->RangeData->radius();
    }
  }
  const float duration = _skillData->duration();
  if (!_skillData->startEffect().empty()) {
    _startEffectData.emplace(TableAccess::GetTableEffectData(_skillData->startEffect()), duration, radius,
                             0.0f, std::nullopt);
  }
  if (!_skillData->executeEffect().empty()) {
    _executeEffectData.emplace(TableAccess::GetTableEffectData(_skillData->executeEffect()), duration, radius,
                               0.0f, std::nullopt);
  }

  if (const auto* extensions = TableAccess::GetTableSkillExtensionDictionary()) {
    for (const auto& [extensionKey, row] : *extensions) {
      // The first extension row that names this skill wins and ends the search, so a skill has at
      // most one extension.
      if (row.targetSkill() != key) continue;
      _skillExtensionData = &row;
      _extensionType = row.extenType();
      // For a Target extension `sub` is the key of a Target row, read at cast time; for the other
      // types it is the key of a second skill, built here.
      if (_extensionType != ExtensionType::Target)
        _extensionSkill = SkillFactory::CreateSkill(row.sub(), ownerPtr, weapon);
      break;
    }
  }
}

BaseSkill::~BaseSkill() {
  // Still set only if Dispose has not run, since Dispose resets the pointer; the condition is thus
  // not disposed twice.
  if (_skillCondition) _skillCondition->Dispose();
}

const TableSkillActionData* BaseSkill::FirstActionData() const {
  return _skillActions.empty() || !_skillActions.front() ? nullptr : _skillActions.front()->SkillActionData();
}

// NoneCheck skips every test, the mp test included. Otherwise the owner's mp must cover the cost,
// which is compared here but not spent. A skill without conditions then accepts only None, so a
// Collision request succeeds only where a condition object allows it.
bool BaseSkill::IsAvailable(ConditionType conditionType) {
  if (conditionType == ConditionType::NoneCheck) return true;
  if (const ActorViewModelPtr owner = Owner(); owner && owner->CurMp() < _mp) return false;
  if (_skillCondition) return _skillCondition->IsAvailable(conditionType);
  return conditionType == ConditionType::None;
}

float BaseSkill::ModifiedSkillStat(SkillStatType type, float value) const {
  // With no stat of this type the table value passes through unchanged.
  const StatDataPtr* stat = _skillStatDic.TryGet(type);
  return stat != nullptr && *stat ? (*stat)->Execute(value) : value;
}

// Opens the cast: with an atkMul of 1.5, no AtkMul stat and a value of 100, cast.Value becomes
// 150. The results go into the cast, so a stat added later does not alter one already running.
void BaseSkill::SetExecute(CastContext& cast, float value) {
  _isPlaying = true;
  ++_castsRunning;
  if (_skillCondition) _skillCondition->ResetCondition();
  cast.Value = ModifiedSkillStat(SkillStatType::AtkMul, _skillData->atkMul()) * value;
  cast.Duration = ModifiedSkillStat(SkillStatType::Duration, _skillData->duration());
  cast.Interval = ModifiedSkillStat(SkillStatType::Interval, _skillData->interval());
  // The effect data belongs to the skill, not to the cast, so its duration must be refreshed
  // before StartEffect uses it.
  if (_startEffectData) _startEffectData->Duration = cast.Duration;
  if (_executeEffectData) _executeEffectData->Duration = cast.Duration;
  StartEffect(cast);
  SoundManager::OnPlay(_skillData->sound(), cast.Origin);
}

engine::Task<bool> BaseSkill::ExecuteSkill(ActorViewModelPtr target, float value,
                                           ConditionType conditionType) {
  if (_skillData == nullptr || _disposed) co_return false;
  // Keeps the skill alive while this routine is suspended, even if its holder drops it; the skill
  // must therefore be owned by a shared_ptr.
  const auto self = shared_from_this();
  const ActorViewModelPtr owner = Owner();
  // An area cast needs only a position: the target's, else the owner's, else the zero vector. The
  // other overload makes the availability check, so it is not made twice.
  if (_skillData->castType() == CastType::Aoe) {
    const engine::Vector2 pos = target ? target->Position() : (owner ? owner->Position() : engine::Vector2());
    co_return co_await ExecuteSkill(pos, value, conditionType);
  }
  if (!IsAvailable(conditionType)) co_return false;
  if (_extensionType == ExtensionType::Target && _skillExtensionData != nullptr && owner) {
    std::vector<ActorViewModelPtr> found;
    const engine::Vector2 origin = target ? target->Position() : owner->Position();
    // Read before _lastCast is replaced below, so the selection is given the previous cast's
    // target as the current one.
    const ActorViewModelPtr current = _lastCast ? _lastCast->Target : nullptr;
    SkillFactory::GetTargets(TableAccess::GetTableTargetData(_skillExtensionData->sub()), owner, current,
                             origin, _targetStatDic, found);
    // If the extension finds nobody, the target passed in stays.
    if (!found.empty()) target = found.front();
  }
  auto cast = std::make_shared<CastContext>();
  cast->Origin = target ? target->Position() : (owner ? owner->Position() : engine::Vector2());
  cast->Target = target;
  _lastCast = cast;
  SetExecute(*cast, value);
  if (_extensionType == ExtensionType::Start && _extensionSkill) {
    // Not awaited: the extension skill runs beside this cast, and its result is not looked at. It
    // is asked with None, so its own mp and conditions still apply.
    _extensionSkill->ExecuteSkill(cast->Target, value, ConditionType::None).Forget();
  }
  bool result = true;
  if (FiresAtOnce()) {
    // This routine holds the skill and the cast: the step needs no routine of its own.
    co_await StartActions(cast);
  } else {
    result = co_await RunBody(cast);
  }
  if (_extensionType == ExtensionType::End && _extensionSkill) {
    _extensionSkill->ExecuteSkill(cast->Target, value, ConditionType::None).Forget();
  }
  EndCast(cast);
  co_return result;
}

engine::Task<bool> BaseSkill::ExecuteSkill(engine::Vector2 pos, float value, ConditionType conditionType) {
  // A disposed skill has lost its conditions, so it would pass every check: it casts no more.
  if (_skillData == nullptr || _disposed) co_return false;
  const auto self = shared_from_this();
  if (!IsAvailable(conditionType)) co_return false;
  const ActorViewModelPtr owner = Owner();
  if (_extensionType == ExtensionType::Target && _skillExtensionData != nullptr && owner) {
    std::vector<ActorViewModelPtr> found;
    const ActorViewModelPtr current = _lastCast ? _lastCast->Target : nullptr;
    // The selection's point replaces `pos` even when nobody is found; a found target's position
    // then takes precedence.
    pos = SkillFactory::GetTargets(TableAccess::GetTableTargetData(_skillExtensionData->sub()), owner,
                                   current, pos, _targetStatDic, found);
    if (!found.empty()) pos = found.front()->Position();
  }
  auto cast = std::make_shared<CastContext>();
  // Target stays unset in a cast at a position, so the actions work from the point alone.
  cast->Origin = pos;
  _lastCast = cast;
  SetExecute(*cast, value);
  if (_extensionType == ExtensionType::Start && _extensionSkill) {
    _extensionSkill->ExecuteSkill(pos, value, ConditionType::None).Forget();
  }
  bool result = true;
  if (FiresAtOnce()) {
    // This routine holds the skill and the cast: the step needs no routine of its own.
    co_await StartActions(cast);
  } else {
    result = co_await RunBody(cast);
  }
  if (_extensionType == ExtensionType::End && _extensionSkill) {
    _extensionSkill->ExecuteSkill(pos, value, ConditionType::None).Forget();
  }
  EndCast(cast);
  co_return result;
}

void BaseSkill::EndCast(const CastContextPtr& cast) {
  // An earlier cast that ends (replaced, cancelled) leaves a newer one playing.
  if (_lastCast == cast) _isPlaying = false;
  --_castsRunning;
  // A skill that is not shared keeps its last cast, whose target the next Target extension reads.
  if (!_shared || _castsRunning > 0) return;
  // Once no cast runs the next may come from another projectile: it finds the skill as a fresh one,
  // and no target or owner stays held by a skill that lives as long as its owner. Casts of several
  // projectiles may overlap and end in any order, hence the count rather than the latest cast.
  _lastCast.reset();
  for (const SkillActionPtr& action : _skillActions) action->ForgetLast();
}

// Sharing is refused where one user's cast would affect another's: a condition is reset by every
// cast, and a List flow moves the single _index on.
bool BaseSkill::CanBeShared() const {
  if (_skillData == nullptr || _disposed || _skillCondition || _extensionType != ExtensionType::None) {
    return false;
  }
  const CastType castType = _skillData->castType();
  return castType != CastType::Casting && castType != CastType::Channeling && castType != CastType::Aoe &&
         _skillData->actionType() != ActionType::List;
}

// Starts no action: it holds the cast open for one frame and reports success.
engine::Task<bool> BaseSkill::RunBody(CastContextPtr /*cast*/) {
  co_await engine::NextFrame();
  co_return true;
}

// Takes the cast by value and holds the skill, because StartActions does neither for the task it
// returns.
engine::Task<> BaseSkill::ExecuteAction(CastContextPtr cast) {
  const auto self = shared_from_this();
  co_await StartActions(cast);
}

// An ordinary function, not a coroutine: target selection and the effect happen during the call,
// and only the returned task is waited for. The caller must keep the skill and the cast alive
// until that task ends.
engine::Task<> BaseSkill::StartActions(const CastContextPtr& cast) {
  engine::Vector2 point = cast->Origin;
  // With a Target row the skill chooses its own point: the first found target's position, or the
  // point GetTargets returns when there is none. The cast's target is then cleared, so the actions
  // and ExecuteEffect receive the point and no target.
  if (_skillData->TargetData != nullptr) {
    std::vector<ActorViewModelPtr> found;
    point = SkillFactory::GetTargets(_skillData->TargetData, Owner(), cast->Target, cast->Origin,
                                     _targetStatDic, found);
    if (!found.empty()) point = found.front()->Position();
    cast->Target = nullptr;
  }
  ExecuteEffect(*cast, point);
  switch (_skillData->actionType()) {
    case ActionType::All:
      // Waiting for all of one action is waiting for it. An action that waits holds itself.
      if (_skillActions.size() == 1) return _skillActions.front()->Execute(cast->Target, point, cast->Value);
      return ExecuteAll(cast, point);
    case ActionType::InOrder:
      return ExecuteInOrder(cast, point);
    case ActionType::Random:
      return ExecuteRandom(cast, point);
    case ActionType::List:
      return ExecuteList(cast, point);
    default:
      return Done();
  }
}

engine::Task<> BaseSkill::ExecuteAll(CastContextPtr cast, engine::Vector2 pos) {
  std::vector<engine::Task<>> running;
  // Every action is asked to execute before the wait begins, so none waits for the one before it.
  for (const SkillActionPtr& action : _skillActions)
    running.push_back(action->Execute(cast->Target, pos, cast->Value));
  co_await engine::WhenAll(std::move(running));
}

engine::Task<> BaseSkill::ExecuteInOrder(CastContextPtr cast, engine::Vector2 pos) {
  // Dispose may clear _skillActions while an action is awaited; looping over a copy keeps the
  // iteration valid.
  const std::vector<SkillActionPtr> actions = _skillActions;
  for (const SkillActionPtr& action : actions) co_await action->Execute(cast->Target, pos, cast->Value);
}

engine::Task<> BaseSkill::ExecuteRandom(CastContextPtr cast, engine::Vector2 pos) {
  if (_skillActions.empty()) co_return;
  // The local copy of the pointer stays usable if Dispose clears the list during the wait.
  const SkillActionPtr action =
      _skillActions[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_skillActions.size())))];
  co_await action->Execute(cast->Target, pos, cast->Value);
}

engine::Task<> BaseSkill::ExecuteList(CastContextPtr cast, engine::Vector2 pos) {
  if (_skillActions.empty()) co_return;
  // The wrap is made here rather than after the step: with three actions the casts use 0, 1 and 2,
  // leave _index at 3, and the next cast starts again at 0.
  if (_index >= static_cast<int>(_skillActions.size())) _index = 0;
  const SkillActionPtr action = _skillActions[static_cast<size_t>(_index)];
  co_await action->Execute(cast->Target, pos, cast->Value);
  ++_index;
}

void BaseSkill::StartEffect(const CastContext& /*cast*/) {
  const ActorViewModelPtr owner = Owner();
  if (!_startEffectData || !owner) return;
  const ActorViewModelPtr target = owner->Target();
  // The effect points at the owner's own target, not the cast's. Without one both points coincide
  // and the angle is 0.
  const engine::Vector2 to = target ? target->Position() : owner->Position();
  const engine::Vector2 from = owner->Position();
  _startEffectData->Angle = SignedAngleFromX({to.x - from.x, to.y - from.y});
  EffectFactory::CreateEffect(*_startEffectData, owner);
}

void BaseSkill::ExecuteEffect(const CastContext& cast, engine::Vector2 pos) {
  const ActorViewModelPtr owner = Owner();
  if (!_executeEffectData || !owner) return;
  const engine::Vector2 from = owner->Position();
  _executeEffectData->Angle = SignedAngleFromX({pos.x - from.x, pos.y - from.y});
  // With a target in the cast the effect is created on the owner. Without one only an effect whose
  // parent type is World appears, placed at `pos`; for other parent types nothing is created.
  if (cast.Target) {
    EffectFactory::CreateEffect(*_executeEffectData, owner);
  } else if (_executeEffectData->EffectData != nullptr &&
             _executeEffectData->EffectData->parentType() == ParentType::World) {
    EffectFactory::CreateEffect(*_executeEffectData, engine::Vector3{pos.x, pos.y, 0.0f});
  }
}

void BaseSkill::AddCondition(ConditionType conditionType, float value) {
  if (_skillCondition) _skillCondition->AddCondtion(conditionType, value);
}

void BaseSkill::Collision(ActorViewModelPtr target, float value) {
  // Passes only if this skill's own condition accepts Collision. The Playing extension below is
  // asked separately, whatever the outcome here.
  ExecuteSkill(target, value, ConditionType::Collision).Forget();
  if (_isPlaying && _extensionType == ExtensionType::Playing && _extensionSkill) {
    _extensionSkill->ExecuteSkill(target, value, ConditionType::Collision).Forget();
  }
}

// Routes a stat row by its target bits. The groups are tested in the order Extension, Projectile,
// Skill, Action, Condition, and the first match returns, so later bits in the same mask are not
// applied at this level. Single action parts come last.
void BaseSkill::AddStat(const TableSkillStatData* row, int targetBit) {
  if (row == nullptr) return;
  // Each receiver strips the bit it consumes before it passes the row on.
  const int withoutExtension = targetBit & ~static_cast<int>(SkillDivisionType::Extension);
  const int withoutProjectile = targetBit & ~static_cast<int>(SkillDivisionType::Projectile);
  // Extension and Skill together reach the extension skill as Skill alone, so it changes its own
  // stats instead of looking for a further extension.
  if (Has(targetBit, SkillDivisionType::Extension)) {
    if (_extensionSkill) _extensionSkill->AddStat(row, withoutExtension);
    return;
  }
  if (Has(targetBit, SkillDivisionType::Projectile)) {
    // Action sends the row to the projectiles of all actions, whereas Action_2 sends it only to
    // those of _skillActions[1]. A part beyond the list is ignored.
    if (Has(targetBit, SkillDivisionType::Action)) {
      for (const SkillActionPtr& action : _skillActions) action->AddProjectileStat(row, withoutProjectile);
    } else {
      for (size_t i = 0; i < std::size(kActionParts); ++i) {
        if (Has(targetBit, kActionParts[i]) && i < _skillActions.size()) {
          _skillActions[i]->AddProjectileStat(row, withoutProjectile);
        }
      }
    }
    return;
  }
  if (Has(targetBit, SkillDivisionType::Skill)) {
    switch (row->skillStatType()) {
      case SkillStatType::ConditionValue:
        if (_skillCondition) _skillCondition->AddStat(row);
        break;
      case SkillStatType::TargetValue:
        // Here `addValue` is the key of a TargetStat row, which supplies the type and the number;
        // how they combine still comes from the skill's own row.
        if (const TableTargetStatData* stat = TableAccess::GetTableTargetStatData(row->addValue())) {
          AccumulateStat(_targetStatDic, stat->targetStatType(), row->addType(), stat->value());
        } else {
          engine::Debug::LogError("SkillStat \"" + row->Key() + "\" names TargetStat \"" + row->addValue() +
                                  "\", which has no row");
        }
        break;
      default:
        AccumulateStat(_skillStatDic, row->skillStatType(), row->addType(), row->NumberValue);
        if (row->skillStatType() == SkillStatType::Mp && _skillData) {
          // Recomputed from the table's cost, not from the current _mp, so repeated stats do not
          // compound on an already modified value.
          _mp = ModifiedSkillStat(SkillStatType::Mp, _skillData->mp());
        }
        break;
    }
    return;
  }
  if (Has(targetBit, SkillDivisionType::Action)) {
    for (const SkillActionPtr& action : _skillActions) action->AddStat(row);
    return;
  }
  if (Has(targetBit, SkillDivisionType::Condition)) {
    if (_skillCondition) _skillCondition->AddStat(row);
    return;
  }
  for (size_t i = 0; i < std::size(kActionParts); ++i) {
    if (Has(targetBit, kActionParts[i]) && i < _skillActions.size()) _skillActions[i]->AddStat(row);
  }
}

void BaseSkill::AutoDispose() {
  AutoDisposeAsync().Forget();
}

engine::Task<> BaseSkill::AutoDisposeAsync() {
  // Holds the skill until the playing cast is over, so the caller may drop its own reference right
  // after AutoDispose.
  const auto self = shared_from_this();
  while (_isPlaying) co_await engine::NextFrame();
  Dispose();
}

void BaseSkill::Dispose() {
  if (_disposed) return;
  // Set before the teardown, so a cast requested while it runs is refused and a repeated Dispose
  // returns at once.
  _disposed = true;
  CancelSkill();
  if (_skillCondition) {
    _skillCondition->Dispose();
    _skillCondition.reset();
  }
  for (const SkillActionPtr& action : _skillActions) action->Dispose();
  _skillActions.clear();
  if (_extensionSkill) _extensionSkill->Dispose();
  // The last cast holds its target; two units whose skills last hit each other would otherwise keep
  // each other alive through their models' weapons.
  _lastCast.reset();
}
