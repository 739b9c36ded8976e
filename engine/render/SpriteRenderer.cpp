/*
 * Places a sprite on screen from its transform and the camera. Draw converts the world size to
 * device pixels, settles mirroring and pivot, and passes one rectangle to Graphics2D; bounds gives
 * a deliberately generous box in world units. Both take the scale's absolute value, as its sign
 * only means mirroring.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics2D.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
  if (!sprite_) return {};
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  const Vector2 size = sprite_->size();
  const float w = size.x * Mathf::Abs(s.x), h = size.y * Mathf::Abs(s.y);
  const float angle = t.eulerAngles().z * Mathf::Deg2Rad;
  const float c = Mathf::Abs(std::cos(angle)), sn = Mathf::Abs(std::sin(angle));
  // A box around the pivot large enough for any pivot: the sprite's full diagonal reach.
  const float ex = (w * c + h * sn), ey = (w * sn + h * c);
  Bounds b;
  b.center = t.position();
  b.extents = {ex, ey, 0.01f};
  return b;
}

void SpriteRenderer::Draw(Graphics2D& g, const Camera& camera) {
  if (!sprite_ || !sprite_->texture()) return;
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  const float pixelsPerUnit = 1.0f / camera.worldUnitsPerPixel();
  const Vector2 size = sprite_->size();
  const float w = size.x * Mathf::Abs(scale.x) * pixelsPerUnit;
  const float h = size.y * Mathf::Abs(scale.y) * pixelsPerUnit;
  if (w <= 0.0f || h <= 0.0f) return;
  // A flip and a negative scale cancel each other out.
  const bool fx = flipX_ != (scale.x < 0.0f);
  const bool fy = flipY_ != (scale.y < 0.0f);
  const Vector2 pivot = sprite_->pivot();
  // Mirroring happens about the pivot, so the pivot moves to the mirrored side of the rectangle.
  const Vector2 pivotPx{(fx ? 1.0f - pivot.x : pivot.x) * w, (fy ? pivot.y : 1.0f - pivot.y) * h};
  const Vector2 at = camera.WorldToDevicePoint(t.position());
  // Negated because device y points down, and taken relative to the camera's own rotation.
  const float angle = -(t.eulerAngles().z - camera.transform().eulerAngles().z);
  g.DrawSprite(*sprite_, Rect(at.x - pivotPx.x, at.y - pivotPx.y, w, h), pivotPx, angle, fx, fy, color_,
               sharedMaterial().get(), propertyBlock().isEmpty() ? nullptr : &propertyBlock());
}

}  // namespace engine
