/*
 * Drives the camera on the same object from the rig's live virtual camera, taking over its state
 * at once or blending to it over blendTime. It is added to the rig while enabled, and ManualUpdate
 * does the work of each step.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"

namespace engine {

void CameraBrain::OnEnable() {
  CameraRig::Get().Add(this);
}

void CameraBrain::OnDisable() {
  if (auto* rig = Engine::Current().FindService<CameraRig>()) rig->Remove(this);
}

float CameraBrain::blendProgress() const {
  if (!blending_ || blendTime <= 0.0f) return 1.0f;
  // Summed frame steps fall a hair short of the blend time: close enough counts as done.
  return elapsed_ >= blendTime - 1e-4f ? 1.0f : Mathf::Clamp01(elapsed_ / blendTime);
}

void CameraBrain::ManualUpdate(float dt) {
  Camera* camera = GetComponent<Camera>();
  if (!camera) return;
  VirtualCamera* live = CameraRig::Get().LiveCamera();
  if (live != live_.get()) {
    const bool cut = !live_ || !live || blendTime <= 0.0f || blendStyle == BlendStyle::Cut;
    // The blend starts where the camera stands now, so a switch during a blend carries on without
    // a jump.
    from_ = {camera->transform().position(), camera->orthographicSize()};
    blending_ = !cut;
    elapsed_ = 0.0f;
    live_ = live;
  }
  // Without a live camera the view stays put, and the next one cuts in because live_ is null.
  if (!live) return;
  const VirtualCamera::State target = live->state();
  VirtualCamera::State out = target;
  if (blending_) {
    elapsed_ += dt;
    const float t = blendProgress();
    const float eased = blendStyle == BlendStyle::EaseInOut ? Mathf::SmoothStep(0.0f, 1.0f, t) : t;
    // The target is read again on each call, so the blend ends on it even if it moves.
    out.position = Vector3::LerpUnclamped(from_.position, target.position, eased);
    out.orthographicSize = Mathf::LerpUnclamped(from_.orthographicSize, target.orthographicSize, eased);
    if (t >= 1.0f) blending_ = false;
  }
  camera->transform().SetPosition(out.position);
  camera->SetOrthographicSize(out.orthographicSize);
}

}  // namespace engine
