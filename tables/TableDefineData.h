#pragma once
#include "tables/generated/BaseTableDefineData.h"

namespace Tamborel::Table {

// A named tuning value: numbers and texts whose meaning is fixed by position per key.
class TableDefineData : public BaseTableDefineData {
 public:
  void Initialize() override { BaseTableDefineData::Initialize(); }

  // The first number. The row must have one.
  float Value() const;
  // The first number rounded half to even.
  int IntValue() const;
  // The first text. The row must have one.
  const std::string& StrValue() const;
};

}  // namespace Tamborel::Table
