/*
 * Builds small pieces of popup UI in code: captioned buttons, texts, marks, red dots and
 * animators. The helpers create a child under the given parent, or add a component to the given
 * object, and keep no state. A localised button is a captioned button with an empty label that is
 * then bound to a text key.
 */
#include "popups/PopupParts.h"

#include "app/LocalizeManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace popupparts {
namespace {

// Equal anchors pin the rect to a point, and `size` is then its full size. With spread anchors
// `size` is added to the anchored area, so {0, 0} fills that area exactly.
engine::RectTransform* Place(engine::Transform& parent, const char* name, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax, engine::Vector2 size) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetPlacement(anchorMin, anchorMax, size, {0, 0});
  return rect;
}

}  // namespace

engine::Button* ButtonWithCaption(engine::Transform& parent, const char* name, const std::string& caption,
                                  engine::Color color, engine::Vector2 anchor, engine::Vector2 size) {
  engine::RectTransform* rect = Place(parent, name, anchor, anchor, size);
  auto* image = rect->gameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  auto* button = rect->gameObject().AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  Text(rect->transform(), "Label", 40, {0, 0}, {1, 1})->SetText(caption);
  return button;
}

engine::Button* Button(engine::Transform& parent, const char* name, const std::string& captionKey,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 size) {
  engine::Button* button = ButtonWithCaption(parent, name, std::string(), color, anchor, size);
  // "Label" must stay the same name that ButtonWithCaption gives its text child, since the result
  // of Find is used directly.
  Localized(*button->transform().Find("Label")->gameObject().GetComponent<engine::Text>(), captionKey);
  return button;
}

void Localized(engine::Text& text, const std::string& key) {
  auto* localized = text.gameObject().AddComponent<LocalizeText>();
  // The key and the target text are both set before Localize is called.
  localized->_key = key;
  localized->SetText(&text);
  localized->Localize();
}

engine::Text* Text(engine::Transform& parent, const char* name, int fontSize, engine::Vector2 anchorMin,
                   engine::Vector2 anchorMax) {
  auto* text = Place(parent, name, anchorMin, anchorMax, {0, 0})->gameObject().AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Text lies over buttons as their label, so it must let the touch through to them.
  text->SetRaycastTarget(false);
  return text;
}

engine::GameObject* Mark(engine::Transform& parent, const char* name, engine::Color color) {
  // Pinned at 88% of the parent's width and half its height: in a parent 400 wide the anchor is at
  // x = 352, whatever the mark's own 50 by 50 size.
  engine::RectTransform* rect = Place(parent, name, {0.88f, 0.5f}, {0.88f, 0.5f}, {50, 50});
  auto* image = rect->gameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return &rect->gameObject();
}

engine::GameObject* RedDot(engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  auto* dot = engine::RectTransform::CreateChild(parent, "RedDot", anchorMin, anchorMax)
                  ->gameObject()
                  .AddComponent<engine::Image>();
  dot->SetColor({0.9f, 0.15f, 0.15f, 1.0f});
  dot->SetRaycastTarget(false);
  // Starts hidden; the caller activates the returned object to show the dot.
  dot->gameObject().SetActive(false);
  return &dot->gameObject();
}

engine::Animator* Animator(engine::GameObject& root, const std::string& path) {
  auto* animator = root.AddComponent<engine::Animator>();
  if (const auto controller = engine::Resources::Load<engine::AnimatorController>(path)) {
    animator->SetController(controller);
  } else {
    // A missing controller is only logged: the caller still gets the added animator, with no
    // controller set.
    engine::Debug::LogError("the popup animation " + path + " is missing");
  }
  return animator;
}

}  // namespace popupparts
