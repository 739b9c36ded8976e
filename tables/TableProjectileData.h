#pragma once
#include "tables/generated/BaseTableProjectileData.h"

namespace Tamborel::Table {

class TableProjectileData : public BaseTableProjectileData {
 public:
  // Also reports a row whose colValues or projValues are shorter than its kinds read.
  void Initialize() override;

  float Speed = 0.0f;
  // The sides the projectile collides with.
  TargetType ColBit = TargetType::None;
  ::ProjType ProjType = ::ProjType::None;
};

}  // namespace Tamborel::Table
