/*
 * Steps the engine frame by frame until a count, duration or condition is met, or quit is
 * requested.
 */
#include "engine/core/HeadlessDriver.h"

#include <cmath>

namespace engine {

int HeadlessDriver::RunFrames(int n) {
  int ran = 0;
  for (; ran < n && !engine_.QuitRequested(); ++ran) RunFrame();
  return ran;
}

int HeadlessDriver::RunSeconds(float seconds) {
  // The slack absorbs rounding: a quotient of 60.000004 gives 60 frames, not 61.
  const int frames = static_cast<int>(std::ceil(seconds / step_ - 1e-4f));
  return RunFrames(frames);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    if (engine_.QuitRequested()) return false;
    RunFrame();
  }
  return done();
}

}  // namespace engine
