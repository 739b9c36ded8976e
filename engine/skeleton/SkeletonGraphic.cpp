#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/core/Time.h"

namespace engine {

float SkeletonGraphic::FrameDelta() const {
  return unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
}

}  // namespace engine
