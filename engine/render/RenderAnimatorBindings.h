#pragma once

namespace engine {

// Registers the animator property "color" for sprite renderers (1 to 4 values: r, g, b, a; channels
// a curve leaves out keep their value). Idempotent; RegisterUIAnimatorBindings calls it too.
void RegisterRenderAnimatorBindings();

}  // namespace engine
