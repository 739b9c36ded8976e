/*
 * Plays the click sound, then fires the click at once or after a short scale tween, and swaps
 * materials and text colours between a normal and a grey look. _activate remembers which look is
 * applied, so repeated transitions to the same look do no work. FindColor has to record the text
 * colours before the first disabling, since the normal look is restored from them.
 */
#include "app/CustomButton.h"

#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

void CustomButton::OnPointerClick(engine::PointerEventData& e) {
  if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  OnClickButton();
}

void CustomButton::OnClickButton() {
  SoundManager::OnPlay("Button000");
  if (!Anim) {
    onClick().Invoke();
    return;
  }
  // A click during the tween still plays the sound but starts no second tween and fires no second
  // event.
  if (wait) return;
  wait = true;
  const engine::Ref<CustomButton> self(this);
  engine::TweenPunchScale(transform(), {-0.1f, -0.1f, -0.1f}, 0.1f, 10, 1)
      .SetUpdate(true)  // plays while the game is paused
      .SetTarget(this)
      .OnComplete([self] {
        if (!self) return;
        // Cleared first, so a handler that triggers this button again is not turned away.
        self->wait = false;
        self->onClick().Invoke();
      });
}

void CustomButton::SetState(SelectionState state) {
  switch (state) {
    case SelectionState::Normal:
    case SelectionState::Highlighted:
      if (_activate) return;
      for (const auto& image : Images) {
        if (image) image->SetMaterial(ResourceManager::GetMaterial("UI_Default"));
      }
      for (size_t i = 0; i < Texts.size(); ++i) {
        if (Texts[i] && i < DefaultColors.size()) Texts[i]->SetColor(DefaultColors[i]);
      }
      _activate = true;
      break;
    case SelectionState::Disabled:
      if (!_activate) return;
      _activate = false;
      for (const auto& image : Images) {
        if (image) image->SetMaterial(ResourceManager::GetMaterial("UI_GreyScale"));
      }
      for (const auto& text : Texts) {
        if (text) text->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
      }
      break;
    default:
      break;
  }
}

void CustomButton::DoStateTransition(SelectionState state, bool instant) {
  // Comes before the active check, so a button in an inactive hierarchy still gets its grey or
  // normal look.
  SetState(state);
  if (gameObject().activeInHierarchy()) Button::DoStateTransition(state, instant);
}

void CustomButton::FindColor() {
  if (Texts.empty()) return;
  DefaultColors.clear();
  // An empty entry takes a white placeholder, which keeps both lists aligned by index.
  for (const auto& text : Texts) DefaultColors.push_back(text ? text->color() : engine::Color::white());
}

void CustomButton::OnDestroy() {
  engine::Tweens::KillTarget(this);
}
