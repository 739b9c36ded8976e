// ===================================
// Tamborel Code Gen
// OverWrite : False
// ===================================
#pragma once
#include "tables/generated/BaseTableDrawItemData.h"

namespace Tamborel::Table {

// One draw button: `drawCnt` rolls of the DropItem row `dropItem`, paid with `drawCost` of
// `drawResource` (None: a rewarded advert).
class TableDrawItemData : public BaseTableDrawItemData {
 public:
  // Refuses (with an error) a row whose drop is missing or cannot roll, or that draws nothing.
  void Initialize() override;
  // False for a refused row: its button stays hidden and it never draws.
  bool IsDrawable() const { return _drawable; }

 private:
  bool _drawable = false;
};

}  // namespace Tamborel::Table
