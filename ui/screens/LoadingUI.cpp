/*
 * Plays the loading scene's skeletal graphics in step with its own animation: the clip's events
 * arrive by name in OnMessage, which calls the matching operation, until the end event raises the
 * flag that EndAnim reports.
 */
#include "ui/screens/LoadingUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace {

// Every animation goes on track 0, replacing what plays there.
void Play(const engine::Ref<engine::SkeletonGraphic>& graphic, std::string_view animation, bool loop) {
  if (!graphic) return;
  if (engine::AnimationState* state = graphic->animationState()) state->SetAnimation(0, animation, loop);
}

}  // namespace

void LoadingUI::OnEnable() {
  // Cleared first, since a flag left over from the last showing would release the waiting scene
  // loader at once.
  _endAnim = false;
  Play(CapsuleGraphic, "idle", true);
  for (const auto& monster : MonsterGraphic) Play(monster, "skill", true);
  // From the start each time: the end event must be reached anew whenever the screen comes back.
  if (engine::Animator* animator = _animator.get()) animator->Play("loading", 0, 0.0f);
}

void LoadingUI::OnDisable() {
  Play(CapsuleGraphic, "idle", true);
}

void LoadingUI::OnAttack() {
  // Both graphics loop their attack until OnAttackEnd replaces it on the same track.
  Play(UnitGraphic, "attack", true);
  Play(WeaponGraphic, "attack", true);
}

void LoadingUI::OnAttackEnd() {
  Play(UnitGraphic, "move", true);
  Play(WeaponGraphic, "idle", true);
}

void LoadingUI::StartLanding() {
  Play(CapsuleGraphic, "landing", false);
}

void LoadingUI::DeadMonster() {
  for (const auto& monster : MonsterGraphic) Play(monster, "die", false);
}

bool LoadingUI::OnMessage(std::string_view name, const std::any&) {
  if (name == "OnAnimationEnd") {
    OnAnimationEnd();
  } else if (name == "OnAttack") {
    OnAttack();
  } else if (name == "OnAttackEnd") {
    OnAttackEnd();
  } else if (name == "StartLanding") {
    StartLanding();
  } else if (name == "DeadMonster") {
    DeadMonster();
  } else {
    // A name not listed above is reported as unhandled; the argument is ignored in every case.
    return false;
  }
  return true;
}
