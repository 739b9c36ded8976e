#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// The game plane (x, y) maps to the navigation plane (x, z); results come back as (x, y, 0).
struct NavMeshHit {
  Vector3 position;
  Vector3 normal;
  float distance = 0.0f;
  int mask = 0;  // the area bit of the polygon found
  bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
 public:
  const std::vector<Vector3>& corners() const { return corners_; }
  NavMeshPathStatus status() const { return status_; }
  void ClearCorners() {
    corners_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
  }

 private:
  friend class NavMesh;
  friend class NavMeshAgent;
  std::vector<Vector3> corners_;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

struct NavMeshBuildSettings {
  int agentTypeID = 0;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.5f;
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
};

// Built navigation data for one agent type: a Detour tile, ready to add to the navigation system.
// Built from a map's walkable area (see docs/engine/nav.md for the JSON form).
class NavMeshData {
 public:
  struct Polygon {
    std::vector<Vector2> outer;
    std::vector<std::vector<Vector2>> holes;
    int area = 1;  // build id: the area index plus one (1 is "Walkable")
  };
  struct Source {
    std::string name;
    NavMeshBuildSettings settings;
    std::vector<Polygon> polygons;
    std::vector<std::vector<Vector2>> obstacles;  // convex or not; cut out like holes
  };

  // Null with `error` set when the source is malformed or nothing walkable remains.
  static std::shared_ptr<const NavMeshData> Build(const Source& source, std::string* error = nullptr);
  static std::shared_ptr<const NavMeshData> FromJson(std::string_view json, std::string* error = nullptr);

  const std::string& name() const { return name_; }
  int agentTypeID() const { return agentTypeID_; }
  const Bounds& sourceBounds() const { return bounds_; }
  int polygonCount() const { return polygonCount_; }
  const std::vector<unsigned char>& tile() const { return tile_; }

 private:
  std::string name_;
  int agentTypeID_ = 0;
  Bounds bounds_;
  int polygonCount_ = 0;
  std::vector<unsigned char> tile_;
};

// A handle to navigation data added to the system.
struct NavMeshDataInstance {
  int id = 0;
  bool valid() const;
  void Remove();
  explicit operator bool() const { return valid(); }
};

struct NavMeshQueryFilter {
  int agentTypeID = -1;  // -1: every agent type
  int areaMask = -1;
};

// Navigation queries over every navigation data set added (the nearest result wins).
class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  static NavMeshDataInstance AddNavMeshData(std::shared_ptr<const NavMeshData> data);
  static void RemoveNavMeshData(NavMeshDataInstance instance);
  static void RemoveAllNavMeshData();
  static int dataCount();

  // Areas: 0 "Walkable", 1 "Not Walkable", 2 "Jump"; at most 16 areas. -1 for an unknown name.
  // The walkable area's mask is 1, the literal the game's queries pass.
  static int GetAreaFromName(std::string_view name);
  static int WalkableMask() { return 1 << 0; }

  // The nearest point of the mesh within `maxDistance` (in the plane) on the areas of `areaMask`.
  static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             const NavMeshQueryFilter& filter);
  // A path between the points nearest to source and target; false when none could be made.
  static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
  // Walks the mesh from source towards target; true when an edge stopped it (hit holds where).
  static bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask);

  // Where the player can see, asked once per navigation update (none: everywhere). Agents farther
  // than kDetailMargin outside it walk their paths without steering round their neighbours (obstacle
  // avoidance, most of the crowd's work); they still keep their distance and do not overlap.
  static constexpr float kDetailMargin = 2.0f;
  // Walking agents that far out take the crowd's whole update once in this many updates and coast on
  // their last velocity along their path in between.
  static constexpr unsigned kFarUpdateStride = 4;
  static void SetDetailAreaSource(std::function<std::optional<Rect>()> source);
};

}  // namespace engine
