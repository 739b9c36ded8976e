/*
 * Switches a unit's standing bonus on and off as its condition set starts and stops holding.
 * Construction resolves the table row into a stat row, a condition set and an optional skill.
 * Active and Inactive are the two edges of one switch: both test IsAvailable and the shared
 * _active flag, so repeated calls change nothing until the condition flips. A key without a row
 * leaves no condition set, and the passive stays off.
 */
#include "combat/skills/Passive.h"

#include "actors/IUnitViewModel.h"
#include "combat/ISkill.h"
#include "combat/skills/SkillFactory.h"
#include "tables/TablePassiveData.h"
#include "tables/TableSkillData.h"
#include "tables/TableSkillStatData.h"
#include "tables/generated/TableAccess_TablePassive.h"
#include "tables/generated/TableAccess_TableStat.h"

using namespace Tamborel::Table;

Passive::Passive(const std::string& key, ActorViewModelWeak owner) : _owner(owner) {
  const TablePassiveData* row = TableAccess::GetTablePassiveData(key);
  if (row == nullptr) return;
  _statData = row->TableStatData;
  _condition = std::make_unique<SkillCondition>(row->condition(), owner);
  // The skill needs a live owner at construction, since the weapon is read from it; without one
  // the passive casts nothing.
  if (const ActorViewModelPtr ownerPtr = owner.lock(); ownerPtr && row->TableSkillData != nullptr) {
    _skill = SkillFactory::CreateSkill(row->TableSkillData->Key(), ownerPtr, ownerPtr->Weapon());
  }
  _condition->InitCondition();
  _active = false;
}

Passive::~Passive() {
  if (_condition) _condition->Dispose();
}

bool Passive::IsAvailable() {
  return _condition && _condition->IsAvailable(ConditionType::None);
}

void Passive::Active() {
  if (_active || !IsAvailable()) return;
  // Set before the calls below, so a call that comes back into Active returns at once instead of
  // casting again.
  _active = true;
  const ActorViewModelPtr owner = _owner.lock();
  if (_statData != nullptr) {
    if (auto unit = std::dynamic_pointer_cast<IUnitViewModel>(owner)) unit->ActivePassive(_statData, true);
  }
  if (_skill && owner)
    _skill->ExecuteSkill(owner->Target(), owner->GetStat(StatType::Atk), ConditionType::None).Forget();
}

void Passive::Inactive() {
  if (!_active || IsAvailable()) return;
  _active = false;
  if (_statData != nullptr) {
    if (auto unit = std::dynamic_pointer_cast<IUnitViewModel>(_owner.lock()))
      unit->ActivePassive(_statData, false);
  }
}

void Passive::AddStat(const TableSkillStatData* row) {
  if (row == nullptr) return;
  const int passiveBit = static_cast<int>(SkillDivisionType::Passive);
  // Equality, not a mask test: a row that carries further bits besides Passive goes on to the
  // skill below.
  if (row->tgtBit() == passiveBit) {
    if (row->skillStatType() == SkillStatType::ConditionValue) {
      if (_condition) _condition->AddStat(row);
    } else if (row->skillStatType() == SkillStatType::Stat) {
      _statData = TableAccess::GetTableStatData(row->addValue());
    }
    return;
  }
  // The Extension bit carries a stat meant for the passive's skill; it is stripped, not subtracted.
  if (_skill) _skill->AddStat(row, row->tgtBit() & ~static_cast<int>(SkillDivisionType::Extension));
}

void Passive::Dispose() {
  _owner.reset();
  _statData = nullptr;
  if (_condition) {
    _condition->Dispose();
    _condition.reset();
  }
  _active = false;
  if (_skill) {
    _skill->AutoDispose();
    _skill.reset();
  }
}
