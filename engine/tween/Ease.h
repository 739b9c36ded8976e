#pragma once
#include <cstdint>

namespace engine {

// Easing curves: map linear progress in [0, 1] to eased progress (0 at 0, 1 at 1; elastic and back
// curves overshoot in between). Unset stands for "the tween's default", which is OutQuad.
enum class Ease : uint8_t {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How a tween with more than one loop plays its next loop.
enum class LoopType : uint8_t {
  Restart,  // from the start again
  Yoyo,     // backwards, then forwards again
};

// The eased value of linear progress `t` (clamped to [0, 1]).
float EvaluateEase(Ease ease, float t);

}  // namespace engine
