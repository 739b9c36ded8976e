/*
 * Hooks the rig into the engine loop for its whole life and passes each frame through two stages:
 * virtual cameras compute their state, then brains act on it. Cameras and brains are held as plain
 * pointers that the rig doesn't own, so each must be removed before it is destroyed.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

CameraRig::CameraRig() {
  system_ = Engine::Current().Loop().AddSystem(LoopPhase::LateUpdate, 200, [this] { Update(); });
}

// The callback captures this rig, so it has to leave the loop before the rig is gone; with no
// current engine there is no loop to reach.
CameraRig::~CameraRig() {
  if (Engine::HasCurrent()) Engine::Current().Loop().RemoveSystem(system_);
}

void CameraRig::Add(VirtualCamera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void CameraRig::Remove(VirtualCamera* c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}
void CameraRig::Add(CameraBrain* b) {
  if (std::find(brains_.begin(), brains_.end(), b) == brains_.end()) brains_.push_back(b);
}
void CameraRig::Remove(CameraBrain* b) {
  brains_.erase(std::remove(brains_.begin(), brains_.end(), b), brains_.end());
}

VirtualCamera* CameraRig::LiveCamera() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : cameras_) {
    if (!c->isActiveAndEnabled()) continue;
    // With priorities 10, 10 and 5 and activation numbers 3, 5 and 9, the second camera wins:
    // priority decides first and the number only breaks ties.
    if (!best || c->priority() > best->priority() ||
        (c->priority() == best->priority() && c->activationSequence() > best->activationSequence())) {
      best = c;
    }
  }
  return best;
}

void CameraRig::Update() {
  // The height is raised to at least 1 to avoid dividing by zero; a camera beside the first brain
  // overrides this screen ratio.
  float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
  if (!brains_.empty()) {
    if (const Camera* cam = brains_.front()->GetComponent<Camera>()) aspect = cam->aspect();
  }
  const float dt = Time::deltaTime();
  // Loops over a copy, since an update may call Add or Remove and change the member vector; a
  // camera added meanwhile waits for the next Update.
  const auto cameras = cameras_;
  for (VirtualCamera* c : cameras) {
    if (c->isActiveAndEnabled()) c->UpdateState(dt, aspect);
  }
  const auto brains = brains_;
  for (CameraBrain* b : brains) {
    if (b->isActiveAndEnabled()) b->ManualUpdate(b->ignoreTimeScale ? Time::unscaledDeltaTime() : dt);
  }
}

}  // namespace engine
