#include "tables/TableProjectileData.h"

#include <string>

#include "engine/core/Log.h"

namespace Tamborel::Table {

void TableProjectileData::Initialize() {
  BaseTableProjectileData::Initialize();
  // Squared, because the flight code compares squared distances.
  Speed = speed() * speed();
  ColBit = static_cast<TargetType>(colBit());
  ProjType = static_cast<::ProjType>(projBit());

  // Pierce reads three colValues (continue chance, factor, limit), Chain five (with the search
  // radius and order), Continuous one projValue (its interval). A shorter list is a table error:
  // the missing entries read as 0 and a Continuous row without its interval casts nothing.
  const size_t needed = colType() == ColType::Pierce ? 3 : colType() == ColType::Chain ? 5 : 0;
  if (colValues().size() < needed) {
    engine::Debug::LogError("Projectile \"" + Key() + "\": colValues has " +
                            std::to_string(colValues().size()) + " entries, its colType needs " +
                            std::to_string(needed));
  }
  if ((static_cast<int>(ProjType) & static_cast<int>(::ProjType::Continuous)) != 0 && projValues().empty()) {
    engine::Debug::LogError("Projectile \"" + Key() +
                            "\": a Continuous row needs its interval in projValues");
  }
}

}  // namespace Tamborel::Table
