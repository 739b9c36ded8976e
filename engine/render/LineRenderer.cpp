/*
 * Converts the stored points to world space for bounds and on to device pixels for drawing, then
 * leaves the stroke itself to Graphics2D::DrawPolyline.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics2D.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vector3{};
}

// Does no range check; callers must pass an index below positionCount().
Vector3 LineRenderer::WorldPoint(int index) const {
  const Vector3 p = positions_[static_cast<size_t>(index)];
  return useWorldSpace_ ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return {};
  Bounds b(WorldPoint(0), {});
  for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPoint(i));
  // The points only trace the centre line, so the box grows by the wider end to allow for
  // thickness.
  b.Expand(Mathf::Max(startWidth_, endWidth_));
  return b;
}

void LineRenderer::Draw(Graphics2D& g, const Camera& camera) {
  if (positions_.size() < 2) return;
  scratch_.clear();
  for (int i = 0; i < positionCount(); ++i) scratch_.push_back(camera.WorldToDevicePoint(WorldPoint(i)));
  // Widths are in world units: at 0.01 units per pixel, a width of 0.1 becomes 10 pixels.
  const float ppu = 1.0f / camera.worldUnitsPerPixel();
  const Color tint = sharedMaterial()->color();
  g.DrawPolyline(scratch_.data(), static_cast<int>(scratch_.size()), startWidth_ * ppu, endWidth_ * ppu,
                 startColor_ * tint, endColor_ * tint, loop_);
}

}  // namespace engine
