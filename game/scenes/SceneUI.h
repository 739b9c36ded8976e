#pragma once
// Small builders of interface objects shared by the scene builders: the scenes' layouts are data, and
// these keep them short.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Camera;
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace wv::scenes {

// A sprite of the scenes' atlas ("UI/SceneAtlas"); null (drawn as a plain rect) when it is missing.
std::shared_ptr<engine::Sprite> SceneSprite(const std::string& name);

// A camera that clears the screen with `background` (the interface draws over it).
engine::Camera* AddCamera(const std::string& name, engine::Color background);
// A screen overlay canvas fitted to the reference resolution.
engine::Canvas* AddOverlayCanvas(const std::string& name, int sortingOrder);

// A rect under `parent` anchored at `anchor` (min = max), placed at `position` with `size`.
engine::RectTransform* AddRect(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size);
// A rect filling its parent.
engine::RectTransform* AddStretchedRect(const std::string& name, engine::Transform& parent);
engine::Image* AddImage(engine::RectTransform& rect, const std::string& sprite, engine::Color color);
engine::Text* AddText(engine::RectTransform& rect, const std::string& text, int fontSize, engine::Color color,
                      bool bold = false);
// A text showing the localised text of `key`, following the player's language.
engine::Text* AddLocalizedText(engine::RectTransform& rect, const std::string& key, int fontSize,
                               engine::Color color, bool bold = false);
// A button drawn as a tinted pill (or `sprite`) with a centred label (a localisation key).
engine::Button* AddButton(engine::RectTransform& rect, const std::string& label, int fontSize,
                          engine::Color color, const std::string& sprite = "pill");

}  // namespace wv::scenes
