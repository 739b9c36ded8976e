#pragma once
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

// A skeleton shown in the user interface (unit portraits, the lobby). It starts on the "UI" sorting
// layer, above the world, and by default follows unscaled time, so a paused game (time scale 0) does
// not freeze the menus.
class SkeletonGraphic : public SkeletonComponent {
 public:
  SkeletonGraphic();
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  float FrameDelta() const override;

 private:
  bool unscaledTime_ = true;
};

}  // namespace engine
