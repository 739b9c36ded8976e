#pragma once
#include "engine/core/Color.h"

namespace engine {

// Registers the animator property "color" for sprite renderers (1 to 4 values: r, g, b, a; channels
// a curve leaves out keep their value). Idempotent; RegisterUIAnimatorBindings calls it too.
void RegisterRenderAnimatorBindings();

// `color` with the first `count` channels (r, g, b, a in that order) replaced by a curve's values.
Color WithCurveChannels(Color color, const float* values, int count);

}  // namespace engine
