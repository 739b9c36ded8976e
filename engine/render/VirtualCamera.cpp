/*
 * Registers with the camera rig while enabled and, on each UpdateState, moves its transform and
 * lens towards a target; state() reports the result. A group that is not empty wins over the
 * follow target, and with neither nothing changes.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/CameraRig.h"

namespace engine {

VirtualCamera::State VirtualCamera::state() const {
  return {transform().position(), lensSize_};
}

bool VirtualCamera::IsLive() const {
  return CameraRig::Get().LiveCamera() == this;
}

void VirtualCamera::OnEnable() {
  auto& rig = CameraRig::Get();
  // A fresh number on every enable lets cameras of equal priority be ordered by when they were
  // enabled.
  activation_ = rig.NextActivation();
  rig.Add(this);
}

void VirtualCamera::OnDisable() {
  if (auto* rig = Engine::Current().FindService<CameraRig>()) rig->Remove(this);
}

void VirtualCamera::UpdateState(float dt, float aspect) {
  TargetGroup* group = group_.get();
  const bool framing = group && !group->IsEmpty();
  Transform* follow = follow_.get();
  if (!framing && !follow) return;
  Vector3 goal = transform().position();
  float goalSize = lensSize_;
  if (framing) {
    const Bounds box = group->BoundingBox();
    goal.x = box.center.x;
    goal.y = box.center.y;
    const float fill = std::max(0.01f, groupFramingSize);
    const float halfHeight = box.extents.y, halfWidth = box.extents.x / std::max(0.01f, aspect);
    // Half extents 8 by 3 at aspect 2 give max(3, 4) = 4, and a fill of 0.8 makes the size 5.
    goalSize = std::clamp(std::max(halfHeight, halfWidth) / fill, minimumOrthoSize, maximumOrthoSize);
  } else {
    const Vector3 p = follow->position();
    goal.x = p.x;
    goal.y = p.y;
  }
  // Exponential smoothing reaches the same place whatever the frame rate.
  const float k = damping > 0.0f ? 1.0f - std::exp(-dt / damping) : 1.0f;
  const Vector3 now = transform().position();
  transform().SetPosition(Vector3::LerpUnclamped(now, goal, k));
  lensSize_ = Mathf::LerpUnclamped(lensSize_, goalSize, k);
}

}  // namespace engine
