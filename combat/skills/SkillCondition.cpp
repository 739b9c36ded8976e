/*
 * Decides whether a table-defined set of conditions holds, joined by And or Or. The constructor
 * builds one condition object per entry of the row's parallel lists. IsAvailable without a type
 * refreshes the measured conditions from the owner through UpdateCondition and then combines the
 * answers; the remaining types are not touched by that refresh. A set whose row is missing or has
 * short lists is marked malformed and never holds, though it can still be called.
 */
#include "combat/skills/SkillCondition.h"

#include "actors/IActorViewModel.h"
#include "combat/IWeapon.h"
#include "engine/core/Log.h"
#include "framework/EnumTable.h"
#include "tables/TableConditionStatData.h"
#include "tables/TableSkillConditionData.h"
#include "tables/TableSkillStatData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableConditionStat.h"
#include "tables/generated/TableAccess_TableSkillCondition.h"

using namespace Tamborel::Table;

namespace {

// A rate of what is left; 0 when the whole is 0 (no magazine, no reserve).
float Rate(int part, int whole) {
  // Converted before dividing, as integer division would turn 15 of 30 into 0 instead of 0.5.
  return whole == 0 ? 0.0f : static_cast<float>(part) / static_cast<float>(whole);
}

}  // namespace

SkillCondition::SkillCondition(const std::string& key, ActorViewModelWeak owner) {
  _skillConditionData = TableAccess::GetTableSkillConditionData(key);
  if (_skillConditionData == nullptr) {
    engine::Debug::LogError("SkillCondition \"" + key + "\" has no row; the condition set never holds");
    _malformed = true;
    return;
  }
  _owner = std::move(owner);
  const auto& types = _skillConditionData->types();
  const auto& compares = _skillConditionData->compares();
  const auto& values = _skillConditionData->values();
  // The three lists are read by the same index, so a short one would be read past its end; extra
  // entries in the other two are ignored.
  if (compares.size() < types.size() || values.size() < types.size()) {
    engine::Debug::LogError("SkillCondition \"" + key + "\": compares and values need one entry per type (" +
                            std::to_string(types.size()) + "); the condition set never holds");
    _malformed = true;
    return;
  }
  // The conditions keep the order of types, which AddStat relies on to pair each with its base
  // value.
  for (size_t i = 0; i < types.size(); ++i) {
    if (types[i] == ConditionType::CoolTime) {
      _conditions.push_back(std::make_unique<CoolTime>(types[i], compares[i], values[i]));
    } else {
      _conditions.push_back(std::make_unique<Condition>(types[i], compares[i], values[i]));
    }
  }
}

// Names the types that UpdateCondition measures from the owner; a type added to one switch belongs
// in the other too.
bool SkillCondition::IsUpdateType(ConditionType conditionType) {
  switch (conditionType) {
    case ConditionType::HpRate:
    case ConditionType::Dist:
    case ConditionType::TargetCnt:
    case ConditionType::Ammo:
    case ConditionType::AmmoRate:
    case ConditionType::MaxAmmo:
    case ConditionType::MaxAmmoRate:
    case ConditionType::IsDefaultWeapon:
      return true;
    default:
      return false;
  }
}

bool SkillCondition::IsAvailable(ConditionType conditionType) {
  // Asked for one type, the first condition of that type answers from what it last received,
  // without a refresh. A type that is not in the set gives false.
  if (conditionType != ConditionType::None) {
    for (const auto& condition : _conditions) {
      if (condition->ConditionType == conditionType) return condition->IsAvailable();
    }
    return false;
  }
  // Tested before the row is read, because the row is null when the key was not found.
  if (_malformed) return false;
  UpdateCondition();
  // An empty set never holds under Or and holds at once under And.
  switch (_skillConditionData->selectType()) {
    case SelectType::Or:
      for (const auto& condition : _conditions) {
        if (condition->IsAvailable()) return true;
      }
      return false;
    case SelectType::And:
      for (const auto& condition : _conditions) {
        if (!condition->IsAvailable()) return false;
      }
      return true;
    default:
      return false;
  }
}

