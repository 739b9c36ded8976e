/*
 * Stores a box as centre and half size and derives its corners on demand; growing it goes through
 * the corners and back.
 */
#pragma once
#include "engine/core/Vector3.h"

namespace engine {

// Axis-aligned box given by its centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  constexpr Bounds() = default;
  // Takes the full size and halves it: size 4 gives extents 2.
  Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 mn, Vector3 mx) {
    // Extents come first because the centre is computed from them: 2 and 6 give extents 2, centre
    // 4.
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
  }
  // `amount` is added to the full size, so each face moves by half of it.
  void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
  bool Contains(Vector3 p) const {
    const Vector3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  // Boxes that merely touch count as intersecting.
  bool Intersects(const Bounds& o) const {
    const Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
};

}  // namespace engine
