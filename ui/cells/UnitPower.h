#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "combat/StatData.h"
#include "framework/Enums.h"

// A unit's figures as the roster shows them: its UnitStat hit points and attack after its growth and
// star-up modifiers, and the power figure drawn from them. The unit cards, the unit info and the
// lobby's squad power all use this one computation.
namespace Tamborel::Table {
class TableItemData;
}

namespace UnitPower {

// The first Item row, in table order, whose itemKey is `unitKey` (and of `type` when one is given).
const Tamborel::Table::TableItemData* FirstItemRow(const std::string& unitKey,
                                                   std::optional<ItemType> type = std::nullopt);

struct Figures {
  float hp = 0.0f;
  float atk = 0.0f;
  int32_t power = 0;
};

// The modifiers of the first `level` Growth stat groups and the first `upgradeLevel` star-up steps of
// the unit `key` (empty without a Growth row); two stats of one type add into one entry.
StatDataMap<StatType> GrowthModifiers(const std::string& key, int level, int upgradeLevel);

// hp and atk are taken to the nearest integer only where a modifier changes them; the power is
// ToIntRound(atk x 5 + hp + 300). Without a UnitStat row every figure is 0.
Figures Compute(const std::string& key, const StatDataMap<StatType>& modifiers);

// Compute with the growth of the owned unit (level 0, star level 0 when it is not owned).
Figures ForOwnedLevels(const std::string& key, int level, int upgradeLevel);

}  // namespace UnitPower
