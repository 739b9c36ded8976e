/*
 * Keeps a list of weighted targets and works out the point and the box a camera can frame. Center
 * averages the positions and BoundingBox builds outwards from that centre; both skip a member that
 * has no live target or a weight of zero or less, the same test IsEmpty makes. AddMember,
 * RemoveMember and SetWeight look their target up through FindMember.
 */
#include "engine/render/TargetGroup.h"

#include <algorithm>

namespace engine {

void TargetGroup::AddMember(Transform* target, float weight, float radius) {
  if (!target || FindMember(target) >= 0) return;
  members_.push_back({Ref<Transform>(target), weight, radius});
}

void TargetGroup::RemoveMember(Transform* target) {
  const int i = FindMember(target);
  if (i >= 0) members_.erase(members_.begin() + i);
}

int TargetGroup::FindMember(const Transform* target) const {
  if (!target) return -1;
  for (size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].target.get() == target) return static_cast<int>(i);
  }
  return -1;
}

void TargetGroup::SetWeight(const Transform* target, float weight) {
  const int i = FindMember(target);
  if (i >= 0) members_[static_cast<size_t>(i)].weight = weight;
}

bool TargetGroup::IsEmpty() const {
  return std::none_of(members_.begin(), members_.end(),
                      [](const Member& m) { return m.target && m.weight > 0.0f; });
}

Vector3 TargetGroup::Center() const {
  Vector3 sum;
  float total = 0.0f;
  for (const auto& m : members_) {
    if (!m.target || m.weight <= 0.0f) continue;
    sum += m.target->position() * m.weight;
    total += m.weight;
  }
  return total > 0.0f ? sum / total : transform().position();
}

Bounds TargetGroup::BoundingBox() const {
  const Vector3 centre = Center();
  Bounds b(centre, {});
  for (const auto& m : members_) {
    if (!m.target || m.weight <= 0.0f) continue;
    // With weight 0.5, radius 2, the centre at x = 0 and the target at x = 4, p lands at 2 and r
    // is 1, so the member covers x from 1 to 3.
    const float w = std::min(m.weight, 1.0f);
    const Vector3 p = centre + (m.target->position() - centre) * w;
    const float r = m.radius * w;
    b.Encapsulate(p - Vector3{r, r, 0});
    b.Encapsulate(p + Vector3{r, r, 0});
  }
  return b;
}

}  // namespace engine
