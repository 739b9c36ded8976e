/*
 * Loads built navigation tiles into Detour and answers point, path and ray queries on them. Each
 * data set gets an Instance with its own mesh, query and crowd, found again by id. Queries flatten
 * game points to the navigation plane, snap them to a polygon with Nearest and convert the result
 * back. SamplePosition compares all matching instances, while CalculatePath and Raycast return the
 * answer of the first instance that can give one. Without a navigation system the queries return
 * false.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/nav/NavInternal.h"

namespace engine {

namespace {

// Sizes of the stack buffers. A route through more polygons is cut short by Detour, and
// CalculatePath then reports it as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;

// A polygon passes when its flags share a bit with the mask. Only the low 16 bits count, so -1
// admits every flag and 0 admits nothing.
dtQueryFilter MakeFilter(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<uint32_t>(areaMask) & 0xffffu));
  return filter;
}

bool TypeMatches(const NavSystem::Instance& in, int agentTypeID) {
  return agentTypeID < 0 || in.data->agentTypeID() == agentTypeID;
}

// The position in this table is the area number; the loop in GetAreaFromName counts to its length,
// so both change together.
const char* const kAreaNames[] = {"Walkable", "Not Walkable", "Jump"};

}  // namespace

// The index must lie below kMaxAgents, the size agentAt is given in Add.
void NavSystem::Instance::Seat(int index, NavMeshAgent* agent) {
  agentAt[index] = agent;
  slotEnd = std::max(slotEnd, index + 1);
}

// Does nothing if the slot now belongs to another agent, so a late call can't evict the new
// holder. Trimming then keeps slotEnd tight: with agents in slots 2 and 5, freeing 5 lowers it
// from 6 to 3.
void NavSystem::Instance::Unseat(int index, const NavMeshAgent* agent) {
  if (index < 0 || index >= slotEnd || agentAt[index] != agent) return;
  agentAt[index] = nullptr;
  while (slotEnd > 0 && !agentAt[slotEnd - 1]) --slotEnd;
}

// The crowd and the query refer to the mesh, so the mesh goes last. The free functions accept
// null, which lets Add drop a half-built instance.
NavSystem::Instance::~Instance() {
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

bool NavSystem::Nearest(const Instance& in, const float* pos, float halfExtent, const dtQueryFilter& filter,
                        dtPolyRef& ref, float* nearest) {
  // Most points asked for lie on the mesh or next to it, and the cost of the search grows with the polygons
  // the box takes in, so a narrow box is searched first. Its polygons come in the same order as in the wide
  // box, and every polygon left out of it is more than kNarrowExtent away in the plane, so a point it finds
  // nearer than that is the one the wide search would find. Otherwise the wide search decides.
  constexpr float kNarrowExtent = 1.0f;
  constexpr float kSureWithin =
      0.9f * kNarrowExtent;  // short of the narrow box's edge, whatever the rounding
  ref = 0;
  // A half extent of 5 tries the narrow box first; the 2.0 used for paths and rays goes straight
  // to the full search, where a first pass would save little.
  if (halfExtent > 2.0f * kNarrowExtent) {
    const float narrow[3] = {kNarrowExtent, 2.0f, kNarrowExtent};
    if (dtStatusSucceed(in.query->findNearestPoly(pos, narrow, &filter, &ref, nearest)) && ref != 0 &&
        dtVdistSqr(pos, nearest) < kSureWithin * kSureWithin)
      return true;
    // The narrow search may have left a polygon that was too far off to be sure of.
    ref = 0;
  }
  const float ext[3] = {halfExtent, 2.0f, halfExtent};
  // Detour also reports success when the box holds no polygon, so the reference has to be tested
  // too. On false, the point in nearest must not be used.
  if (dtStatusFailed(in.query->findNearestPoly(pos, ext, &filter, &ref, nearest)) || ref == 0) return false;
  return true;
}

// Returns the new id, or 0 on failure; ids start at 1, so 0 can stand for no data. An early return
// destroys the partly built instance.
int NavSystem::Add(std::shared_ptr<const NavMeshData> data) {
  if (!data || data->tile().empty()) return 0;
  auto in = std::make_unique<Instance>();
  in->data = data;
  in->mesh = dtAllocNavMesh();
  in->query = dtAllocNavMeshQuery();
  in->crowd = dtAllocCrowd();
  // Detour keeps the tile; it frees its own copy when the mesh goes (DT_TILE_FREE_DATA).
  auto* copy = static_cast<unsigned char*>(dtAlloc(data->tile().size(), DT_ALLOC_PERM));
  if (!in->mesh || !in->query || !in->crowd || !copy) {
    dtFree(copy);
    Debug::LogError("navigation: out of memory adding \"" + data->name() + "\"");
    return 0;
  }
  std::memcpy(copy, data->tile().data(), data->tile().size());
  // The mesh takes over the copy only when init succeeds, so a failure here has to free it by
  // hand. After this step, freeing it again would be a double free.
  if (dtStatusFailed(in->mesh->init(copy, static_cast<int>(data->tile().size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);
    Debug::LogError("navigation: data \"" + data->name() + "\" could not be loaded");
    return 0;
  }
  if (dtStatusFailed(in->query->init(in->mesh, 2048)) || !in->crowd->init(kMaxAgents, 2.0f, in->mesh)) {
    Debug::LogError("navigation: query set-up failed for \"" + data->name() + "\"");
    return 0;
  }
  // Starts from the crowd's existing settings in slot 0, so the fields not set below keep their
  // values.
  dtObstacleAvoidanceParams oa;
  std::memcpy(&oa, in->crowd->getObstacleAvoidanceParams(0), sizeof(oa));
  // Medium sampling quality: a crowd of a few hundred fits a frame with room to spare.
  oa.velBias = 0.5f;
  oa.adaptiveDivs = 5;
  oa.adaptiveRings = 2;
  oa.adaptiveDepth = 2;
  in->crowd->setObstacleAvoidanceParams(0, &oa);
  in->priority.assign(kMaxAgents, 50);
  in->agentAt.assign(kMaxAgents, nullptr);
  in->crowdAgentAt.resize(kMaxAgents);
  // These pointers can be cached because the crowd allocates its agent array once, in init.
  for (int i = 0; i < kMaxAgents; ++i) in->crowdAgentAt[i] = in->crowd->getEditableAgent(i);
  in->id = nextId_++;
  const int id = in->id;
  instances_.push_back(std::move(in));
  // Agents and obstacles waiting off-mesh may find their place now.
  for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_)) Attach(*a);
  // Walks a copy, as above, so the loop stays valid even if attaching changes the registered list.
  for (NavMeshObstacle* o : std::vector<NavMeshObstacle*>(obstacles_)) Attach(*o);
  return id;
}

// The pointer survives additions, since the list holds owning pointers and the instances
// themselves don't move; it dies with its instance.
NavSystem::Instance* NavSystem::Get(int id) {
  for (auto& in : instances_) {
    if (in->id == id) return in.get();
  }
  return nullptr;
}

NavSystem* NavSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindService<NavSystem>() : nullptr;
}
NavSystem& NavSystem::Get() {
  return Engine::Current().GetService<NavSystem>();
}

// ---- NavMesh ----

bool NavMeshDataInstance::valid() const {
  NavSystem* sys = NavSystem::Find();
  return id != 0 && sys && sys->Get(id);
}
void NavMeshDataInstance::Remove() {
  NavMesh::RemoveNavMeshData(*this);
}

// When the data can't be added the handle holds id 0 and tests false.
NavMeshDataInstance NavMesh::AddNavMeshData(std::shared_ptr<const NavMeshData> data) {
  return {NavSystem::Get().Add(std::move(data))};
}
void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
  if (NavSystem* sys = NavSystem::Find()) sys->Remove(instance.id);
}
void NavMesh::RemoveAllNavMeshData() {
  if (NavSystem* sys = NavSystem::Find()) sys->RemoveAll();
}
int NavMesh::dataCount() {
  NavSystem* sys = NavSystem::Find();
  return sys ? static_cast<int>(sys->instances().size()) : 0;
}

int NavMesh::GetAreaFromName(std::string_view name) {
  for (int i = 0; i < 3; ++i) {
    if (name == kAreaNames[i]) return i;
  }
  return -1;
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  return SamplePosition(sourcePosition, hit, maxDistance, NavMeshQueryFilter{-1, areaMask});
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             const NavMeshQueryFilter& f) {
  // The result is reset before any check, so after a failure the caller finds an infinite position
  // and distance, not stale values.
  hit = NavMeshHit{};
  hit.position = {INFINITY, INFINITY, INFINITY};
  hit.distance = INFINITY;
  NavSystem* sys = NavSystem::Find();
  // Written as a negated comparison so that NaN is refused along with negative distances.
  if (!sys || !(maxDistance >= 0.0f)) return false;
  const dtQueryFilter filter = MakeFilter(f.areaMask);
  float pos[3];
  ToRecast(sourcePosition, pos);
  const Vector2 from{sourcePosition.x, sourcePosition.y};
  for (const auto& in : sys->instances()) {
    if (!TypeMatches(*in, f.agentTypeID)) continue;
    dtPolyRef ref;
    float nearest[3];
    // A distance of 0 still needs a box with some width to find the polygon under the point; the
    // exact limit is applied below.
    if (!NavSystem::Nearest(*in, pos, std::max(maxDistance, 0.01f), filter, ref, nearest)) continue;
    const float d = Vector2::Distance(from, {nearest[0], nearest[2]});
    // The search box is square, so its corners reach past the limit: with a maximum of 3, a point
    // 2.5 away on both axes is 3.54 off and is dropped. On a tie the earlier instance wins.
    if (d > maxDistance || d >= hit.distance) continue;
    unsigned char area = 0;
    in->mesh->getPolyArea(ref, &area);
    hit.position = FromRecast(nearest);
    hit.normal = {0, 0, -1};
    hit.distance = d;
    // Stored areas are one higher than the area index: Walkable is stored as 1 and gives mask 1,
    // Jump is stored as 3 and gives mask 4.
    hit.mask = 1 << (area - 1);
    hit.hit = true;
  }
  return hit.hit;
}

// Clearing first means a failed call leaves no corners and the status PathInvalid. Both ends must
// lie near the same instance, as a path can't cross from one to another.
bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  NavSystem* sys = NavSystem::Find();
  if (!sys) return false;
  const dtQueryFilter filter = MakeFilter(areaMask);
  float s[3], t[3];
  ToRecast(source, s);
  ToRecast(target, t);
  for (const auto& in : sys->instances()) {
    dtPolyRef startRef, endRef;
    float sp[3], tp[3];
    if (!NavSystem::Nearest(*in, s, 2.0f, filter, startRef, sp) ||
        !NavSystem::Nearest(*in, t, 2.0f, filter, endRef, tp)) {
      continue;
    }
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    if (dtStatusFailed(
            in->query->findPath(startRef, endRef, sp, tp, &filter, polys, &npolys, kMaxPathPolys)) ||
        npolys == 0) {
      continue;
    }
    float end[3];
    dtVcopy(end, tp);
    const bool partial = polys[npolys - 1] != endRef;
    // When the target's polygon wasn't reached, the path ends at the point of the last polygon
    // closest to the target.
    if (partial) in->query->closestPointOnPoly(polys[npolys - 1], tp, end, nullptr);
    float corners[kMaxCorners * 3];
    int ncorners = 0;
    if (dtStatusFailed(in->query->findStraightPath(sp, end, polys, npolys, corners, nullptr, nullptr,
                                                   &ncorners, kMaxCorners))) {
      continue;
    }
    for (int i = 0; i < ncorners; ++i) path.corners_.push_back(FromRecast(&corners[i * 3]));
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
  }
  return false;
}

void NavMesh::SetDetailAreaSource(std::function<std::optional<Rect>()> source) {
  NavSystem::Get().SetDetailAreaSource(std::move(source));
}

// Only the start is snapped to the mesh; the target may lie off it. The first instance with a
// polygon near the start and a successful cast decides the result.
bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  NavSystem* sys = NavSystem::Find();
  if (!sys) return false;
  const dtQueryFilter filter = MakeFilter(areaMask);
  float s[3], t[3];
  ToRecast(source, s);
  ToRecast(target, t);
  for (const auto& in : sys->instances()) {
    dtPolyRef startRef;
    float sp[3];
    if (!NavSystem::Nearest(*in, s, 2.0f, filter, startRef, sp)) continue;
    float tHit = 0.0f;
    float normal[3] = {0, 0, 0};
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    if (dtStatusFailed(
            in->query->raycast(startRef, sp, t, &filter, &tHit, normal, polys, &npolys, kMaxPathPolys))) {
      continue;
    }
    // Detour reports a huge value when the ray reaches its target, and otherwise the fraction
    // travelled. From x 2 towards x 10, a fraction of 0.25 stops at x 4 with distance 2. An
    // unblocked ray yields the target itself, with hit false.
    const bool blocked = tHit <= 1.0f;
    const float k = blocked ? tHit : 1.0f;
    const float p[3] = {sp[0] + (t[0] - sp[0]) * k, 0.0f, sp[2] + (t[2] - sp[2]) * k};
    hit.position = FromRecast(p);
    hit.normal = {normal[0], normal[2], 0.0f};
    hit.distance = Vector2::Distance({sp[0], sp[2]}, {p[0], p[2]});
    hit.hit = blocked;
    // The mask describes the last polygon the ray entered, whether or not it was stopped there.
    if (npolys > 0) {
      unsigned char area = 0;
      in->mesh->getPolyArea(polys[npolys - 1], &area);
      hit.mask = 1 << (area - 1);
    }
    return blocked;
  }
  return false;
}

}  // namespace engine
