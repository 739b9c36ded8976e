#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

// A 2D affine map: (a*x + b*y + tx, c*x + d*y + ty).
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

enum class PrimitiveShape { Circle, Box, Polygon, Line, Sprite };

// One shape of a posed skeleton, ready to draw: positions in the target space of the map given to
// BuildSkeletonPrimitives (world space for the components), colour already multiplied out.
struct SkeletonPrimitive {
  PrimitiveShape shape = PrimitiveShape::Box;
  int slot = 0;
  Color color;
  // Circle: the centre. Box and Sprite: 4 corners. Polygon: the outline. Line: the two ends.
  std::vector<Vector2> points;
  float radius = 0;                     // Circle
  float width = 0;                      // Line
  const std::string* sprite = nullptr;  // Sprite: resource path (owned by the skeleton data)
};

// How the glow of a renderer tints what it draws: the colour moves towards `color` by `phase` (0..1),
// alpha unchanged.
struct FillTint {
  float phase = 0;
  Color color = Color::white();
};

// Appends the shapes of the skeleton's visible attachments in draw order. Colour = skeleton colour x
// slot colour x attachment colour, then the fill tint; fully transparent shapes are skipped.
void BuildSkeletonPrimitives(const Skeleton& skeleton, const Affine2D& toTarget, FillTint fill,
                             std::vector<SkeletonPrimitive>& out);

}  // namespace engine
