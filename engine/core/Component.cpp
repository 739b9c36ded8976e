/*
 * Switches behaviours on and off, keeping the update registry and the enable hooks in step, and
 * creates the destroy token on demand.
 */
#include "engine/core/Component.h"

#include "engine/core/Callbacks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

CancellationToken Component::destroyCancellationToken() {
  if (!destroyCts_) {
    destroyCts_.emplace();
    // A token first requested after teardown must already be cancelled, since the teardown has
    // passed.
    if (tornDown_) destroyCts_->Cancel();
  }
  return destroyCts_->Token();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a change made while the object is inactive is kept although no
  // hook runs.
  GameObject& go = gameObject();
  // A pending Destroy changes nothing until it is due; a torn-down behaviour never runs again.
  if (!go.activeInHierarchy() || tornDown_) return;
  ObjectRegistry& registry = Engine::Current().Objects();
  if (enabled) {
    if (!registered_) {
      // The registry is updated before the hook in both directions.
      registry.OnBehaviourActivated(this);
      detail::InvokeCallback("OnEnable", *this, [this] { OnEnable(); });
    }
  } else if (registered_) {
    registry.OnBehaviourDeactivated(this);
    detail::InvokeCallback("OnDisable", *this, [this] { OnDisable(); });
  }
}

}  // namespace engine
