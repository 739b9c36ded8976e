#pragma once
#include <cstdint>

namespace engine {

// The frame clock. The player loop advances it once per frame, before anything else runs.
// The time scale is one global value; several systems write it (pause, slow motion, popups).
class Time {
 public:
  static float deltaTime();          // scaled, seconds
  static float unscaledDeltaTime();  // seconds
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are clamped to 0
  static float time();                    // scaled seconds since start
  static float unscaledTime();            // unscaled seconds since start
  static double realtimeSinceStartup();
  static int64_t frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
};

// The state behind Time, owned by the engine instance.
struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtime = 0.0;
  int64_t frameCount = 0;
  int targetFrameRate = -1;
  float maximumDeltaTime = 1.0f / 3.0f;

  // Starts a frame that lasted `unscaledSeconds` (clamped to the maximum step) of `realSeconds` wall time.
  void BeginFrame(float unscaledSeconds, double realSeconds);
};

}  // namespace engine
