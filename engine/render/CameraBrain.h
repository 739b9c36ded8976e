#pragma once
#include "engine/core/Component.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class Camera;

// Sits on the real camera and moves it to the live virtual camera. When another virtual camera goes
// live it blends from where the real camera is to the new one over `blendTime` seconds (eased in and
// out); a blend time of 0 cuts. A new live camera during a blend starts a new blend from the current
// mid-blend placement. Runs after the late updates (LoopPhase::LateUpdate, order 200).
class CameraBrain : public Behaviour {
 public:
  enum class BlendStyle { Cut, Linear, EaseInOut };

  float blendTime = 2.0f;
  BlendStyle blendStyle = BlendStyle::EaseInOut;
  bool ignoreTimeScale = false;

  VirtualCamera* activeVirtualCamera() const { return live_.get(); }
  bool IsBlending() const { return blending_; }
  // 0..1 through the current blend (1 when not blending).
  float blendProgress() const;

  // Picks the live camera, advances the blend and places the camera (the rig calls it once a frame).
  void ManualUpdate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<VirtualCamera> live_;
  VirtualCamera::State from_;
  bool blending_ = false;
  float elapsed_ = 0.0f;
};

}  // namespace engine
