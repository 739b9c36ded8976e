/*
 * Expands a pack's keys and counts into one flat spawn list, rebuilt on each Initialize.
 */
#include "tables/TableSpawnPackData.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tamborel::Table {

void TableSpawnPackData::Initialize() {
  BaseTableSpawnPackData::Initialize();
  SpawnKeyList.clear();
  if (keyList().size() != cntList().size()) {
    engine::Debug::LogError("SpawnPack \"" + Key() + "\": keyList has " + std::to_string(keyList().size()) +
                            " entries, cntList " + std::to_string(cntList().size()) +
                            "; they must be parallel");
  }
  // A key without a count spawns nothing.
  const size_t n = std::min(keyList().size(), cntList().size());
  // Keys {a, b} with counts {2, 0} give {a, a}. A zero or negative count adds nothing, and entries
  // past the shorter list are ignored.
  for (size_t i = 0; i < n; ++i) {
    for (int c = 0; c < cntList()[i]; ++c) SpawnKeyList.push_back(keyList()[i]);
  }
}

}  // namespace Tamborel::Table
