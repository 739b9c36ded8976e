#pragma once
#include "actors/IActorModel.h"

namespace Tamborel::Table {
class TableUnitData;
class TableUnitStatData;
class TableStatGroupData;
}  // namespace Tamborel::Table

// The model of a mobile unit.
class IUnitModel : public virtual IActorModel {
 public:
  virtual engine::ReactiveProperty<bool>& IsSturn() = 0;
  virtual const Tamborel::Table::TableUnitData* UnitData() const = 0;
  virtual const Tamborel::Table::TableUnitStatData* UnitStatData() const = 0;
  // Recomputes the stats from the rows and the modifiers, and the power.
  virtual void ResetStat() = 0;
  // Merges a stat group at once (no growth rate) and recomputes.
  virtual void AddStat(const Tamborel::Table::TableStatGroupData* statGroupData) = 0;
};
