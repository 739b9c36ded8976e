/*
 * Resolves the row's `range` key to a Range row and casts `tgtBit` to flags, after the base setup.
 */
#include "tables/TableTargetData.h"

#include "tables/TableRangeData.h"
#include "tables/generated/TableAccess_TableRange.h"

namespace Tamborel::Table {

void TableTargetData::Initialize() {
  BaseTableTargetData::Initialize();
  RangeData = TableAccess::GetTableRangeData(range());
  TargetBit = static_cast<::TargetType>(tgtBit());
}

}  // namespace Tamborel::Table
