#pragma once
#include "engine/core/Vector2.h"

namespace engine {

// The size of what the game draws into (the window's drawable or the offscreen surface), and the
// portrait reference resolution the interface is laid out for.
class Screen {
 public:
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;

  static int width();
  static int height();
  // Pixels per reference pixel when the reference resolution is fitted inside the screen.
  static float referenceScale();

  // Seconds without input before the device may dim the screen; kNeverSleep keeps it lit. A desktop
  // has no such timer: the value is kept for the code that reads it, and the window never dims itself.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  static int sleepTimeout();
  static void SetSleepTimeout(int seconds);
};

}  // namespace engine
