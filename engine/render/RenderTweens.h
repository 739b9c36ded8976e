#pragma once
#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class SpriteRenderer;

// Shortcuts for sprite renderers. Each targets the renderer (killed with Tweens::KillTarget(&renderer),
// stopped quietly when it is destroyed) and takes its start value when it first plays.

Tween TweenColor(SpriteRenderer& renderer, Color end, float duration);
// Only the alpha moves; the colour channels stay whatever they are at each step, so a fade and a
// colour tween of the same renderer do not undo each other's channels.
Tween TweenFade(SpriteRenderer& renderer, float endAlpha, float duration);

}  // namespace engine
