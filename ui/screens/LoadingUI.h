#pragma once
#include <any>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The battle's loading screen. Shown while a planet is prepared and on the way back to the lobby; its
// capsule and monster loop while it is up, and the end event of its animation (forwarded by the
// animator's AnimationCallback as "OnAnimationEnd") says it may be hidden.
class LoadingUI : public engine::Behaviour {
 public:
  // Scene data: the animator of the capsule and the monster.
  void SetAnimator(engine::Animator* animator) { _animator = animator; }

  bool EndAnim() const { return _endAnim; }
  void OnAnimationEnd() { _endAnim = true; }

  bool OnMessage(std::string_view name, const std::any& argument) override;

 protected:
  void OnEnable() override;

 private:
  engine::Ref<engine::Animator> _animator;
  bool _endAnim = false;
};
