#pragma once
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Moves its object over the navigation mesh of its agent type, avoiding other agents and obstacles.
// It writes the transform's x and y in LoopPhase::Navigation and never rotates it. It attaches to the
// mesh when enabled (or when data is added, or on Warp) if a point of the mesh is within 2 units.
class NavMeshAgent final : public Behaviour {
 public:
  ~NavMeshAgent() override;

  int agentTypeID() const { return agentTypeID_; }
  void SetAgentTypeID(int id);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height) { height_ = height; }
  float speed() const { return speed_; }
  void SetSpeed(float speed);
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  // 0..99; a lower value wins: an agent walks straight past agents of higher values, which avoid it.
  int avoidancePriority() const { return avoidancePriority_; }
  void SetAvoidancePriority(int priority);
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped);
  // Accepted for compatibility; the transform is never rotated.
  bool updateRotation() const { return false; }
  void SetUpdateRotation(bool) {}

  bool isOnNavMesh() const;
  // Starts a path to the mesh point nearest `target`; false when none is near or the agent is off-mesh.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  NavMeshPathStatus pathStatus() const;
  bool pathPending() const;
  bool hasPath() const;
  // Along the path's corners; infinity while no path is known.
  float remainingDistance() const;
  // remainingDistance() where it is at most `exactWithin`; beyond, the straight line to the path's end,
  // which is never longer than the walk and is still above `exactWithin`, without planning the corners.
  // For callers that only compare the distance with thresholds below `exactWithin`.
  float RemainingDistanceWithin(float exactWithin) const;
  void ResetPath();
  // Teleports to the mesh point nearest `position`; false when none is near.
  bool Warp(Vector3 position);
  // Moves by `offset` along the surface (walls stop it), keeping the current path.
  void Move(Vector3 offset);
  Vector3 steeringTarget() const;
  // The corners of the current path; while a new destination is planned, of the path before it.
  NavMeshPath path() const;
  Vector3 velocity() const;
  Vector3 nextPosition() const;

  // Internal to the navigation system.
  struct Slot {
    int instance = 0;  // data instance id, 0: off-mesh
    int index = -1;    // crowd agent index
  };
  Slot& slot() { return slot_; }
  bool arrived() const { return arrived_; }
  // Whether the last update had it steer round its neighbours (priority and the detail area decide).
  bool avoiding() const { return avoiding_ && seen_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  void PushParams();
  int agentTypeID_ = 0;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  int avoidancePriority_ = 50;
  bool isStopped_ = false;
  bool hasTarget_ = false;
  bool arrived_ = false;
  bool avoiding_ = true;
  bool seen_ = true;  // inside the navigation's detail area
  Vector3 destination_;
  Vector3 lastWritten_;
  // The last target point asked for (Detour's x, z) and what it snapped to. The snap depends only on the
  // point, the target polygon at the time and the mesh, so asking again for the very same point from the
  // polygon that snap chose gives the same answer: units re-aim at a standing target every frame.
  struct Snap {
    int instance = 0;  // 0: none kept
    float target[2] = {0, 0};
    unsigned long long ref = 0;  // the target polygon the snap left (0: none found)
    float nearest[3] = {0, 0, 0};
  };
  Snap snap_;
  Slot slot_;
};

// An obstacle that agents steer around while it is enabled: a circle (radius) or a box (size, taken
// as its enclosing circle) at the object's position. It does not cut the mesh.
class NavMeshObstacle final : public Behaviour {
 public:
  ~NavMeshObstacle() override;
  enum class Shape { Capsule, Box };
  Shape shape() const { return shape_; }
  void SetShape(Shape shape);
  float radius() const { return radius_; }
  void SetRadius(float radius);
  Vector3 size() const { return size_; }
  void SetSize(Vector3 size);
  float EffectiveRadius() const;

  NavMeshAgent::Slot& slot() { return slot_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Shape shape_ = Shape::Capsule;
  float radius_ = 0.5f;
  Vector3 size_{1, 1, 1};
  NavMeshAgent::Slot slot_;
};

}  // namespace engine
