/*
 * Computes a unit's hit points, attack and power from the tables. GrowthModifiers collects the
 * stat changes earned by level and star-ups, and Compute applies them to the unit's base row;
 * ForOwnedLevels chains the two. Nothing is cached, so each call reads the tables again.
 */
#include "ui/cells/UnitPower.h"

#include "framework/Util.h"
#include "tables/TableGrowthData.h"
#include "tables/TableItemData.h"
#include "tables/TableStarUpData.h"
#include "tables/TableStatData.h"
#include "tables/TableStatGroupData.h"
#include "tables/TableUnitStatData.h"
#include "tables/generated/TableAccess_TableGrowth.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "tables/generated/TableAccess_TableStarUp.h"
#include "tables/generated/TableAccess_TableStat.h"
#include "tables/generated/TableAccess_TableStatGroup.h"
#include "tables/generated/TableAccess_TableUnitStat.h"

namespace UnitPower {

namespace {

using namespace Tamborel::Table;

// A group or stat key without a table row is skipped, and the remaining stats still count.
void AddStatGroup(StatDataMap<StatType>& modifiers, const std::string& groupKey) {
  const TableStatGroupData* group = TableAccess::GetTableStatGroupData(groupKey);
  if (group == nullptr) return;
  for (const std::string& statKey : group->stats()) {
    if (const TableStatData* stat = TableAccess::GetTableStatData(statKey))
      AccumulateStat(modifiers, stat->statType(), stat->addType(), stat->addValue());
  }
}

float Modified(const StatDataMap<StatType>& modifiers, StatType type, float base) {
  const StatDataPtr* entry = modifiers.TryGet(type);
  if (entry == nullptr || !*entry) return base;
  // Rounding happens only on this path: an attack of 12.25 with no Atk entry keeps its fraction.
  return static_cast<float>(Tamborel::Util::ToIntRound((*entry)->Execute(base)));
}

}  // namespace

// A linear scan over the whole table. The result points into the table's own row, so the caller
// must not free it.
const TableItemData* FirstItemRow(const std::string& unitKey, std::optional<ItemType> type) {
  const auto* items = TableAccess::GetTableItemDictionary();
  if (items == nullptr) return nullptr;
  for (const auto& [key, row] : *items) {
    if (row.itemKey() == unitKey && (!type || row.itemType() == *type)) return &row;
  }
  return nullptr;
}

StatDataMap<StatType> GrowthModifiers(const std::string& key, int level, int upgradeLevel) {
  StatDataMap<StatType> modifiers;
  const TableGrowthData* growth = TableAccess::GetTableGrowthData(key);
  if (growth == nullptr) return modifiers;
  const auto& stats = growth->stats();
  // Stored level 2 takes groups 0 and 1, and a level beyond the list takes all of it. The index is
  // cast to int so that a negative level selects none; an unsigned comparison would select all.
  for (size_t i = 0; i < stats.size() && static_cast<int>(i) < level; ++i) AddStatGroup(modifiers, stats[i]);
  const auto& starUps = growth->starUps();
  for (size_t i = 0; i < starUps.size() && static_cast<int>(i) < upgradeLevel; ++i) {
    if (const TableStarUpData* starUp = TableAccess::GetTableStarUpData(starUps[i]))
      AddStatGroup(modifiers, starUp->stat());
  }
  return modifiers;
}

Figures Compute(const std::string& key, const StatDataMap<StatType>& modifiers) {
  const TableUnitStatData* row = TableAccess::GetTableUnitStatData(key);
  // Returning here keeps the power at 0; the constant in the formula would otherwise give an
  // unknown unit 300.
  if (row == nullptr) return {};
  Figures figures;
  figures.hp = Modified(modifiers, StatType::Hp, static_cast<float>(row->hp()));
  figures.atk = Modified(modifiers, StatType::Atk, row->atk());
  // Uses the modified figures and rounds once at the end: attack 12.25 and 100 hit points give
  // 61.25 + 100 + 300 = 461.25, so 461.
  figures.power = Tamborel::Util::ToIntRound(figures.atk * 5.0f + figures.hp + 300.0f);
  return figures;
}

Figures ForOwnedLevels(const std::string& key, int level, int upgradeLevel) {
  return Compute(key, GrowthModifiers(key, level, upgradeLevel));
}

}  // namespace UnitPower
