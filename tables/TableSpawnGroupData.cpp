/*
 * Turns a group's pack keys into row pointers and picks among them by weight. Initialize fills the
 * list that both RandomPack overloads read, so a pick made before it finds no packs and returns
 * null.
 */
#include "tables/TableSpawnGroupData.h"

#include "engine/core/Log.h"
#include "framework/Util.h"
#include "tables/TableSpawnPackData.h"
#include "tables/generated/TableAccess_TableSpawnPack.h"

namespace Tamborel::Table {

void TableSpawnGroupData::Initialize() {
  BaseTableSpawnGroupData::Initialize();
  // Without the clear, a second Initialize would append the packs again.
  _tableSpawnPackDatas.clear();
  for (const std::string& key : groups()) {
    const TableSpawnPackData* pack = TableAccess::GetTableSpawnPackData(key);
    if (pack == nullptr)
      engine::Debug::LogError("SpawnGroup \"" + Key() + "\": no SpawnPack \"" + key + "\"");
    _tableSpawnPackDatas.push_back(pack);
  }
}

const TableSpawnPackData* TableSpawnGroupData::RandomPack() const {
  return RandomPack(engine::Random::Source());
}

const TableSpawnPackData* TableSpawnGroupData::RandomPack(engine::RandomGenerator& random) const {
  std::vector<int> weights;
  weights.reserve(_tableSpawnPackDatas.size());
  // A missing pack weighs nothing, so it is never picked.
  for (const TableSpawnPackData* pack : _tableSpawnPackDatas) weights.push_back(pack ? pack->weight() : 0);
  // The weights share their indices with _tableSpawnPackDatas, null slots included, so the drawn
  // index selects the pack directly.
  const int index = Util::RandomIndex(weights, random);
  if (!Util::IsValid(_tableSpawnPackDatas, index)) {
    engine::Debug::LogError("SpawnGroup \"" + Key() + "\" has no pack of positive weight");
    return nullptr;
  }
  return _tableSpawnPackDatas[static_cast<size_t>(index)];
}

}  // namespace Tamborel::Table
