/*
 * Provides the pooled world text and the templates for its plain and animated forms. Both
 * templates share one label layout and differ in the component put on the root; the animated one
 * also gets an animator with its clips. Awake finds the label's text among the children, and the
 * setters pass through to it. OnEnd is the way back to the pool, after which the caller should no
 * longer use the widget.
 */
#include "ui/widgets/WorldUIText.h"

#include <memory>

#include "app/PoolManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/res/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimatorBindings.h"
#include "ui/widgets/WorldUITextAnim.h"

void WorldUIText::Awake() {
  _text = GetComponentInChildren<engine::Text>(true);
}

void WorldUIText::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

void WorldUIText::SetColor(engine::Color color) {
  if (_text) _text->SetColor(color);
}

void WorldUIText::OnEnd() {
  // When there is no world-space pool the call does nothing, and the widget stays where it is.
  if (Pool* pool = PoolManager::WorldUIPool()) pool->Release(this);
}

namespace {

// The text sits on a child so that the animator's pop (on the child) and the owner's scale (on the
// root) multiply instead of overwriting each other.
void AddLabel(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({3.0f, 1.0f});
  engine::GameObject* label = engine::GameObject::Create("Label", &root.transform());
  label->AddComponent<engine::RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(1);
  text->SetFontStyle(engine::Text::FontStyle::Bold);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Overflow in both directions lets a long text run past the 3 by 1 box instead of being wrapped
  // or cut.
  text->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
  text->SetVerticalOverflow(engine::Text::VerticalOverflow::Overflow);
  text->SetRaycastTarget(false);
}

}  // namespace

void RegisterWorldUITextTemplates() {
  engine::Templates::Register("WorldUI_Text", [](engine::GameObject& root) {
    AddLabel(root);
    root.AddComponent<WorldUIText>();
  });
  engine::Templates::Register("WorldUI_TextAnim", [](engine::GameObject& root) {
    AddLabel(root);
    auto* animator = root.AddComponent<engine::Animator>();
    // The loader has to be known before the clips are requested below.
    engine::RegisterAnimationLoaders();
    // The clip fades the label's text: without the interface bindings it would only scale it.
    engine::RegisterUIAnimatorBindings();
    // A clip that does not load only leaves its state out; the widget is still built.
    if (auto clip = engine::Resources::Load<engine::AnimationClip>("Anim/WorldUI_Idle"))
      animator->AddState("idle", clip);
    if (auto clip = engine::Resources::Load<engine::AnimationClip>("Anim/WorldUI_Damage"))
      animator->AddState("damage", clip);
    // Goes on the same object as the animator, since its Awake looks for the animator there and
    // not in the children.
    root.AddComponent<WorldUITextAnim>();
  });
}
