// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableDrawRuleData.h"

namespace Tamborel::Table {

// One step of the guaranteed draw: between `minCnt` and `maxCnt` lifetime drawn items, an item comes
// from `dropItem` instead of the draw's own drop.
class TableDrawRuleData : public BaseTableDrawRuleData {
 public:
  // Refuses (with an error) a step whose drop is missing or cannot roll.
  void Initialize() override;
  // False for a refused step: no rule applies while it is the current one.
  bool IsRollable() const { return _rollable; }

 private:
  bool _rollable = false;
};

}  // namespace Tamborel::Table
