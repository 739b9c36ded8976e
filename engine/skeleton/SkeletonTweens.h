#pragma once
#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class SkeletonComponent;

// Shortcuts for the skeleton colour (world and UI skeletons). Each targets the component (killed with
// Tweens::KillTarget(&skeleton), stopped quietly when it is destroyed) and takes its start value when
// it first plays. The skeleton is looked up at every step (a rebuild replaces it), so a rebuilt
// skeleton gets the tween's next value; while there is none (no data) the steps change nothing.

Tween TweenColor(SkeletonComponent& skeleton, Color end, float duration);
// Only the alpha moves; the colour channels stay whatever they are at each step.
Tween TweenFade(SkeletonComponent& skeleton, float endAlpha, float duration);

}  // namespace engine
