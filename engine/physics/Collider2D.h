#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
struct ShapeBuilder2D;

// Implemented by any component that wants trigger events of the colliders on its object. Events come
// after the physics step (never from inside the solver), with the other object's collider.
class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  // False for a handler whose OnTriggerExit2D does nothing: exits are then not delivered to it, and an
  // object none of whose handlers hears them is passed over (a battle ends hundreds of bullet contacts
  // a frame, and a bullet only acts on an enter). Asked when the object's handlers are found.
  virtual bool HearsTriggerExit() const { return true; }
};

// A 2D shape on a game object. Its body follows the object's transform (position, z rotation, scale)
// at the start of every physics step; it never moves the transform. A pair of colliders touches only
// when at least one is a trigger and the collision matrix lets their layers meet.
class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Shape offset in the object's local space.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);

  // Exact tests against the collider's current shape (as placed at the last step or enable).
  virtual bool OverlapPoint(Vector2 worldPoint) const;
  // The point itself when inside, else the nearest point on the shape. A disabled collider returns
  // the point unchanged.
  virtual Vector2 ClosestPoint(Vector2 worldPoint) const;
  // World bounds (zero-sized at the object's position when the collider is disabled).
  virtual Bounds bounds() const;

 protected:
  Collider2D() = default;
  void OnEnable() override;
  void OnDisable() override;
  // Adds the collider's shapes in the body's frame (the object's position and rotation), with the
  // object's scale already applied.
  virtual void BuildShapes(ShapeBuilder2D& builder, Vector2 scale) const = 0;
  // Rebuilds the shapes after a property change.
  void ShapeChanged();

 private:
  friend class PhysicsWorld2D;
  void* body_ = nullptr;  // Body2D*, owned by the physics world while enabled
  // The body of the last enable, out of the world, kept so that a collider toggled often (a pooled
  // projectile) reuses its allocations instead of making a new body each time.
  void* spareBody_ = nullptr;
  std::vector<Collider2D*> touching_;
  // The trigger handlers among the object's components, found once and kept while the component list
  // (checked by its version) stays the same: telling which components handle triggers takes a
  // cross-cast per component, too dear for every delivered event.
  struct TriggerHandlerEntry {
    uint32_t index;  // in the object's component list
    ITriggerHandler2D* handler;
    bool hearsExit;
  };
  uint32_t handlerScanVersion_ = 0;  // the object's components version the list was found at (never 0)
  std::vector<TriggerHandlerEntry> handlers_;
  bool anyHearsExit_ = false;  // whether any of handlers_ hears exits
  uint32_t queryStamp_ = 0;
  int32_t worldIndex_ = -1;
  bool isTrigger_ = false;
  Vector2 offset_{};
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(ShapeBuilder2D& builder, Vector2 scale) const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  void BuildShapes(ShapeBuilder2D& builder, Vector2 scale) const override;

 private:
  Vector2 size_{1, 1};
};

// A simple polygon (convex or not, either winding) in the object's local space. Concave outlines are
// split into triangles for the broad phase; point tests use the outline itself.
class PolygonCollider2D final : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);
  // Even-odd test against the outline.
  bool OverlapPoint(Vector2 worldPoint) const override;

 protected:
  void BuildShapes(ShapeBuilder2D& builder, Vector2 scale) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
