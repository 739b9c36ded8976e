#pragma once
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class Collider2D;

// The per-engine 2D physics world, created on first use. Each frame (LoopPhase::Physics, order 0),
// while the time scale is above 0, it moves every enabled collider's shapes to its transform in the
// broad phases (one per layer), finds the trigger pairs that touch, and then delivers the
// enter/exit events of that step.
class PhysicsWorld2D final : public EngineService {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;

  static PhysicsWorld2D& Get();
  // One step as the player loop runs it (tests may call it directly).
  void Step(float dt);
  int colliderCount() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class Collider2D;
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Rebuild(Collider2D& collider);
  static void RefreshHandlers(Collider2D& self);
  static void Deliver(Collider2D& self, Collider2D& other, bool enter);
  static void DeliverPair(Collider2D& a, Collider2D& b, bool enter);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
