#pragma once
// Private to engine/physics: the Box2D side of colliders.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/InlineFirst.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;

// Collects the shapes a collider builds; the world turns each into a broad-phase proxy.
struct ShapeBuilder2D {
  std::vector<b2CircleShape> circles;
  std::vector<b2PolygonShape> polygons;
  // A convex polygon; degenerate ones (which Box2D's hull code rejects by aborting) are skipped.
  void AddPolygon(const b2Vec2* points, int count);
  void AddBox(Vector2 center, Vector2 halfSize);
};

inline b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}
struct Body2D;
struct ShapeProxy2D;

// An entry of a proxy's neighbour list. Each neighbour pair is listed on both sides, and each side
// keeps the position of its twin in the other's list, so a pair that stops being near is dropped by
// swap-and-pop in constant time however many neighbours a crowded proxy has.
struct NearLink2D {
  ShapeProxy2D* proxy;
  uint32_t twin;  // index of the entry naming this proxy in proxy->near
  // Exactly one side of a pair tests it at each step: the trigger, or of two triggers the older body.
  // The pair pass then skips the other side's entry without reading the other proxy.
  bool tests = false;
};

// One shape of a body as a proxy of its layer's broad phase (whose cell entries point here).
struct ShapeProxy2D {
  ShapeProxy2D(Body2D* owner, const b2Shape* placed, bool circle)
      : isCircle(circle), body(owner), shape(placed) {
    if (circle) {
      const auto& c = static_cast<const b2CircleShape&>(*shape);
      localCenter = c.m_p;
      radius = c.m_radius;
    }
  }
  // What the pair pass reads of a neighbour comes first, so that a circle pair is tested from one
  // cache line of each side.
  b2Vec2 center{0, 0};  // a circle's world centre at the body's transform
  float radius = 0.0f;  // a circle's radius
  bool isCircle = false;
  Body2D* body = nullptr;
  const b2Shape* shape = nullptr;
  // A circle's centre in the body's frame, kept here so that placing a moved circle reads the proxy
  // alone, not the shape (held elsewhere, and otherwise read only by the exact tests).
  b2Vec2 localCenter{0, 0};
  b2AABB aabb;  // exact bounds at the body's transform
  // The broad phase's box: the bounds with a margin, stretched ahead of steady motion, and changed
  // only when the shape leaves it (or it grew too large), so a steady mover rarely moves in the grid.
  b2AABB fat;
  // Where the broad phase holds the box (its level, cell and slot there).
  uint8_t gridLevel = 0;
  uint32_t gridCell = 0;
  uint32_t gridSlot = 0;
  // The other bodies' proxies whose fat boxes overlap this one's and that may touch it (their layers
  // are not separated and at least one of the two is a trigger). The boxes change only when a shape
  // leaves its own, and each such change refreshes the lists of that proxy and its neighbours, so the
  // pair search never walks the broad phase. The first few entries (a shape has about five) live in
  // the proxy, so the pair pass reads them without waiting on a heap block of their own.
  static constexpr size_t kInlineNear = 6;
  InlineFirstVector<NearLink2D, kInlineNear> near;
  uint32_t mark = 0;  // scratch of the list refresh

  // Refreshes the world placement after the body's transform changed.
  void Place(const b2Transform& xf) {
    if (isCircle) {
      // The circle's own bounds routine, without the virtual call (every moving body takes this).
      center = b2Mul(xf, localCenter);
      aabb.lowerBound.Set(center.x - radius, center.y - radius);
      aabb.upperBound.Set(center.x + radius, center.y + radius);
    } else {
      shape->ComputeAABB(&aabb, xf, 0);
    }
  }
};

// Where a collider's shapes are: its object's position and z rotation at the last step (or enable),
// with the shapes built for the scale it had then. Owned by the physics world while enabled.
struct Body2D {
  Collider2D* collider = nullptr;
  // The collider's object and transform, and the collider's trigger flag as last set: the step reads
  // these from the body, so a step over thousands of bodies never reads a collider itself.
  const GameObject* object = nullptr;
  const Transform* transform = nullptr;
  bool triggerSetting = false;
  // Read from the collider and its object at each step, so the pair search touches nothing else.
  uint32_t ageRank = 0;
  int layer = 0;
  bool trigger = false;
  // The layer whose broad phase holds the proxies: the layer as of the last step (or the enable).
  int gridLayer = 0;
  // The neighbour lists are not known yet (a new or rebuilt body, a changed layer or trigger flag) and
  // are found at the body's next step, once it stands where that step puts it.
  bool nearStale = true;
  // No step has run since the body was made: its first move is a placement (a pooled object is
  // usually enabled where it was left and then put elsewhere), not motion its box should be stretched along.
  bool placed = true;
  b2Vec2 position{0.0f, 0.0f};
  float angle = 0.0f;
  // The object's rotation as last read, and its z angle.
  Quaternion rotation;
  float turnedTo = 0.0f;
  b2Transform xf;
  Vector2 scale{1, 1};  // the object's scale the shapes were built for
  // Sized once per build: the broad phase keeps pointers into it. A body nearly always has one shape,
  // kept here (a body never moves), so the walks reach it without waiting on a heap block of its own.
  InlineFirstVector<ShapeProxy2D, 1> proxies;
  ShapeBuilder2D shapes;
};

// Two circles further apart than a margin far above the rounding of the overlap test below, told
// from their squared distance alone (most neighbours in a crowd do not touch).
inline bool PlainlyApart(const ShapeProxy2D& a, const ShapeProxy2D& b) {
  if (!a.isCircle || !b.isCircle) return false;
  const float reach = a.radius + b.radius + 1e-3f;
  const b2Vec2 d = a.center - b.center;
  return reach < 1e3f && d.x * d.x + d.y * d.y > reach * reach;
}

// A circle against a convex polygon when the answer is plain: true when the centre is inside the
// polygon, false when one of its edges keeps the circle away, each by more than a margin far above
// the distance routine's rounding; -1 near the outline, where that routine decides.
int CircleInPolygonPlainly(const ShapeProxy2D& circle, const b2PolygonShape& polygon, const b2Transform& xf);

// Box2D's overlap test (touching counts), with the common circle-circle case done directly by the same
// arithmetic Box2D's distance routine uses for two points, and a circle plainly inside or away from a
// polygon (a unit inside a field's area) answered without that routine.
inline bool ShapesOverlap(const ShapeProxy2D& a, const b2Transform& xa, const ShapeProxy2D& b,
                          const b2Transform& xb) {
  if (a.isCircle && b.isCircle) {
    const float distance = b2Distance(a.center, b.center);
    const float radii = a.radius + b.radius;
    return !(distance > radii && distance > b2_epsilon) || distance - radii < 10.0f * b2_epsilon;
  }
  if (a.isCircle != b.isCircle) {
    const int plain = a.isCircle
                          ? CircleInPolygonPlainly(a, static_cast<const b2PolygonShape&>(*b.shape), xb)
                          : CircleInPolygonPlainly(b, static_cast<const b2PolygonShape&>(*a.shape), xa);
    if (plain >= 0) return plain == 1;
  }
  return b2TestOverlap(a.shape, 0, b.shape, 0, xa, xb);
}

// Splits a simple polygon (either winding) into triangles by ear clipping; returns index triples.
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& points);
bool PointInPolygon(const std::vector<Vector2>& points, Vector2 p);

}  // namespace engine
