#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// This frame's input state, read by game code. It changes only in LoopPhase::Input (order 0), so every
// later phase of a frame sees the same values.
//
// The mouse stands for one touch: pressing the left button begins finger 0, dragging moves it,
// releasing ends it. The wheel stands for a two-finger pinch around the pointer (fingers 1 and 2):
// a wheel step begins it, each further step spreads (away from the user) or closes the fingers by
// InputSystem::kPinchPixelsPerNotch, and it ends a few frames after the wheel stops.
class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);  // a default Touch for a bad index
  static const std::vector<Touch>& touches();
  static bool touchSupported() { return true; }

  static Vector3 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
  // Characters typed this frame (UTF-8).
  static const std::string& inputString();
};

}  // namespace engine
