#pragma once
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

// A skeleton shown in the user interface (unit portraits, the lobby): drawn by the canvas it sits in,
// in hierarchy order, instead of by sorting layer. By default it follows unscaled time, so a paused
// game (time scale 0) does not freeze the menus.
class SkeletonGraphic : public SkeletonComponent {
 public:
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  float FrameDelta() const override;

 private:
  bool unscaledTime_ = true;
};

}  // namespace engine
