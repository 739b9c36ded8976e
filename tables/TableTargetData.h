#pragma once
#include "tables/generated/BaseTableTargetData.h"

namespace Tamborel::Table {

class TableRangeData;

class TableTargetData : public BaseTableTargetData {
 public:
  void Initialize() override;

  // The Range row named by `range`, resolved when the table loads; null for none.
  const TableRangeData* RangeData = nullptr;
  // Who may be targeted (`tgtBit` as flags).
  ::TargetType TargetBit = ::TargetType::None;
};

}  // namespace Tamborel::Table
