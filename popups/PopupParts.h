#pragma once
// Building blocks of the battle's popup templates beyond the plain panel: captioned buttons, texts
// and on/off marks, placed by anchor inside the panel.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace popupparts {

// A button of `size` centred at `anchor` of `parent`, its caption the text of `captionKey`
// (re-labelled when the language changes).
engine::Button* Button(engine::Transform& parent, const char* name, const std::string& captionKey,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 size = {300, 110});
// The same with a fixed caption (digits and signs that no language changes).
engine::Button* ButtonWithCaption(engine::Transform& parent, const char* name, const std::string& caption,
                                  engine::Color color, engine::Vector2 anchor,
                                  engine::Vector2 size = {300, 110});
// Keeps `text` showing the text of `key`, re-labelled when the language changes.
void Localized(engine::Text& text, const std::string& key);
// A text stretched between the anchors.
engine::Text* Text(engine::Transform& parent, const char* name, int fontSize, engine::Vector2 anchorMin,
                   engine::Vector2 anchorMax);
// A small round mark on `parent`'s right edge in `color`, for a switch's on or off state.
engine::GameObject* Mark(engine::Transform& parent, const char* name, engine::Color color);
// A red dot between the anchors of `parent`, hidden until its owner shows it.
engine::GameObject* RedDot(engine::Transform& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax);
// An animator on `root` playing the controller at `path` ("Anim/Popup/...").
engine::Animator* Animator(engine::GameObject& root, const std::string& path);

inline constexpr engine::Color kGo{0.25f, 0.6f, 0.35f, 1.0f};
inline constexpr engine::Color kStop{0.55f, 0.25f, 0.25f, 1.0f};
inline constexpr engine::Color kNeutral{0.3f, 0.36f, 0.5f, 1.0f};

}  // namespace popupparts
