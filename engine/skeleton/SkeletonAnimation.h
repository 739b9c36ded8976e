#pragma once
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

// A skeleton in the game world, drawn by the cameras in its sorting layer and order (Renderer), with
// the fill tint of its property block for the elite glow.
class SkeletonAnimation : public SkeletonComponent {};

}  // namespace engine
