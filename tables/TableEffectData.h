#pragma once
#include <string>

#include "tables/generated/BaseTableEffectData.h"

namespace Tamborel::Table {

class TableEffectData : public BaseTableEffectData {
 public:
  void Initialize() override {
    BaseTableEffectData::Initialize();
    Parameter = static_cast<EffectParameter>(paramBit());
  }

  // How the effect follows its unit and skill (`paramBit` as flags).
  EffectParameter Parameter = EffectParameter::None;
};

}  // namespace Tamborel::Table
