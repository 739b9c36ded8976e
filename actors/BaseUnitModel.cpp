/*
 * Works out a unit's stats from its table rows and the modifiers gathered in UnitStatDictionary.
 * ResetStat is the centre: it computes the stats anew from both, so code that changes a modifier
 * must call it afterwards and then hand the modifiers to the default weapon. InitStat sets the
 * plain values, and InitReactiveProperties adds the current hit points, the mana and the weapon
 * subscription. SetStat then brings in the levels and star-ups of a player's unit, while AddStat
 * adds a single stat group.
 */
#include "actors/BaseUnitModel.h"

#include "combat/ISkill.h"
#include "combat/IWeapon.h"
#include "framework/Util.h"
#include "tables/TableAccess_TableDefine_Extensions.h"
#include "tables/TableDefineData.h"
#include "tables/TableGrowthData.h"
#include "tables/TableSkillStatData.h"
#include "tables/TableStarUpData.h"
#include "tables/TableStatData.h"
#include "tables/TableStatGroupData.h"
#include "tables/TableUnitData.h"
#include "tables/TableUnitStatData.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableAccess_TableGrowth.h"
#include "tables/generated/TableAccess_TableSkillStat.h"
#include "tables/generated/TableAccess_TableStarUp.h"
#include "tables/generated/TableAccess_TableStat.h"
#include "tables/generated/TableAccess_TableStatGroup.h"
#include "tables/generated/TableAccess_TableUnit.h"
#include "tables/generated/TableAccess_TableUnitStat.h"
#include "tables/generated/TableItemKeys.h"

using namespace Tamborel::Table;
using Tamborel::Util;

namespace {

using SkillStatList = std::vector<const TableSkillStatData*>;

// A stat type with no entry, or with a null one, has no modifier and keeps its value.
float Modified(const StatDataMap<StatType>& modifiers, StatType statType, float value) {
  const StatDataPtr* stat = modifiers.TryGet(statType);
  return stat != nullptr && *stat ? (*stat)->Execute(value) : value;
}

}  // namespace

void BaseUnitModel::InitStat(const std::string& key) {
  ActorModel::InitStat(key);
  _unitData = TableAccess::GetTableUnitData(key);
  _unitStatData = TableAccess::GetTableUnitStatData(key);
  if (_unitData != nullptr) {
    SetScale(_unitData->scale());
    SetUnitType(_unitData->unitType());
  }
  SetWeaponKey(_unitStatData != nullptr ? _unitStatData->weapon() : std::string());
  // Modifiers left from earlier are dropped first, so the ResetStat below gives the plain row
  // values.
  UnitStatDictionary().clear();
  ResetStat();
}

void BaseUnitModel::InitReactiveProperties() {
  ActorModel::InitReactiveProperties();
  // Hit points and mana start from the row, not from the modified stats; SetStat later lifts the
  // hit points to the modified maximum. Mana starts at initMp, which is a separate column from the
  // maximum.
  ResetCurHp(_unitStatData ? _unitStatData->hp() : 0);
  ResetCurMp(_unitStatData ? static_cast<float>(_unitStatData->initMp()) : 0.0f);
  _isSturn = std::make_shared<engine::ReactiveProperty<bool>>(false);
  // The handler holds a bare this, so Dispose has to end the subscription.
  _weaponSubscription = Weapon().Subscribe([this](const WeaponPtr& weapon) { OnWeapon(weapon); });
}

// Runs when the weapon property reports a weapon and gives that weapon the unit's modifiers. Unit
// power 100 and weapon power 20 make 120, and a missing row counts as 0. Taking the weapon away
// leaves Power as it was.
void BaseUnitModel::OnWeapon(const WeaponPtr& weapon) {
  if (!weapon) return;
  const TableWeaponData* row = weapon->WeaponData();
  Power().SetValue((_unitStatData ? _unitStatData->power() : 0) + (row ? row->power() : 0));
  weapon->ResetStat(&UnitStatDictionary());
}

