#pragma once
// DetourCrowd set up the way the engine's agents set it up: what the crowd's work costs with no engine
// code at all. The navigation and battle benchmarks run it beside their own figures, in the same
// process, so both are measured under the same load.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/nav/NavMesh.h"

namespace wvbench {

// A DetourCrowd on a copy of `data`'s tile with the engine's avoidance settings, agents added at
// `starts`, each asked to walk to `goals[i]`.
class RawCrowd {
 public:
  RawCrowd(const engine::NavMeshData& data, const std::vector<engine::Vector3>& starts,
           const std::vector<engine::Vector3>& goals, float radius) {
    mesh_ = dtAllocNavMesh();
    auto* copy = static_cast<unsigned char*>(dtAlloc(data.tile().size(), DT_ALLOC_PERM));
    std::memcpy(copy, data.tile().data(), data.tile().size());
    mesh_->init(copy, static_cast<int>(data.tile().size()), DT_TILE_FREE_DATA);
    query_ = dtAllocNavMeshQuery();
    query_->init(mesh_, 2048);
    crowd_ = dtAllocCrowd();
    crowd_->init(static_cast<int>(starts.size()) + 16, 2.0f, mesh_);
    dtObstacleAvoidanceParams oa;
    std::memcpy(&oa, crowd_->getObstacleAvoidanceParams(0), sizeof(oa));
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &oa);
    for (size_t i = 0; i < starts.size(); ++i) {
      dtCrowdAgentParams p{};
      p.radius = radius;
      p.height = 2.0f;
      p.maxAcceleration = 8.0f;
      p.maxSpeed = 3.5f;
      p.collisionQueryRange = radius * 12.0f;
      p.pathOptimizationRange = radius * 30.0f;
      p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                      DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
      p.separationWeight = 2.0f;
      const engine::Vector3 s = starts[i], g = goals[i % goals.size()];
      const float sp[3] = {s.x, 0, s.y}, gp[3] = {g.x, 0, g.y}, ext[3] = {2, 2, 2};
      const int idx = crowd_->addAgent(sp, &p);
      dtPolyRef ref;
      float nearest[3];
      query_->findNearestPoly(gp, ext, crowd_->getFilter(0), &ref, nearest);
      crowd_->requestMoveTarget(idx, ref, nearest);
    }
  }
  ~RawCrowd() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
  }
  RawCrowd(const RawCrowd&) = delete;
  RawCrowd& operator=(const RawCrowd&) = delete;

  void Update(float dt) { crowd_->update(dt, nullptr); }

 private:
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
};

}  // namespace wvbench
