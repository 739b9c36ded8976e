#pragma once
#include "tables/generated/BaseTableRangeData.h"

namespace Tamborel::Table {

class TableRangeData : public BaseTableRangeData {
 public:
  void Initialize() override {
    BaseTableRangeData::Initialize();
    DirType = static_cast<::DirType>(dirBit());
  }

  // How the area's origin moves (`dirBit` as flags).
  ::DirType DirType = ::DirType::None;
};

}  // namespace Tamborel::Table
