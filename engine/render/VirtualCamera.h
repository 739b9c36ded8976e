#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/TargetGroup.h"

namespace engine {

// A camera placement that the brain can show: a position (its transform's, or following a target)
// and a lens (orthographic size). The enabled, active virtual camera with the highest priority is
// live; among equals the one enabled last.
//
// With a target group it frames the group: it centres on the group and sets its lens so the group's
// box fills `groupFramingSize` of the view's height (or width, whichever is tighter), within
// [minimumOrthoSize, maximumOrthoSize]. With only a follow target it centres on that target.
// `damping` (seconds, 0 = none) smooths both. z always stays the virtual camera's own.
class VirtualCamera : public Behaviour {
 public:
  struct State {
    Vector3 position;
    float orthographicSize = 5.0f;
  };

  int priority() const { return priority_; }
  void SetPriority(int p) { priority_ = p; }
  float orthographicSize() const { return lensSize_; }
  void SetOrthographicSize(float s) { lensSize_ = s; }

  Transform* follow() const { return follow_.get(); }
  void SetFollow(Transform* t) { follow_ = t; }
  TargetGroup* targetGroup() const { return group_.get(); }
  void SetTargetGroup(TargetGroup* g) { group_ = g; }

  float groupFramingSize = 0.8f;
  float minimumOrthoSize = 1.0f;
  float maximumOrthoSize = 100.0f;
  float damping = 0.0f;

  // Where the camera should be now (computed by the rig each frame; the transform otherwise).
  State state() const;
  // Steps following and framing by `dt` seconds with the view's aspect (the rig calls it).
  void UpdateState(float dt, float aspect);
  bool IsLive() const;
  uint64_t activationSequence() const { return activation_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int priority_ = 10;
  float lensSize_ = 5.0f;
  Ref<Transform> follow_;
  Ref<TargetGroup> group_;
  uint64_t activation_ = 0;
};

}  // namespace engine
