#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics2D.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? At(static_cast<size_t>(index)).position : Vector3{};
}

void TrailRenderer::Expire(double now) {
  // Worked on in locals: stored through `this` each time round, they would be written back per point.
  size_t head = head_, count = count_;
  const double lifetime = time_;
  while (count > 0 && now - ring_[head].born > lifetime) {
    head = head + 1 < ringSize_ ? head + 1 : 0;
    --count;
  }
  head_ = head;
  count_ = count;
}

void TrailRenderer::Grow() {
  // Unroll the ring into a larger one, oldest first.
  std::vector<Point> larger;
  larger.reserve(2 * ringSize_);
  for (size_t i = 0; i < count_; ++i) larger.push_back(At(i));
  larger.resize(larger.capacity());
  grownPoints_ = std::move(larger);
  ring_ = grownPoints_.data();
  ringSize_ = grownPoints_.size();
  head_ = 0;
}

// Kept apart from the rare growth so that it folds into the frame's update of every trail.
inline void TrailRenderer::Append(Point point) {
  if (count_ == ringSize_) Grow();
  ring_[Slot(count_)] = point;
  ++count_;
}

void TrailRenderer::LateUpdate() {
  const float now = Time::time();
  Expire(now);
  if (!emitting_) return;
  const Vector3 p = transform().position();
  if (count_ == 0 || Vector3::Distance(At(count_ - 1).position, p) >= minVertexDistance_) Append({p, now});
}

Bounds TrailRenderer::bounds() const {
  if (count_ == 0) return {};
  Bounds b(At(0).position, {});
  for (size_t i = 1; i < count_; ++i) b.Encapsulate(At(i).position);
  b.Encapsulate(transform().position());
  b.Expand(Mathf::Max(startWidth_, endWidth_));
  return b;
}

void TrailRenderer::Draw(Graphics2D& g, const Camera& camera) {
  scratch_.clear();
  for (size_t i = 0; i < count_; ++i) scratch_.push_back(camera.WorldToDevicePoint(At(i).position));
  const Vector3 head = transform().position();
  if (emitting_ && (count_ == 0 || At(count_ - 1).position != head))
    scratch_.push_back(camera.WorldToDevicePoint(head));
  if (scratch_.size() < 2) return;
  const float ppu = 1.0f / camera.worldUnitsPerPixel();
  const Color tint = sharedMaterial()->color();
  // Points run from the tail to the head.
  g.DrawPolyline(scratch_.data(), static_cast<int>(scratch_.size()), endWidth_ * ppu, startWidth_ * ppu,
                 endColor_ * tint, startColor_ * tint);
}

}  // namespace engine
