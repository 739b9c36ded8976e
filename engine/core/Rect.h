/*
 * Keeps a rectangle as a corner and a size and works out its edges on demand. A negative width or
 * height is stored as given; the edge getters sort the two ends, and the hit tests use those
 * sorted edges.
 */
#pragma once
#include "engine/core/Vector2.h"

namespace engine {

// Axis-aligned rectangle given by its minimum corner and size.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr Rect(Vector2 position, Vector2 size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  float xMin() const { return Mathf::Min(x, x + width); }
  float yMin() const { return Mathf::Min(y, y + height); }
  float xMax() const { return Mathf::Max(x, x + width); }
  float yMax() const { return Mathf::Max(y, y + height); }
  Vector2 position() const { return {x, y}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  // Half-open: with x 0 and width 10, 0 is inside and 10 is not, so adjoining rectangles never
  // share a point.
  bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // Strict comparisons: rectangles that only touch along an edge do not overlap.
  bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
