/*
 * Answers game code's input questions from the current engine's InputSystem and keeps no state of
 * its own, so an engine must be current when these are called.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {
namespace {
InputSystem& S() {
  return InputSystem::Get();
}
}  // namespace

int Input::touchCount() {
  return static_cast<int>(S().touches().size());
}

// The index is a place in the list, not a finger id: while only a wheel pinch is active, index 0
// returns finger 1.
Touch Input::GetTouch(int index) {
  const auto& t = S().touches();
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}

// Refers to the live list, which the next input update rewrites; copy it to compare frames.
const std::vector<Touch>& Input::touches() {
  return S().touches();
}
Vector3 Input::mousePosition() {
  const Vector2 p = S().mousePosition();
  return {p.x, p.y, 0.0f};
}
bool Input::GetMouseButton(int b) {
  return S().button(b);
}
bool Input::GetMouseButtonDown(int b) {
  return S().buttonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
  return S().buttonUp(b);
}
Vector2 Input::mouseScrollDelta() {
  return {0.0f, S().wheel()};
}
bool Input::GetKey(KeyCode k) {
  return S().key(k);
}
bool Input::GetKeyDown(KeyCode k) {
  return S().keyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
  return S().keyUp(k);
}
bool Input::anyKey() {
  return S().anyKey();
}
bool Input::anyKeyDown() {
  return S().anyKeyDown();
}
const std::string& Input::inputString() {
  return S().text();
}

}  // namespace engine
