#pragma once
// Private to engine/physics: the Box2D side of colliders.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Collider2D;

// Collects the shapes a collider builds; the world turns them into fixtures.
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
inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetBody()->GetUserData().pointer);
}

// Splits a simple polygon (either winding) into triangles by ear clipping; returns index triples.
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& points);
bool PointInPolygon(const std::vector<Vector2>& points, Vector2 p);

}  // namespace engine