void BaseUnitModel::ResetStat() {
  ClearStats();
  const StatDataMap<StatType>& modifiers = UnitStatDictionary();
  const TableUnitStatData* row = _unitStatData;
  // Reads one column through a pointer to its getter, so whole and fractional columns share one
  // path; a unit without a row gets the fallback.
  const auto base = [row](auto field, float fallback) {
    return row ? static_cast<float>((row->*field)()) : fallback;
  };

  // Hit points and mana are rounded to whole numbers after the modifier; the other stats keep
  // their fractions.
  SetStatValue(StatType::Hp, static_cast<float>(Util::ToIntRound(
                                 Modified(modifiers, StatType::Hp, base(&TableUnitStatData::hp, 0.0f)))));
  SetStatValue(StatType::Atk, Modified(modifiers, StatType::Atk, base(&TableUnitStatData::atk, 0.0f)));
  SetStatValue(StatType::MoveSpeed,
               Modified(modifiers, StatType::MoveSpeed, base(&TableUnitStatData::speed, 0.0f)));
  const float detectRange =
      Modified(modifiers, StatType::DetectRange, base(&TableUnitStatData::detectRange, 0.0f));
  // The modifier acts on the plain range and squaring comes last: a range of 4 raised by half is 6
  // and is stored as 36, whereas squaring first would give 24.
  SetStatValue(StatType::DetectRange, detectRange * detectRange);
  SetStatValue(StatType::Mp, static_cast<float>(Util::ToIntRound(
                                 Modified(modifiers, StatType::Mp, base(&TableUnitStatData::mp, 0.0f)))));
  SetStatValue(StatType::MpRegen,
               Modified(modifiers, StatType::MpRegen, base(&TableUnitStatData::mpRegen, 0.0f)));
  // These four have no column in the row: they start from the constants given here and change
  // through modifiers alone.
  SetStatValue(StatType::Critical, Modified(modifiers, StatType::Critical, 0.0f));
  SetStatValue(StatType::CriticalAtk, Modified(modifiers, StatType::CriticalAtk, 1.5f));
  SetStatValue(StatType::Armor, Modified(modifiers, StatType::Armor, 0.0f));
  SetStatValue(StatType::Defence, Modified(modifiers, StatType::Defence, 0.0f));

  // InitStat may call this before the reactive properties exist, so Power is written only once
  // they do. Atk 20 and Hp 200 give 100 + 200 + 300 = 600.
  if (HasReactiveProperties()) {
    Power().SetValue(Util::ToIntRound(StatValue(StatType::Atk) * 5.0f + StatValue(StatType::Hp) + 300.0f));
  }
}

// Changes the modifier only; the stats keep their old values until ResetStat runs.
void BaseUnitModel::AddStatData(StatType statType, AddType addType, float addValue) {
  AccumulateStat(UnitStatDictionary(), statType, addType, addValue);
}

void BaseUnitModel::AddStat(const TableStatGroupData* statGroupData) {
  if (statGroupData == nullptr) return;
  for (const std::string& statKey : statGroupData->stats()) {
    if (const TableStatData* stat = TableAccess::GetTableStatData(statKey)) {
      AddStatData(stat->statType(), stat->addType(), stat->addValue());
    }
  }
  // Rows aimed at a weapon go to the default weapon, even while another one is held, and rows
  // aimed at a unit go to the current skill. Other target types are passed over.
  for (const std::string& skillStatKey : statGroupData->skills()) {
    const TableSkillStatData* skillStat = TableAccess::GetTableSkillStatData(skillStatKey);
    if (skillStat == nullptr) continue;
    if (skillStat->targetType() == ItemType::Weapon) {
      if (const WeaponPtr& weapon = DefaultWeapon()) weapon->AddSkillStat(skillStat);
    } else if (skillStat->targetType() == ItemType::Unit) {
      if (const SkillPtr skill = Skill().Value()) skill->AddStat(skillStat, skillStat->tgtBit());
    }
  }
  // One recomputation serves the whole group. Current hit points are left alone here, unlike in
  // SetStat.
  ResetStat();
  if (const WeaponPtr& weapon = DefaultWeapon()) weapon->ResetStat(&UnitStatDictionary());
}

// Gives the key under which a unit's levels are kept. A shooter of category 2 with index 7 takes
// the key of the category 0 shooter with index 7. Without such a row, or for other units, it is
// the unit's own key; without unit data it is empty.
std::string BaseUnitModel::RosterKey() const {
  if (_unitData == nullptr) return {};
  if (_unitData->category() > 0 && _unitData->unitType() == ::UnitType::Shooter) {
    if (const auto* units = TableAccess::GetTableUnitDictionary()) {
      for (const auto& [key, row] : *units) {
        if (row.category() == 0 && row.index() == _unitData->index() &&
            row.unitType() == ::UnitType::Shooter) {
          return key;
        }
      }
    }
  }
  return _unitData->Key();
}

void BaseUnitModel::SetStat(engine::IObjectResolver& container) {
  if (Team() != ::Team::Player) return;
  const std::optional<ShooterLevels> owned = FindShooterLevels(container, RosterKey());
  // The pointer leads into the local optional, so it is valid only during this call; null means no
  // levels were found.
  SetStat(owned ? &*owned : nullptr);
}

