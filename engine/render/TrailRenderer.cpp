#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics2D.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)].position : Vector3{};
}

void TrailRenderer::Expire(double now) {
  while (!points_.empty() && now - points_.front().born > time_) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  const double now = Time::time();
  Expire(now);
  if (!emitting_) return;
  const Vector3 p = transform().position();
  if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance_) {
    points_.push_back({p, now});
  }
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return {};
  Bounds b(points_.front().position, {});
  for (const auto& p : points_) b.Encapsulate(p.position);
  b.Encapsulate(transform().position());
  b.Expand(Mathf::Max(startWidth_, endWidth_));
  return b;
}

void TrailRenderer::Draw(Graphics2D& g, const Camera& camera) {
  scratch_.clear();
  for (const auto& p : points_) scratch_.push_back(camera.WorldToDevicePoint(p.position));
  const Vector3 head = transform().position();
  if (emitting_ && (points_.empty() || points_.back().position != head))
    scratch_.push_back(camera.WorldToDevicePoint(head));
  if (scratch_.size() < 2) return;
  const float ppu = 1.0f / camera.worldUnitsPerPixel();
  const Color tint = sharedMaterial()->color();
  // Points run from the tail to the head.
  g.DrawPolyline(scratch_.data(), static_cast<int>(scratch_.size()), endWidth_ * ppu, startWidth_ * ppu,
                 endColor_ * tint, startColor_ * tint);
}

}  // namespace engine
