#include "ui/screens/LoadingUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void LoadingUI::OnEnable() {
  _endAnim = false;
  // From the start each time: the end event must be reached anew whenever the screen comes back.
  if (engine::Animator* animator = _animator.get()) animator->Play("loading", 0, 0.0f);
}

bool LoadingUI::OnMessage(std::string_view name, const std::any&) {
  if (name != "OnAnimationEnd") return false;
  OnAnimationEnd();
  return true;
}