// Each condition is offered the value together with its type; matching the two is left to the
// condition.
void SkillCondition::AddCondtion(ConditionType conditionType, float value) {
  for (const auto& condition : _conditions) condition->Add(conditionType, value);
}

void SkillCondition::SetCondition(ConditionType conditionType, float value) {
  for (const auto& condition : _conditions) condition->Set(conditionType, value);
}

void SkillCondition::UpdateCondition() {
  const ActorViewModelPtr owner = _owner.lock();
  // With the owner gone, the conditions keep their last values and are still evaluated.
  if (!owner) return;
  const WeaponPtr weapon = owner->Weapon();
  for (const auto& condition : _conditions) {
    switch (condition->ConditionType) {
      case ConditionType::HpRate:
        condition->Set(owner->HpRate());
        break;
      case ConditionType::Dist: {
        // Without a target the distance cannot be measured: only this condition fails.
        const ActorViewModelPtr target = owner->Target();
        condition->SetUnmet(!target);
        if (target) {
          const engine::Vector2 a = owner->Position();
          const engine::Vector2 b = target->Position();
          const float dx = a.x - b.x;
          const float dy = a.y - b.y;
          // This is the squared distance: points (1, 2) and (4, 6) give 25, not 5, so what it is
          // compared with has to be squared as well.
          condition->Set(dx * dx + dy * dy);
        }
        break;
      }
      case ConditionType::TargetCnt:
        condition->Set(static_cast<float>(owner->TargetCnt()));
        break;
      case ConditionType::Ammo:
        // Without a weapon the ammunition values become 0 instead of keeping an old reading, and
        // the comparison still takes place.
        condition->Set(weapon ? static_cast<float>(weapon->CurrentAmmo()) : 0.0f);
        break;
      case ConditionType::MaxAmmo:
        condition->Set(weapon ? static_cast<float>(weapon->Ammo()) : 0.0f);
        break;
      case ConditionType::AmmoRate: {
        const TableWeaponData* row = weapon ? weapon->WeaponData() : nullptr;
        condition->Set(row ? Rate(weapon->CurrentAmmo(), row->ammo()) : 0.0f);
        break;
      }
      case ConditionType::MaxAmmoRate: {
        const TableWeaponData* row = weapon ? weapon->WeaponData() : nullptr;
        condition->Set(row ? Rate(weapon->Ammo(), row->maxAmmo()) : 0.0f);
        break;
      }
      case ConditionType::IsDefaultWeapon:
        condition->Set(owner->IsWeaponDefault() ? 1.0f : 0.0f);
        break;
      default:
        break;
    }
  }
}

void SkillCondition::InitCondition() {
  for (const auto& condition : _conditions) condition->Init();
}

void SkillCondition::ResetCondition() {
  for (const auto& condition : _conditions) condition->Reset();
}

void SkillCondition::AddStat(const TableSkillStatData* skillStatData) {
  if (skillStatData == nullptr || _skillConditionData == nullptr) return;
  const TableConditionStatData* conditionStat =
      TableAccess::GetTableConditionStatData(skillStatData->addValue());
  if (conditionStat == nullptr) {
    engine::Debug::LogError("SkillStat \"" + skillStatData->Key() + "\" names ConditionStat \"" +
                            skillStatData->addValue() + "\", which has no row");
    return;
  }
  const auto& values = _skillConditionData->values();
  for (size_t i = 0; i < _conditions.size(); ++i) {
    Condition& condition = *_conditions[i];
    if (condition.ConditionType != conditionStat->conditionType()) continue;
    AccumulateStat(_conditionStatDic, conditionStat->conditionType(), skillStatData->addType(),
                   conditionStat->value());
    // The base is the row's own value each time, with the stats gathered so far applied to it, so
    // a second stat is not stacked onto the first one's result.
    condition.AddStat(values[i], *_conditionStatDic.at(conditionStat->conditionType()));
  }
}

void SkillCondition::Dispose() {
  for (const auto& condition : _conditions) condition->Dispose();
  // Emptied so that a second Dispose finds nothing left to do.
  _conditions.clear();
}
