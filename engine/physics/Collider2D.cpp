/*
 * Turns collider settings into Box2D shapes and answers point and bounds queries about them.
 * Setters store their value and, while the collider has a body, ask the physics world to rebuild
 * it; enabling and disabling add it to that world and take it out. Each BuildShapes writes into a
 * ShapeBuilder2D in the object's local frame with scale already applied. The base queries read the
 * body's proxies, while polygon and tilemap colliders answer some of them from their own points or
 * cells.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/TilemapCollider2D.h"

namespace engine {

namespace {
const Body2D* BodyOf(void* body) {
  return static_cast<const Body2D*>(body);
}
// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise, zero
// when the points lie on one line. For (0,0), (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

// Unusable input is skipped silently, so a collider may end up with fewer shapes than it asked
// for, or none.
void ShapeBuilder2D::AddPolygon(const b2Vec2* points, int count) {
  if (count < 3 || count > b2_maxPolygonVertices) return;
  // Twice the area; Box2D welds points closer than half a linear slop and aborts on a degenerate hull.
  float area2 = 0.0f;
  for (int i = 0; i < count; ++i) {
    const b2Vec2 a = points[i], b = points[(i + 1) % count];
    area2 += a.x * b.y - a.y * b.x;
    // Compares squared lengths: an edge shorter than two linear slops rejects the polygon, well
    // before Box2D would weld its ends.
    if (b2DistanceSquared(a, b) < 4.0f * b2_linearSlop * b2_linearSlop) return;
  }
  if (std::fabs(area2) < 1e-4f) return;
  b2PolygonShape shape;
  shape.Set(points, count);
  shape.m_radius = 0.0f;  // no solver skin: queries and bounds stay exact
  polygons.push_back(shape);
}

void ShapeBuilder2D::AddBox(Vector2 center, Vector2 halfSize) {
  // A mirrored scale gives negative half sizes, hence the absolute value; the lower limit keeps a
  // box of zero width from becoming degenerate.
  const float hx = std::max(std::fabs(halfSize.x), b2_linearSlop);
  const float hy = std::max(std::fabs(halfSize.y), b2_linearSlop);
  b2PolygonShape shape;
  shape.SetAsBox(hx, hy, ToB2(center), 0.0f);
  shape.m_radius = 0.0f;
  polygons.push_back(shape);
}

// A cheap first test: 1 means the circle's centre is clearly inside, 0 that the two are clearly
// apart, -1 that this test cannot tell. For a square of half size 1 at the origin and radius 0.5,
// a centre at (0,0) gives 1, (2,0) gives 0 and (1.2,0) gives -1.
int CircleInPolygonPlainly(const ShapeProxy2D& circle, const b2PolygonShape& polygon, const b2Transform& xf) {
  // Far wider than the distance routine's rounding and its touching tolerance, far narrower than any
  // shape the game makes.
  constexpr float kMargin = b2_linearSlop;
  const b2Vec2 local = b2MulT(xf, circle.center);
  float farthest = -b2_maxFloat;  // the largest signed distance of the centre past an edge's line
  for (int32 i = 0; i < polygon.m_count; ++i) {
    farthest = std::max(farthest, b2Dot(polygon.m_normals[i], local - polygon.m_vertices[i]));
  }
  if (farthest < -kMargin) return 1;
  // The edge's line separates the polygon from every point nearer than `farthest`.
  if (farthest - circle.radius - polygon.m_radius > kMargin) return 0;
  // Near a corner the largest edge distance is less than the true distance, so finding no
  // separating edge does not prove an overlap.
  return -1;
}

// Even-odd rule: counts the edges crossed by a ray from p towards +x, so the winding does not
// matter. An empty list gives false, since the loop never runs.
bool PointInPolygon(const std::vector<Vector2>& pts, Vector2 p) {
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vector2 a = pts[i], b = pts[j];
    // Both ends use the same strict comparison, so a vertex level with p is not counted twice by a
    // ray passing through it, and a horizontal edge is skipped before its zero height could become
    // the divisor.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Ear clipping: cuts off a convex corner whose triangle holds no other remaining vertex until
// three are left. A simple polygon of 6 points with no flat corners gives 4 triangles, as 12
// indices into `points`.
std::vector<int> TriangulatePolygon(const std::vector<Vector2>& points) {
  std::vector<int> out;
  const int n = static_cast<int>(points.size());
  if (n < 3) return out;
  float area2 = 0.0f;
  for (int i = 0; i < n; ++i) area2 += Cross({0, 0}, points[i], points[(i + 1) % n]);
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = area2 >= 0.0f ? i : n - 1 - i;  // counter-clockwise order
  int guard = 0;
  // Each pass removes one vertex or leaves the loop, so the guard is only a second limit.
  while (idx.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    const int m = static_cast<int>(idx.size());
    for (int i = 0; i < m; ++i) {
      const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      const Vector2 a = points[ia], b = points[ib], c = points[ic];
      if (Cross(a, b, c) <= 0.0f) continue;  // reflex or flat corner
      bool empty = true;
      for (int k = 0; k < m && empty; ++k) {
        const int ik = idx[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        const Vector2 p = points[ik];
        // Points on the triangle's border count as inside, so a vertex touching the ear blocks it
        // as well.
        if (Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) {
      // Self-intersecting or fully collinear rest: drop a flat corner, or stop.
      bool dropped = false;
      for (int i = 0; i < m; ++i) {
        const Vector2 a = points[idx[(i + m - 1) % m]], b = points[idx[i]], c = points[idx[(i + 1) % m]];
        if (std::fabs(Cross(a, b, c)) < 1e-9f) {
          idx.erase(idx.begin() + i);
          dropped = true;
          break;
        }
      }
      if (!dropped) break;
    }
  }
  // After an early stop more than three vertices remain; they are left out, and the triangles
  // already cut are kept.
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

// The collider can outlive the engine or the physics world, so both are looked up before it is
// removed.
Collider2D::~Collider2D() {
  if (body_ && Engine::HasCurrent()) {
    if (auto* world = Engine::Current().FindService<PhysicsWorld2D>()) world->Remove(*this);
  }
  // The cast gives delete the real type; through a void pointer the destructor would not run.
  delete static_cast<Body2D*>(spareBody_);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;  // the next step pairs the collider by its new kind
  // The shapes do not depend on this flag, so no rebuild is needed.
  if (body_) static_cast<Body2D*>(body_)->triggerSetting = trigger;
}

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::OnEnable() {
  PhysicsWorld2D::Get().Add(*this);
}

void Collider2D::OnDisable() {
  if (auto* world = Engine::Current().FindService<PhysicsWorld2D>()) world->Remove(*this);
}

// Without a body there is nothing to rebuild, so setters may be called on a disabled collider.
void Collider2D::ShapeChanged() {
  if (body_) PhysicsWorld2D::Get().Rebuild(*this);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  const Body2D* body = BodyOf(body_);
  if (!body) return false;
  for (const ShapeProxy2D& p : body->proxies) {
    if (p.shape->TestPoint(body->xf, ToB2(worldPoint))) return true;
  }
  return false;
}

// Measures from a circle of radius zero at the point to each shape and keeps the nearest result.
// The point itself comes back when it touches or lies inside a shape, or when there is no shape to
// measure.
Vector2 Collider2D::ClosestPoint(Vector2 worldPoint) const {
  const Body2D* body = BodyOf(body_);
  if (!body) return worldPoint;
  b2CircleShape point;
  point.m_radius = 0.0f;
  b2Transform identity;
  identity.SetIdentity();
  float best = std::numeric_limits<float>::max();
  Vector2 bestPoint = worldPoint;
  for (const ShapeProxy2D& p : body->proxies) {
    b2DistanceInput in;
    in.proxyA.Set(&point, 0);
    in.proxyB.Set(p.shape, 0);
    in.transformA = b2Transform(ToB2(worldPoint), b2Rot(0.0f));
    in.transformB = body->xf;
    // Takes a circle's radius into account: for a circle of radius 1 at the origin, the point
    // (3,0) gives (1,0) and not the centre.
    in.useRadii = true;
    b2SimplexCache cache;
    // An empty cache starts the search afresh for this shape; b2Distance would otherwise read
    // indices that were never set.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance <= 0.0f) return worldPoint;
    if (out.distance < best) {
      best = out.distance;
      bestPoint = FromB2(out.pointB);
    }
  }
  return bestPoint;
}

Bounds Collider2D::bounds() const {
  const Body2D* body = BodyOf(body_);
  // With no shapes the result is a box of zero size at the object's position.
  if (!body || body->proxies.empty()) {
    const Vector3 p = transform().position();
    return Bounds({p.x, p.y, 0.0f}, {0, 0, 0});
  }
  b2AABB total;
  bool first = true;
  for (const ShapeProxy2D& p : body->proxies) {
    const b2AABB& box = p.aabb;
    if (first) {
      // A b2AABB starts uninitialised, so the first box is copied rather than combined.
      total = box;
      first = false;
    } else {
      total.Combine(box);
    }
  }
  Bounds b;
  b.SetMinMax({total.lowerBound.x, total.lowerBound.y, 0.0f}, {total.upperBound.x, total.upperBound.y, 0.0f});
  return b;
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeBuilder2D& builder, Vector2 scale) const {
  b2CircleShape shape;
  shape.m_p = {offset().x * scale.x, offset().y * scale.y};
  // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 with scale
  // (2, -3) becomes 1.5.
  shape.m_radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  builder.circles.push_back(shape);
}

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeBuilder2D& builder, Vector2 scale) const {
  builder.AddBox({offset().x * scale.x, offset().y * scale.y},
                 {size_.x * 0.5f * scale.x, size_.y * 0.5f * scale.y});
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

// Tests the outline itself, so triangles that AddPolygon skipped leave no gaps here. It needs no
// body, hence its own check that the collider is active.
bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
  if (!isActiveAndEnabled() || points_.size() < 3) return false;
  const Vector3 local = transform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0.0f});
  return PointInPolygon(points_, Vector2{local.x, local.y} - offset());
}

void PolygonCollider2D::BuildShapes(ShapeBuilder2D& builder, Vector2 scale) const {
  std::vector<Vector2> scaled;
  scaled.reserve(points_.size());
  for (const Vector2 p : points_)
    scaled.push_back({(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y});
  // Triangulating after scaling matters: a scale negative on one axis flips the winding, and the
  // order is then chosen from the final points.
  const std::vector<int> tris = TriangulatePolygon(scaled);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const b2Vec2 t[3] = {ToB2(scaled[tris[i]]), ToB2(scaled[tris[i + 1]]), ToB2(scaled[tris[i + 2]])};
    builder.AddPolygon(t, 3);
  }
}

void TilemapCollider2D::SetCells(std::vector<Vector2Int> cells, Vector2 cellSize) {
  cells_ = std::move(cells);
  cellSize_ = cellSize;
  ShapeChanged();
}

// Takes cells from the first component that offers them, replacing those given to SetCells; with
// no such component, the current cells stay.
bool TilemapCollider2D::PullFromSource() {
  for (const auto& c : gameObject().components()) {
    if (const auto* source = dynamic_cast<const ITilemapCellSource*>(c.get())) {
      cells_.clear();
      source->GetColliderCells(cells_);
      cellSize_ = source->GetCellSize();
      return true;
    }
  }
  return false;
}

void TilemapCollider2D::Refresh() {
  if (PullFromSource()) ShapeChanged();
}

void TilemapCollider2D::OnEnable() {
  // The cells must be current before the base class adds the collider to the world.
  PullFromSource();
  Collider2D::OnEnable();
}

void TilemapCollider2D::BuildShapes(ShapeBuilder2D& builder, Vector2 scale) const {
  for (const Vector2Int cell : cells_) {
    // Cells are named by their lower corner, so the centre is half a cell further: cell (2, -1) of
    // size 1 is centred on (2.5, -0.5) before offset and scale.
    const Vector2 center{(cell.x + 0.5f) * cellSize_.x + offset().x,
                         (cell.y + 0.5f) * cellSize_.y + offset().y};
    builder.AddBox({center.x * scale.x, center.y * scale.y},
                   {cellSize_.x * 0.5f * scale.x, cellSize_.y * 0.5f * scale.y});
  }
}

Vector2 TilemapCollider2D::ClosestPoint(Vector2 worldPoint) const {
  if (cells_.empty() || !isActiveAndEnabled()) return worldPoint;
  // In the object's local frame every cell is an axis-aligned box, so the nearest point is a clamp.
  const Vector3 local3 = transform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0.0f});
  const Vector2 local = Vector2{local3.x, local3.y} - offset();
  float best = std::numeric_limits<float>::max();
  Vector2 bestPoint = local;
  for (const Vector2Int cell : cells_) {
    const float x0 = cell.x * cellSize_.x, y0 = cell.y * cellSize_.y;
    // std::clamp needs its limits in order, and a negative cell size would swap them. For a unit
    // cell at (0,0), the local point (1.5, 0.25) gives (1, 0.25).
    const Vector2 q{std::clamp(local.x, std::min(x0, x0 + cellSize_.x), std::max(x0, x0 + cellSize_.x)),
                    std::clamp(local.y, std::min(y0, y0 + cellSize_.y), std::max(y0, y0 + cellSize_.y))};
    const float d = (q - local).sqrMagnitude();
    if (d < best) {
      best = d;
      bestPoint = q;
      // The point lies in this cell, so no other can be nearer.
      if (d == 0.0f) break;
    }
  }
  // The offset was taken off before the search, so it goes back on before returning to world
  // space.
  const Vector2 back = bestPoint + offset();
  const Vector3 w = transform().TransformPoint({back.x, back.y, 0.0f});
  return {w.x, w.y};
}

}  // namespace engine