// Adds to whatever modifiers are already there, so a second call without InitStat in between
// counts the levels twice.
void BaseUnitModel::SetStat(const ShooterLevels* owned) {
  if (Team() != ::Team::Player || _unitData == nullptr) return;
  if (const WeaponPtr& weapon = DefaultWeapon(); weapon && weapon->WeaponData()) {
    // IsDefaultWeapon compares with this key, so it has to name the default weapon the unit really
    // has. This happens even for a unit without levels.
    SetWeaponKey(weapon->WeaponData()->Key());
  }
  // An empty or missing "GROWTH_ADD" is reported by the start-up check of the tuning values and
  // reads as rate 1 here.
  const TableDefineData* growthAdd = TableAccess::GetTableDefineData(TableItemKeys::GROWTH_ADD);
  const float growthRate = growthAdd ? DefineRules::GrowthRate(*growthAdd, _unitData->category()) : 1.0f;
  const std::string key = RosterKey();
  if (owned == nullptr) return;

  // Skill rows are only collected during the walk and applied after the stats and the weapon have
  // been recomputed.
  SkillStatList unitSkillStats;
  SkillStatList weaponSkillStats;
  if (const TableGrowthData* growth = TableAccess::GetTableGrowthData(key)) {
    const auto& stats = growth->stats();
    // Entry 0 belongs to level 1, so level 3 takes entries 0 to 2, and a level beyond the list
    // takes the whole list. Star-ups below work the same way, with UpgradeLevel 0 taking none.
    for (size_t i = 0; i < stats.size() && static_cast<int>(i) < owned->Level; ++i) {
      AddStatGroupData(TableAccess::GetTableStatGroupData(stats[i]), growthRate, unitSkillStats,
                       weaponSkillStats);
    }
    const auto& starUps = growth->starUps();
    for (size_t i = 0; i < starUps.size() && static_cast<int>(i) < owned->UpgradeLevel; ++i) {
      const TableStarUpData* starUp = TableAccess::GetTableStarUpData(starUps[i]);
      if (starUp == nullptr) continue;
      AddStatGroupData(TableAccess::GetTableStatGroupData(starUp->stat()), growthRate, unitSkillStats,
                       weaponSkillStats);
    }
  }
  ResetStat();
  if (const SkillPtr skill = Skill().Value()) {
    for (const TableSkillStatData* row : unitSkillStats) skill->AddStat(row, row->tgtBit());
  }
  if (const WeaponPtr& weapon = DefaultWeapon()) {
    weapon->ResetStat(&UnitStatDictionary());
    for (const TableSkillStatData* row : weaponSkillStats) weapon->AddSkillStat(row);
  }
  // The unit starts at full health: with 100 in the row and a modified maximum of 150, the current
  // value goes from 100 to 150.
  if (auto* curHp = CurHp()) curHp->SetValue(Util::ToIntRound(StatValue(StatType::Hp)));
}

void BaseUnitModel::AddStatGroupData(const TableStatGroupData* statGroupData, float growthRate,
                                     SkillStatList& unitSkillStats, SkillStatList& weaponSkillStats) {
  if (statGroupData == nullptr) return;
  // The map is shared by the whole walk, so the first row of a type is the first over all levels
  // and star-ups, not within each group. At rate 0.5, two rows of 10 enter as 10 and then 5.
  StatDataMap<StatType>& modifiers = UnitStatDictionary();
  for (const std::string& statKey : statGroupData->stats()) {
    const TableStatData* stat = TableAccess::GetTableStatData(statKey);
    if (stat == nullptr) continue;
    // The first row of each stat type counts at its table value; only later rows are scaled.
    if (StatDataPtr* existing = modifiers.TryGet(stat->statType()); existing != nullptr && *existing) {
      (*existing)->AddByType(stat->addType(), growthRate * stat->addValue());
    } else {
      modifiers.insert_or_assign(stat->statType(),
                                 std::make_shared<StatData>(stat->addType(), stat->addValue()));
    }
  }
  // The growth rate does not touch skill rows; they are sorted by target for the caller to apply.
  for (const std::string& skillStatKey : statGroupData->skills()) {
    const TableSkillStatData* skillStat = TableAccess::GetTableSkillStatData(skillStatKey);
    if (skillStat == nullptr) continue;
    if (skillStat->targetType() == ItemType::Weapon) weaponSkillStats.push_back(skillStat);
    if (skillStat->targetType() == ItemType::Unit) unitSkillStats.push_back(skillStat);
  }
}

void BaseUnitModel::Dispose() {
  ActorModel::Dispose();
  _weaponSubscription.Dispose();
  // Created by InitReactiveProperties, so it is still null in a model disposed before that.
  if (_isSturn) _isSturn->Dispose();
}
