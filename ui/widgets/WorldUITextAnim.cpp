/*
 * Plays animator states on a pooled text and turns the animation's end message into a return to
 * the pool.
 */
#include "ui/widgets/WorldUITextAnim.h"

#include "app/Pool.h"
#include "app/PoolManager.h"

void WorldUITextAnim::Awake() {
  WorldUIText::Awake();
  _animator = GetComponent<engine::Animator>();
}

void WorldUITextAnim::Play(std::string_view animKey) {
  if (_animator) _animator->Play(animKey, -1, 0.0f);
}

void WorldUITextAnim::OnEnd() {
  // Reset before the release, so the next user does not receive the finished animation's state.
  if (_animator) _animator->Play("idle", -1, 0.0f);
  WorldUIText::OnEnd();
}

bool WorldUITextAnim::OnMessage(std::string_view name, const std::any& /*argument*/) {
  if (name != "OnAnimationEnd" && name != "OnEnd") return false;
  OnEnd();
  return true;
}
