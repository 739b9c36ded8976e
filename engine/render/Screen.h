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
};

}  // namespace engine
