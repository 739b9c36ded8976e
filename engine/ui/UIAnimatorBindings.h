#pragma once

namespace engine {

// Registers the animator properties of the interface, once per process (later calls do nothing):
//   "alpha" (1 value): the object's canvas group, else its graphic's colour alpha;
//   "color" (1 to 4 values: r, g, b, a; channels a curve leaves out keep their value): the object's
//   graphic, else its sprite renderer (RegisterRenderAnimatorBindings).
// The game calls it at start-up, before any animator starts a state.
void RegisterUIAnimatorBindings();

}  // namespace engine
