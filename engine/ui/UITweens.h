#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Shortcuts for interface components. Each targets the component it changes (killed with
// Tweens::KillTarget(&component), stopped quietly when that component is destroyed) and takes its
// start value when it first plays. Sprite renderers have theirs in engine/render/RenderTweens.h.

Tween TweenFade(CanvasGroup& group, float endAlpha, float duration);
// Only the alpha moves; the colour channels stay whatever they are at each step.
Tween TweenFade(Graphic& graphic, float endAlpha, float duration);
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenAnchorPos(RectTransform& rect, Vector2 end, float duration);
Tween TweenSizeDelta(RectTransform& rect, Vector2 end, float duration);

}  // namespace engine
