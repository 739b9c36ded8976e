#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavInternal.h"

namespace engine {

namespace {

constexpr int kMaxCorners = 256;

void Erase(std::vector<NavMeshAgent*>& v, NavMeshAgent* a) {
  v.erase(std::remove(v.begin(), v.end(), a), v.end());
}
void Erase(std::vector<NavMeshObstacle*>& v, NavMeshObstacle* o) {
  v.erase(std::remove(v.begin(), v.end(), o), v.end());
}

// `avoid`: the agent keeps its distance from its neighbours; `seen`: and steers round them as well.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, bool avoid, bool seen) {
  dtCrowdAgentParams p{};
  p.radius = std::max(a.radius(), 0.01f);
  p.height = std::max(a.height(), 0.01f);
  p.maxAcceleration = std::max(a.acceleration(), 0.0f);
  p.maxSpeed = a.isStopped() || a.arrived() ? 0.0f : std::max(a.speed(), 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (avoid) p.updateFlags |= DT_CROWD_SEPARATION;
  if (avoid && seen) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2.0f;
  return p;
}

dtCrowdAgentParams ParamsOf(const NavMeshObstacle& o) {
  dtCrowdAgentParams p{};
  p.radius = std::max(o.EffectiveRadius(), 0.01f);
  p.height = 2.0f;
  p.maxAcceleration = 0.0f;
  p.maxSpeed = 0.0f;
  p.collisionQueryRange = p.radius * 4.0f;
  p.pathOptimizationRange = 0.0f;
  p.updateFlags = 0;
  return p;
}

// The length of an agent's corner list when it reaches the end of the path (the remaining distance),
// counted up to `cap`; `cap` when the list stops short of the end.
float RemainingAlongCorners(const dtCrowdAgent& ag, float cap) {
  if (ag.ncorners <= 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return cap;
  float left = 0.0f;
  const float* prev = ag.npos;
  for (int k = 0; k < ag.ncorners && left < cap; ++k) {
    left += dtVdist2D(prev, &ag.cornerVerts[k * 3]);
    prev = &ag.cornerVerts[k * 3];
  }
  return std::min(left, cap);
}

// Whether the agent overlaps one of the neighbours its last whole update found.
bool Touching(dtCrowd& crowd, const dtCrowdAgent& ag) {
  for (int j = 0; j < ag.nneis; ++j) {
    const dtCrowdAgent* near = crowd.getAgent(ag.neis[j].idx);
    const float reach = ag.params.radius + near->params.radius;
    if (near->active && dtVdist2DSqr(ag.npos, near->npos) < reach * reach) return true;
  }
  return false;
}

void SetFlag(dtCrowdAgent& ag, unsigned char flag, bool on) {
  if (on)
    ag.params.updateFlags |= flag;
  else
    ag.params.updateFlags &= static_cast<unsigned char>(~flag);
}

// Whether the crowd's update gives the agent a desired speed of 0: it has a target (with none the crowd
// keeps the last desired speed) and its top speed is 0.
bool HeldStill(const dtCrowdAgent& ag) {
  return ag.params.maxSpeed == 0.0f && ag.targetState != DT_CROWDAGENT_TARGET_NONE &&
         ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

// Whether the agent's corridor is a single polygon that holds its target. A shortcut keeps the corridor's
// first polygon, which is then all of it, so the crowd's sight test would change nothing; nor does the
// update before that test lengthen such a corridor: the target is in it, so no new plan is asked for.
bool Shortest(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.corridor.getPathCount() == 1 &&
         ag.corridor.getFirstPoly() == ag.targetRef;
}

// Whether the crowd is still finding the agent's path to its new target.
bool Planning(const dtCrowdAgent& ag) {
  const unsigned char s = ag.targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The corners of the agent's corridor from where it stands to the corridor's end (at most kMaxCorners);
// -1 when they cannot be found.
int StraightCorners(const NavSystem::Instance& in, const dtCrowdAgent& ag, float* corners) {
  if (ag.corridor.getPathCount() == 0) return -1;
  int n = 0;
  if (dtStatusFailed(in.query->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                                ag.corridor.getPathCount(), corners, nullptr, nullptr, &n,
                                                kMaxCorners)))
    return -1;
  return n;
}

Vector3 Position2D(const Transform& t) {
  return t.position();
}

}  // namespace

// ---- NavSystem: data and membership ----

NavSystem::NavSystem() {
  system_ = Engine::Current().Loop().AddSystem(LoopPhase::Navigation, 0, [this] {
    const float dt = Time::deltaTime();
    if (dt > 0.0f) Update(dt);
  });
}

NavSystem::~NavSystem() {
  if (Engine::HasCurrent()) Engine::Current().Loop().RemoveSystem(system_);
  // Data instance ids are this system's own: a kept snap means nothing to the next one.
  for (NavMeshAgent* a : agents_) {
    a->slot() = {};
    a->snap_ = {};
  }
  for (NavMeshObstacle* o : obstacles_) o->slot() = {};
}

void NavSystem::Remove(int id) {
  const auto it =
      std::find_if(instances_.begin(), instances_.end(), [id](const auto& in) { return in->id == id; });
  if (it == instances_.end()) return;
  // Agents on the removed data stay where they are, off the mesh.
  for (NavMeshAgent* a : agents_) {
    if (a->slot().instance == id) a->slot() = {};
  }
  for (NavMeshObstacle* o : obstacles_) {
    if (o->slot().instance == id) o->slot() = {};
  }
  instances_.erase(it);
}

void NavSystem::RemoveAll() {
  while (!instances_.empty()) Remove(instances_.back()->id);
}

void NavSystem::Register(NavMeshAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
  Attach(a);
}
void NavSystem::Unregister(NavMeshAgent& a) {
  Detach(a);
  a.snap_ = {};
  Erase(agents_, &a);
}
void NavSystem::Register(NavMeshObstacle& o) {
  if (std::find(obstacles_.begin(), obstacles_.end(), &o) == obstacles_.end()) obstacles_.push_back(&o);
  Attach(o);
}
void NavSystem::Unregister(NavMeshObstacle& o) {
  Detach(o);
  Erase(obstacles_, &o);
}

bool NavSystem::Attach(NavMeshAgent& a) {
  if (a.slot_.instance != 0) return true;
  float pos[3];
  ToRecast(Position2D(a.transform()), pos);
  Instance* best = nullptr;
  float bestPos[3] = {0, 0, 0};
  float bestDist = INFINITY;
  for (auto& in : instances_) {
    if (in->data->agentTypeID() != a.agentTypeID_) continue;
    dtPolyRef ref;
    float nearest[3];
    if (!Nearest(*in, pos, kAttachDistance, *in->crowd->getFilter(0), ref, nearest)) continue;
    const float d = dtVdist2D(pos, nearest);
    if (d <= kAttachDistance && d < bestDist) {
      best = in.get();
      bestDist = d;
      dtVcopy(bestPos, nearest);
    }
  }
  if (!best) return false;
  a.avoiding_ = true;
  a.seen_ = true;
  const dtCrowdAgentParams params = ParamsOf(a, true, true);
  const int index = best->crowd->addAgent(bestPos, &params);
  if (index < 0) return false;
  best->priority[index] = a.avoidancePriority_;
  best->Seat(index, &a);
  a.slot_ = {best->id, index};
  const Vector3 old = a.transform().position();
  a.lastWritten_ = {bestPos[0], bestPos[2], old.z};
  a.transform().SetPosition(a.lastWritten_);
  if (a.hasTarget_ && !a.arrived_) a.SetDestination(a.destination_);
  return true;
}

void NavSystem::Detach(NavMeshAgent& a) {
  if (Instance* in = Get(a.slot_.instance)) {
    in->crowd->removeAgent(a.slot_.index);
    in->Unseat(a.slot_.index, &a);
  }
  a.slot_ = {};
}

bool NavSystem::Attach(NavMeshObstacle& o) {
  if (o.slot().instance != 0) return true;
  float pos[3];
  ToRecast(o.transform().position(), pos);
  for (auto& in : instances_) {
    dtPolyRef ref;
    float nearest[3];
    if (!Nearest(*in, pos, kAttachDistance + o.EffectiveRadius(), *in->crowd->getFilter(0), ref, nearest))
      continue;
    const dtCrowdAgentParams params = ParamsOf(o);
    const int index = in->crowd->addAgent(pos, &params);
    if (index < 0) continue;
    in->priority[index] = -1;
    // Obstacles join every data set they lie on; the slot keeps the first, the rest are found by owner.
    if (o.slot().instance == 0) o.slot() = {in->id, index};
    in->crowd->getEditableAgent(index)->params.userData = &o;
  }
  return o.slot().instance != 0;
}

void NavSystem::Detach(NavMeshObstacle& o) {
  for (auto& in : instances_) {
    for (int i = 0; i < in->crowd->getAgentCount(); ++i) {
      const dtCrowdAgent* ag = in->crowd->getAgent(i);
      if (ag->active && ag->params.userData == &o) in->crowd->removeAgent(i);
    }
  }
  o.slot() = {};
}

void NavSystem::PushParams(NavMeshAgent& a) {
  Instance* in = Get(a.slot_.instance);
  if (!in) return;
  const dtCrowdAgentParams params = ParamsOf(a, a.avoiding_, a.seen_);
  in->crowd->updateAgentParameters(a.slot_.index, &params);
  in->priority[a.slot_.index] = a.avoidancePriority_;
}

void NavSystem::Update(float dt) {
  // Agents whose transform was moved by someone else continue from there.
  // Re-placing an agent and writing its transform may reach game code: the loops walk a copy.
  placing_.assign(agents_.begin(), agents_.end());
  for (NavMeshAgent* a : placing_) {
    if (a->slot_.instance == 0) {
      continue;
    }
    const Vector3 p = a->transform().position();
    if (p.x != a->lastWritten_.x || p.y != a->lastWritten_.y) {
      Detach(*a);
      Attach(*a);
    }
  }
  // Where nobody sees them, agents leave the steering round their neighbours out (obstacle avoidance,
  // most of the crowd's work); they keep their distance as usual.
  std::optional<Rect> detail = detailSource_ ? detailSource_() : std::nullopt;
  if (detail) {
    const float m = NavMesh::kDetailMargin;
    detail = Rect(detail->xMin() - m, detail->yMin() - m, detail->xMax() - detail->xMin() + 2 * m,
                  detail->yMax() - detail->yMin() + 2 * m);
  }
  // One pass over the agents sets each one's steering for this update and picks whether it coasts or rests;
  // each agent's choices read only its own state and its neighbours' positions, sizes and priorities, which
  // the pass leaves as they are, so the order the agents come in does not matter.
  ++frame_;
  coasting_.clear();
  resting_.clear();
  walking_.clear();
  for (auto& in : instances_) {
    for (int index = 0; index < in->slotEnd; ++index) {
      if (NavMeshAgent* a = in->agentAt[index])
        walking_.push_back({in.get(), in->id, index, a, in->crowdAgentAt[index]});
    }
  }
  constexpr size_t kAhead = 4;
  for (size_t at = 0; at < walking_.size(); ++at) {
    // The one-polygon test on an agent's shortcut turn reads the corridor's path, which lives apart from
    // the agent: it is asked for a few agents ahead.
    if (at + kAhead < walking_.size()) {
      const Walking& ahead = walking_[at + kAhead];
      if (Turn(ahead.index, kShortcutStride) && ahead.crowdAgent->corridor.getPathCount() == 1)
        __builtin_prefetch(ahead.crowdAgent->corridor.getPath());
    }
    const Walking& w = walking_[at];
    Instance* const in = w.in;
    NavMeshAgent* const a = w.agent;
    const int index = w.index;
    dtCrowdAgent* const ag = w.crowdAgent;
    // Priority: an agent whose neighbours all have higher values walks straight and leaves the dodging to
    // them; with an equal or lower neighbour it avoids as usual. Obstacles always count as lower.
    const bool seen = !detail || detail->Contains({ag->npos[0], ag->npos[2]});
    bool avoid = false;
    for (int j = 0; j < ag->nneis && !avoid; ++j)
      avoid = in->priority[ag->neis[j].idx] <= a->avoidancePriority_;
    if (avoid != a->avoiding_ || seen != a->seen_) {
      a->avoiding_ = avoid;
      a->seen_ = seen;
      PushParams(*a);
    }
    // A walker's corridor is shortcut to where the way ahead is in sight on one update in kShortcutStride,
    // each agent on its own turn; in between it stays as straight as the last shortcut left it.
    SetFlag(*ag, DT_CROWD_OPTIMIZE_VIS, Turn(index, kShortcutStride) && !Shortest(*ag));
    // An agent held to speed 0 (stopped or arrived) with a target samples only the zero velocity, which
    // is what it wants without the sampling too: the steering is left out, the result is the same.
    SetFlag(*ag, DT_CROWD_OBSTACLE_AVOIDANCE, a->avoiding_ && a->seen_ && !HeldStill(*ag));
    if (a->hasTarget_ && !a->arrived_ && !a->isStopped_) {
      // Far agents take the crowd's whole update on one navigation update in kFarUpdateStride, each on its
      // own turn so that no update carries them all; on the others they coast: they keep heading for the
      // velocity their last update wanted and slide along their corridor, which stays on the mesh, so they
      // walk in as fast as before without the neighbour search, steering and collision work. A coasting
      // agent stays in the neighbour grid, so the agents updated keep out of it, and it keeps out of them
      // on its own turn. Only a plain walk coasts: a new or pending target, a stop, an arrival, the last
      // metre of a path and an overlap with a neighbour all take the whole update.
      if (!detail || a->seen_ || Turn(index, NavMesh::kFarUpdateStride)) continue;
      if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
      if (RemainingAlongCorners(*ag, 2.0f) < 1.0f || Touching(*in->crowd, *ag)) continue;
      ag->state = DT_CROWDAGENT_STATE_INVALID;  // left out of this update's own work only
      coasting_.push_back({in, index});
    } else {
      // An agent at rest (stopped, arrived or without a target, no longer sliding, and clear of the
      // neighbours its last update found) holds its ground: it stays in the neighbour grid, so walkers steer
      // round it and keep out of it, but it takes no update of its own (no neighbour search, steering,
      // collisions or path upkeep), so walkers pressing in do not shove it. One that overlaps a neighbour
      // takes the whole update until the crowd has pushed them apart.
      if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING || ag->vel[0] != 0.0f ||
          ag->vel[2] != 0.0f || Planning(*ag))
        continue;
      if (Touching(*in->crowd, *ag)) continue;
      ag->state = DT_CROWDAGENT_STATE_INVALID;  // left out of this update's own work only
      resting_.push_back({in, index});
    }
  }
  for (auto& in : instances_) in->crowd->update(dt, nullptr);
  for (const auto& [in, index] : resting_)
    in->crowd->getEditableAgent(index)->state = DT_CROWDAGENT_STATE_WALKING;
  for (const auto& [in, index] : coasting_) {
    dtCrowdAgent* ag = in->crowd->getEditableAgent(index);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    // Speed up or turn towards the velocity its last update wanted, within its acceleration.
    float dv[3];
    dtVsub(dv, ag->dvel, ag->vel);
    const float change = dtVlen(dv);
    const float most = ag->params.maxAcceleration * dt;
    if (change > most) dtVscale(dv, dv, most / change);
    dtVadd(ag->vel, ag->vel, dv);
    float next[3];
    dtVmad(next, ag->npos, ag->vel, dt);
    if (ag->corridor.movePosition(next, in->query, in->crowd->getFilter(0)))
      dtVcopy(ag->npos, ag->corridor.getPos());
  }
  // Obstacles do not get pushed.
  for (NavMeshObstacle* o : obstacles_) {
    float pos[3];
    ToRecast(o->transform().position(), pos);
    for (auto& in : instances_) {
      for (int i = 0; i < in->crowd->getAgentCount(); ++i) {
        dtCrowdAgent* ag = in->crowd->getEditableAgent(i);
        if (!ag->active || ag->params.userData != o) continue;
        ag->npos[0] = pos[0];
        ag->npos[2] = pos[2];
        dtVset(ag->vel, 0, 0, 0);
      }
    }
  }
  // Writing a transform may reach game code, which may take agents off their data or re-place them: one
  // whose slot is no longer the one listed is looked up again.
  for (const Walking& w : walking_) {
    NavMeshAgent* const a = w.agent;
    const dtCrowdAgent* ag = w.crowdAgent;
    if (a->slot_.instance != w.instance || a->slot_.index != w.index) {
      Instance* in = Get(a->slot_.instance);
      if (!in) continue;
      ag = in->crowd->getAgent(a->slot_.index);
    }
    const Vector3 old = a->transform().position();
    a->lastWritten_ = {ag->npos[0], ag->npos[2], old.z};
    a->transform().SetPosition(a->lastWritten_);
    if (a->hasTarget_ && !a->arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
        (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
      const float left = RemainingAlongCorners(*ag, std::numeric_limits<float>::max());
      if (left <= std::max(a->stoppingDistance_, 0.05f)) {
        a->arrived_ = true;
        PushParams(*a);
      }
    }
  }
}

// ---- NavMeshAgent ----

NavMeshAgent::~NavMeshAgent() {
  if (NavSystem* sys = NavSystem::Find()) sys->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
  NavSystem::Get().Register(*this);
}
void NavMeshAgent::OnDisable() {
  if (NavSystem* sys = NavSystem::Find()) sys->Unregister(*this);
}

void NavMeshAgent::PushParams() {
  if (NavSystem* sys = NavSystem::Find()) sys->PushParams(*this);
}

void NavMeshAgent::SetAgentTypeID(int id) {
  if (id == agentTypeID_) return;
  agentTypeID_ = id;
  if (NavSystem* sys = NavSystem::Find(); sys && slot_.instance != 0) {
    sys->Detach(*this);
    sys->Attach(*this);
  }
}
void NavMeshAgent::SetRadius(float radius) {
  radius_ = radius;
  PushParams();
}
void NavMeshAgent::SetSpeed(float speed) {
  speed_ = speed;
  PushParams();
}
void NavMeshAgent::SetAcceleration(float acceleration) {
  acceleration_ = acceleration;
  PushParams();
}
void NavMeshAgent::SetAvoidancePriority(int priority) {
  avoidancePriority_ = std::clamp(priority, 0, 99);
  PushParams();
}
void NavMeshAgent::SetIsStopped(bool stopped) {
  isStopped_ = stopped;
  PushParams();
}

bool NavMeshAgent::isOnNavMesh() const {
  NavSystem* sys = NavSystem::Find();
  return isActiveAndEnabled() && sys && sys->Get(slot_.instance);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  destination_ = target;
  NavSystem* sys = NavSystem::Find();
  NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr;
  if (!in) return false;
  float t[3], nearest[3] = {0, 0, 0};
  ToRecast(target, t);
  dtPolyRef ref = in->crowd->getAgent(slot_.index)->targetRef;
  const float asked[2] = {t[0], t[2]};
  bool found = false;
  if (snap_.instance == in->id && snap_.ref == ref && std::memcmp(snap_.target, asked, sizeof(asked)) == 0) {
    found = ref != 0;
    dtVcopy(nearest, snap_.nearest);
  } else {
    found = NavSystem::Nearest(*in, t, 5.0f, *in->crowd->getFilter(0), ref, nearest);
    if (!found) ref = 0;
    snap_ = {in->id, {asked[0], asked[1]}, ref, {nearest[0], nearest[1], nearest[2]}};
  }
  if (!found) {
    in->crowd->resetMoveTarget(slot_.index);
    hasTarget_ = false;
    return false;
  }
  destination_ = {nearest[0], nearest[2], target.z};
  hasTarget_ = in->crowd->requestMoveTarget(slot_.index, ref, nearest);
  arrived_ = false;
  PushParams();
  return hasTarget_;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  NavSystem* sys = NavSystem::Find();
  NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr;
  if (!in || !hasTarget_) return NavMeshPathStatus::PathComplete;
  const dtCrowdAgent* ag = in->crowd->getAgent(slot_.index);
  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
  return ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool NavMeshAgent::pathPending() const {
  NavSystem* sys = NavSystem::Find();
  NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr;
  return in && hasTarget_ && Planning(*in->crowd->getAgent(slot_.index));
}

bool NavMeshAgent::hasPath() const {
  NavSystem* sys = NavSystem::Find();
  NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr;
  return in && hasTarget_ && !arrived_ &&
         in->crowd->getAgent(slot_.index)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

NavMeshPath NavMeshAgent::path() const {
  NavMeshPath out;
  NavSystem* sys = NavSystem::Find();
  NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr;
  if (!in || !hasTarget_) return out;
  const dtCrowdAgent* ag = in->crowd->getAgent(slot_.index);
  // While a new destination is being planned the current path stays the agent's path.
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID && !pathPending()) return out;
  float corners[kMaxCorners * 3];
  const int n = StraightCorners(*in, *ag, corners);
  if (n < 0) return out;
  for (int i = 0; i < n; ++i) out.corners_.push_back(FromRecast(&corners[i * 3]));
  out.status_ = ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return out;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasTarget_) return 0.0f;
  if (pathPending()) return INFINITY;
  // The length of path() without building it: asked every frame by each unit near its end.
  NavSystem* sys = NavSystem::Find();
  NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr;
  const dtCrowdAgent* ag = in ? in->crowd->getAgent(slot_.index) : nullptr;
  float corners[kMaxCorners * 3];
  const int n = ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID ? StraightCorners(*in, *ag, corners) : 0;
  if (n <= 0) return arrived_ ? 0.0f : INFINITY;
  float total = 0.0f;
  Vector2 prev{ag->npos[0], ag->npos[2]};
  for (int i = 0; i < n; ++i) {
    const Vector2 corner{corners[i * 3], corners[i * 3 + 2]};
    total += Vector2::Distance(prev, corner);
    prev = corner;
  }
  return total;
}

float NavMeshAgent::RemainingDistanceWithin(float exactWithin) const {
  NavSystem* sys = NavSystem::Find();
  NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr;
  if (in && hasTarget_) {
    const dtCrowdAgent* ag = in->crowd->getAgent(slot_.index);
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0) {
      const float straight = dtVdist2D(ag->npos, ag->corridor.getTarget());
      if (straight > exactWithin) return straight;
    }
  }
  return remainingDistance();
}

void NavMeshAgent::ResetPath() {
  hasTarget_ = false;
  arrived_ = false;
  NavSystem* sys = NavSystem::Find();
  if (NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr)
    in->crowd->resetMoveTarget(slot_.index);
  PushParams();
}

bool NavMeshAgent::Warp(Vector3 position) {
  NavSystem* sys = NavSystem::Find();
  if (!sys || !isActiveAndEnabled()) return false;
  sys->Detach(*this);
  const Vector3 old = transform().position();
  transform().SetPosition({position.x, position.y, old.z});
  lastWritten_ = transform().position();
  const bool hadTarget = hasTarget_ && !arrived_;
  hasTarget_ = hadTarget;
  return sys->Attach(*this);
}

void NavMeshAgent::Move(Vector3 offset) {
  NavSystem* sys = NavSystem::Find();
  NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr;
  if (!in) return;
  dtCrowdAgent* ag = in->crowd->getEditableAgent(slot_.index);
  const float target[3] = {ag->npos[0] + offset.x, ag->npos[1], ag->npos[2] + offset.y};
  if (ag->corridor.movePosition(target, in->query, in->crowd->getFilter(0)))
    dtVcopy(ag->npos, ag->corridor.getPos());
  const Vector3 old = transform().position();
  lastWritten_ = {ag->npos[0], ag->npos[2], old.z};
  transform().SetPosition(lastWritten_);
}

Vector3 NavMeshAgent::steeringTarget() const {
  NavSystem* sys = NavSystem::Find();
  NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr;
  if (!in) return transform().position();
  const dtCrowdAgent* ag = in->crowd->getAgent(slot_.index);
  if (ag->ncorners > 0) return FromRecast(ag->cornerVerts);
  return FromRecast(ag->npos);
}

Vector3 NavMeshAgent::velocity() const {
  NavSystem* sys = NavSystem::Find();
  NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr;
  if (!in) return {};
  return FromRecast(in->crowd->getAgent(slot_.index)->vel);
}

Vector3 NavMeshAgent::nextPosition() const {
  NavSystem* sys = NavSystem::Find();
  NavSystem::Instance* in = sys ? sys->Get(slot_.instance) : nullptr;
  if (!in) return transform().position();
  return FromRecast(in->crowd->getAgent(slot_.index)->npos, transform().position().z);
}

// ---- NavMeshObstacle ----

NavMeshObstacle::~NavMeshObstacle() {
  if (NavSystem* sys = NavSystem::Find()) sys->Unregister(*this);
}
void NavMeshObstacle::OnEnable() {
  NavSystem::Get().Register(*this);
}
void NavMeshObstacle::OnDisable() {
  if (NavSystem* sys = NavSystem::Find()) sys->Unregister(*this);
}
float NavMeshObstacle::EffectiveRadius() const {
  if (shape_ == Shape::Capsule) return radius_;
  return 0.5f * std::sqrt(size_.x * size_.x + size_.y * size_.y);
}
void NavMeshObstacle::SetShape(Shape shape) {
  shape_ = shape;
  if (NavSystem* sys = NavSystem::Find(); sys && isActiveAndEnabled()) {
    sys->Detach(*this);
    sys->Attach(*this);
  }
}
void NavMeshObstacle::SetRadius(float radius) {
  radius_ = radius;
  SetShape(shape_);
}
void NavMeshObstacle::SetSize(Vector3 size) {
  size_ = size;
  SetShape(shape_);
}

}  // namespace engine
