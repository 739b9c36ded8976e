#pragma once

namespace engine {

// What a tween animates. Tweens::Custom runs any plugin: this is how other modules add shortcuts for
// their own properties (a graphic's colour, a canvas group's alpha, a rect's size) and shapes (punch,
// jump) without the tween module knowing their types.
class TweenPlugin {
 public:
  virtual ~TweenPlugin() = default;
  // Called once, when the tween first plays (after its delay, or when its sequence reaches it):
  // capture the start value here, not at creation, so that changes made before then are respected.
  virtual void Start() {}
  // Sets the animated value for eased progress `t` (0 at the start, 1 at the end; some eases
  // overshoot below 0 or above 1).
  virtual void Apply(float t) = 0;
};

}  // namespace engine
