#pragma once
// Private to engine/nav: the navigation system service over Detour and DetourCrowd.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

inline void ToRecast(Vector3 p, float* out) {
  out[0] = p.x;
  out[1] = 0.0f;
  out[2] = p.y;
}
inline Vector3 FromRecast(const float* p, float z = 0.0f) {
  return {p[0], p[2], z};
}

class NavSystem final : public EngineService {
 public:
  static constexpr int kMaxAgents = 1024;
  static constexpr float kAttachDistance = 2.0f;

  struct Instance {
    int id = 0;
    std::shared_ptr<const NavMeshData> data;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    std::vector<int> priority;  // by crowd index; obstacles count as -1 (always win)
    // The agent in each crowd slot (null: free or an obstacle), so that the update can visit the agents in
    // the order of the crowd's own array rather than jump through it in the order they registered.
    std::vector<NavMeshAgent*> agentAt;
    std::vector<dtCrowdAgent*> crowdAgentAt;  // the crowd's agent in each slot, whose address never changes
    int slotEnd = 0;                          // one past the highest slot holding an agent
    void Seat(int index, NavMeshAgent* agent);
    void Unseat(int index, const NavMeshAgent* agent);
    ~Instance();
  };

  NavSystem();
  ~NavSystem() override;
  static NavSystem& Get();
  static NavSystem* Find();

  int Add(std::shared_ptr<const NavMeshData> data);
  void Remove(int id);
  void RemoveAll();
  Instance* Get(int id);
  const std::vector<std::unique_ptr<Instance>>& instances() const { return instances_; }

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Register(NavMeshObstacle& obstacle);
  void Unregister(NavMeshObstacle& obstacle);
  bool Attach(NavMeshAgent& agent);
  void Detach(NavMeshAgent& agent);
  bool Attach(NavMeshObstacle& obstacle);
  void Detach(NavMeshObstacle& obstacle);
  void PushParams(NavMeshAgent& agent);
  void Update(float dt);
  void SetDetailAreaSource(std::function<std::optional<Rect>()> source) { detailSource_ = std::move(source); }

  // Nearest polygon within `halfExtent` in the plane; false when none.
  static bool Nearest(const Instance& in, const float* pos, float halfExtent, const dtQueryFilter& filter,
                      dtPolyRef& ref, float* nearest);

 private:
  std::vector<std::unique_ptr<Instance>> instances_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  int nextId_ = 1;
  LoopSystemId system_ = 0;
  std::function<std::optional<Rect>()> detailSource_;
  unsigned frame_ = 0;  // navigation updates so far: with its crowd index, whose turn a far agent's update is
  struct Coasting {
    Instance* in;
    int index;
  };
  struct Walking {
    Instance* in;
    int instance;  // in's id, to tell whether game code moved the agent since the list was made
    int index;
    NavMeshAgent* agent;
    dtCrowdAgent* crowdAgent;
  };
  // Whether this navigation update is the turn of the agent in crowd slot `index` for work done once in
  // `stride` updates; agents take their turns spread over the updates.
  bool Turn(int index, unsigned stride) const {
    return (frame_ + static_cast<unsigned>(index)) % stride == 0;
  }
  static constexpr unsigned kShortcutStride = 4;
  std::vector<NavMeshAgent*>
      placing_;                     // the agents as the update began (re-placing them may reach game code)
  std::vector<Walking> walking_;    // the agents on a mesh after re-placing, in crowd slot order
  std::vector<Coasting> coasting_;  // far agents between their turns: in the grid, moved by the system
  std::vector<Coasting> resting_;   // agents at rest, in the grid but without work of their own this frame
};

}  // namespace engine
