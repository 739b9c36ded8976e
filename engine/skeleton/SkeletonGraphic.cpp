/*
 * Picks the clock whose frame delta SkeletonSystem feeds to UpdateAnimation; a SetUnscaledTime
 * change counts from the next FrameDelta call.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/core/Time.h"
#include "engine/render/SortingLayer.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic() {
  SetSortingLayerName("UI");
}

float SkeletonGraphic::FrameDelta() const {
  return unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
}

}  // namespace engine
