#pragma once
#include <string>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace engine {

// A raw input event, as the window backend reads it from the system or a test's script gives it.
// Positions are screen pixels, origin bottom-left; buttons are 0 left, 1 right, 2 middle.
struct InputEvent {
  enum class Type { MouseMove, MouseDown, MouseUp, Wheel, KeyDown, KeyUp, Text, FocusLost };

  Type type = Type::MouseMove;
  Vector2 position;
  int button = 0;
  float wheel = 0.0f;  // notches, positive away from the user
  KeyCode key = KeyCode::None;
  std::string text;

  static InputEvent Make(Type type) {
    InputEvent e;
    e.type = type;
    return e;
  }
  static InputEvent MouseMove(Vector2 p) { return At(Type::MouseMove, p, 0); }
  static InputEvent MouseDown(Vector2 p, int button = 0) { return At(Type::MouseDown, p, button); }
  static InputEvent MouseUp(Vector2 p, int button = 0) { return At(Type::MouseUp, p, button); }
  static InputEvent Wheel(float notches) {
    InputEvent e = Make(Type::Wheel);
    e.wheel = notches;
    return e;
  }
  static InputEvent KeyDown(KeyCode k) { return Key(Type::KeyDown, k); }
  static InputEvent KeyUp(KeyCode k) { return Key(Type::KeyUp, k); }
  static InputEvent Text(std::string t) {
    InputEvent e = Make(Type::Text);
    e.text = std::move(t);
    return e;
  }
  static InputEvent FocusLost() { return Make(Type::FocusLost); }

 private:
  static InputEvent At(Type type, Vector2 p, int button) {
    InputEvent e = Make(type);
    e.position = p;
    e.button = button;
    return e;
  }
  static InputEvent Key(Type type, KeyCode k) {
    InputEvent e = Make(type);
    e.key = k;
    return e;
  }
};

}  // namespace engine
