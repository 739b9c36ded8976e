#pragma once
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

class PickCircle;

// The first battle's dragging hint ("TutorialFinger"): a hand that keeps showing the way from a unit to
// its end point, over a catcher that passes the player's touch on to the unit's touch area, so the
// player drags the real unit. The release ends the hint and gives the finger back to the UI pool.
class TutorialFinger : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
 public:
  // Starts the endless hint toward the world position `end`; onEnd runs at the release.
  void EndPos(PickCircle* pickCircle, engine::Vector3 end, std::function<void()> onEnd);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  // Set by the template.
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::RectTransform> _moveRect;

 protected:
  // The hint loops without end; it stops with the finger's showing (its release or a gathering).
  void OnDisable() override;

 private:
  void Play(const char* state);

  engine::Ref<PickCircle> _pickCircle;
  std::function<void()> _onEnd;
  engine::Sequence _hint;
};
