#pragma once
// A square walkable field centred on the origin, for the battle benchmarks.
#include <string>

#include "engine/nav/NavMesh.h"

namespace wvbench {

inline engine::NavMeshDataInstance AddSquareField(float half) {
  const std::string s = std::to_string(half);
  const std::string json = R"({"name":"Bench","agentRadius":0.2,"cellSize":0.2,"polygons":[{"outer":[[-)" +
                           s + ",-" + s + "],[" + s + ",-" + s + "],[" + s + "," + s + "],[-" + s + "," + s +
                           "]]}]}";
  std::string error;
  return engine::NavMesh::AddNavMeshData(engine::NavMeshData::FromJson(json, &error));
}

}  // namespace wvbench
