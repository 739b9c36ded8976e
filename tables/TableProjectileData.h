#pragma once
#include "tables/generated/BaseTableProjectileData.h"

namespace Tamborel::Table {

class TableProjectileData : public BaseTableProjectileData {
 public:
  void Initialize() override {
    BaseTableProjectileData::Initialize();
    // Squared, because the flight code compares squared distances.
    Speed = speed() * speed();
    ColBit = static_cast<TargetType>(colBit());
    ProjType = static_cast<::ProjType>(projBit());
  }

  float Speed = 0.0f;
  // The sides the projectile collides with.
  TargetType ColBit = TargetType::None;
  ::ProjType ProjType = ::ProjType::None;
};

}  // namespace Tamborel::Table
