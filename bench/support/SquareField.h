#pragma once
// A square walkable field centred on the origin, for the battle benchmarks.
#include <string>

#include "engine/nav/NavMesh.h"

namespace wvbench {

// The field's walkable-area description, a square of side 2 * half.
inline std::string SquareFieldJson(float half) {
  const std::string s = std::to_string(half);
  return R"({"name":"Bench","agentRadius":0.2,"cellSize":0.2,"polygons":[{"outer":[[-)" + s + ",-" + s +
         "],[" + s + ",-" + s + "],[" + s + "," + s + "],[-" + s + "," + s + "]]}]}";
}

inline engine::NavMeshDataInstance AddSquareField(float half) {
  std::string error;
  return engine::NavMesh::AddNavMeshData(engine::NavMeshData::FromJson(SquareFieldJson(half), &error));
}

}  // namespace wvbench
