#pragma once
#include <any>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonGraphic.h"

// The battle's loading screen. Shown while a planet is prepared and on the way back to the lobby; its
// capsule and monsters loop while it is up, and the events of its own animation drive the little scene
// (the attack, the landing, the monsters' end) and at last say that it may be hidden.
class LoadingUI : public engine::Behaviour {
 public:
  // Scene data: the animator whose clip's events call the operations below, and the skeletal graphics
  // of the scene (any may be absent; an absent one is skipped).
  void SetAnimator(engine::Animator* animator) { _animator = animator; }
  engine::Ref<engine::SkeletonGraphic> UnitGraphic;
  engine::Ref<engine::SkeletonGraphic> WeaponGraphic;
  engine::Ref<engine::SkeletonGraphic> CapsuleGraphic;
  std::vector<engine::Ref<engine::SkeletonGraphic>> MonsterGraphic;

  bool EndAnim() const { return _endAnim; }
  void OnAttack();
  void OnAttackEnd();
  void StartLanding();
  void DeadMonster();
  // Releases the scene loader that waits on the screen.
  void OnAnimationEnd() { _endAnim = true; }

  bool OnMessage(std::string_view name, const std::any& argument) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Animator> _animator;
  bool _endAnim = false;
};
