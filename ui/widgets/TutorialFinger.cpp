/*
 * Loops a hand toward a goal while passing the player's touch to the linked PickCircle. EndPos
 * sets the link, the callback and the loop; the pointer handlers relay the touch, and the release
 * clears the link, runs the callback and returns the finger to the pool.
 */
#include "ui/widgets/TutorialFinger.h"

#include <utility>

#include "actors/ShooterView.h"
#include "app/PoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void TutorialFinger::Play(const char* state) {
  if (engine::Animator* animator = _animator.get()) animator->Play(state, 0, 0.0f);
}

void TutorialFinger::EndPos(PickCircle* pickCircle, engine::Vector3 end, std::function<void()> onEnd) {
  // Stored before the hand is checked, so touches are relayed and the callback runs even without a
  // hand.
  _pickCircle = pickCircle;
  _onEnd = std::move(onEnd);
  Play("idle");
  engine::RectTransform* hand = _moveRect.get();
  if (hand == nullptr) return;
  hand->SetAnchoredPosition({0, 0});
  hand->gameObject().SetActive(true);
  // Ends the loop of an earlier call, which would otherwise move the same hand.
  _hint.Kill();
  engine::Ref<TutorialFinger> self = this;
  _hint = engine::Tweens::Sequence();
  // One round lasts 0.25 + 1.0 + 0.35 = 1.6 s; the callbacks add no time.
  _hint
      .AppendCallback([self] {
        if (self) self->Play("idle");
      })
      .AppendInterval(0.25f)
      .Append(engine::TweenMove(hand->transform(), end, 1.0f))
      .AppendCallback([self] {
        if (self) self->Play("action");
      })
      .AppendInterval(0.35f);
  _hint.SetLoops(-1, engine::LoopType::Restart).SetTarget(this);
}

void TutorialFinger::OnDisable() {
  _hint.Kill();
}

void TutorialFinger::OnPointerDown(engine::PointerEventData& e) {
  if (PickCircle* pick = _pickCircle.get()) pick->OnPointerDown(e);
  // Only the hand is hidden: the root must stay active to get the drag and release.
  if (engine::RectTransform* hand = _moveRect.get()) hand->gameObject().SetActive(false);
}

void TutorialFinger::OnDrag(engine::PointerEventData& e) {
  if (PickCircle* pick = _pickCircle.get()) pick->OnDrag(e);
}

void TutorialFinger::OnPointerUp(engine::PointerEventData& e) {
  if (PickCircle* pick = _pickCircle.get()) pick->OnPointerUp(e);
  // Taken out first, so that the release runs it once however many releases follow.
  const std::function<void()> onEnd = std::exchange(_onEnd, nullptr);
  _pickCircle = nullptr;
  if (onEnd) onEnd();
  if (Pool* pool = PoolManager::UIPool()) pool->Release(this);
}
