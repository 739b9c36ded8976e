/*
 * Creates objects in code, attaches the components an interface needs and hands back a raw pointer
 * to the part a caller goes on configuring. AddRect and AddStretchedRect make new child objects,
 * while AddImage, AddText and AddLocalizedText only add components to the object of the rect they
 * are given. AddButton combines these, and sprites are looked up through SceneSprite.
 */
#include "game/scenes/SceneUI.h"

#include "app/LocalizeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/res/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace wv::scenes {

std::shared_ptr<engine::Sprite> SceneSprite(const std::string& name) {
  const auto atlas = engine::Resources::Load<engine::SpriteAtlas>("UI/SceneAtlas");
  // A missing atlas gives null instead of a failure; AddImage passes the result on unchecked.
  return atlas ? atlas->GetSprite(name) : nullptr;
}

engine::Camera* AddCamera(const std::string& name, engine::Color background) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->SetTag("MainCamera");
  // Ten units off the z = 0 plane on which the map's plates are laid.
  object->transform().SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(9.6f);
  camera->SetBackgroundColor(background);
  return camera;
}

engine::Canvas* AddOverlayCanvas(const std::string& name, int sortingOrder) {
  engine::GameObject* object = engine::GameObject::Create(name);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  canvas->FitToScreen();
  return canvas;
}

engine::RectTransform* AddRect(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size) {
  auto* rect = engine::GameObject::Create(name, &parent)->AddComponent<engine::RectTransform>();
  // With both anchors at one point, the size delta is the rect's own size and does not follow the
  // parent's.
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

engine::RectTransform* AddStretchedRect(const std::string& name, engine::Transform& parent) {
  auto* rect = engine::GameObject::Create(name, &parent)->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  // Zero offsets from the corner anchors leave no margin: in a 300 by 80 parent the rect is 300 by
  // 80.
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  return rect;
}

engine::Image* AddImage(engine::RectTransform& rect, const std::string& sprite, engine::Color color) {
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  // An empty name skips the atlas lookup and leaves the sprite unset.
  if (!sprite.empty()) image->SetSprite(SceneSprite(sprite));
  image->SetColor(color);
  return image;
}

engine::Text* AddText(engine::RectTransform& rect, const std::string& text, int fontSize, engine::Color color,
                      bool bold) {
  auto* label = rect.gameObject().AddComponent<engine::Text>();
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  if (bold) label->SetFontStyle(engine::Text::FontStyle::Bold);
  // A label lies over its button, so it must let touches through to the background image.
  label->SetRaycastTarget(false);
  label->SetText(text);
  return label;
}

engine::Text* AddLocalizedText(engine::RectTransform& rect, const std::string& key, int fontSize,
                               engine::Color color, bool bold) {
  engine::Text* text = AddText(rect, "", fontSize, color, bold);
  auto* localized = rect.gameObject().AddComponent<LocalizeText>();
  // Key and target must both be in place before Localize(), which replaces the empty starting
  // text.
  localized->_key = key;
  localized->SetText(text);
  localized->Localize();
  return text;
}

engine::Button* AddButton(engine::RectTransform& rect, const std::string& label, int fontSize,
                          engine::Color color, const std::string& sprite) {
  engine::Image* background = AddImage(rect, sprite, color);
  auto* button = rect.gameObject().AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  // An empty label creates no child object; otherwise the text gets its own, apart from the
  // background image.
  if (!label.empty()) {
    engine::RectTransform* text = AddStretchedRect("Label", rect.transform());
    AddLocalizedText(*text, label, fontSize, engine::Color::white(), true);
  }
  return button;
}

}  // namespace wv::scenes
