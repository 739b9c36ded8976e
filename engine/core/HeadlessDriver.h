#pragma once
#include <functional>

#include "engine/core/Engine.h"

namespace engine {

// Runs an engine with a fixed time step (1/60 s by default) and no window: tests, benchmarks and
// `wv --headless` use it. Real time advances by the same step, so runs are reproducible.
class HeadlessDriver {
 public:
  explicit HeadlessDriver(Engine& engine, float step = 1.0f / 60.0f) : engine_(engine), step_(step) {}

  float step() const { return step_; }
  void SetStep(float step) { step_ = step; }
  // Runs one frame, or `n` frames (fewer when the application quits).
  void RunFrame() { engine_.RunFrame(step_, step_); }
  int RunFrames(int n);
  // Runs whole frames until at least `seconds` of unscaled time have passed.
  int RunSeconds(float seconds);
  // Runs frames until `done` holds (checked before each frame), at most `maxFrames`. Returns whether
  // it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

 private:
  Engine& engine_;
  float step_;
};

}  // namespace engine
