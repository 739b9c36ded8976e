/*
 * Static reads and writes of the clock go through one helper to the state held by the current
 * engine, while the frame step updates that state. A new time scale therefore changes the scaled
 * delta only from the next frame step on.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

void TimeState::BeginFrame(float unscaledSeconds, double realSeconds) {
  if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
  // Capped before scaling, so both clocks share the limit: a 0.5 s frame at scale 0.5 adds about
  // 0.333 to unscaledTime and 0.167 to time, while realtime takes realSeconds uncapped.
  if (unscaledSeconds > maximumDeltaTime) unscaledSeconds = maximumDeltaTime;
  unscaledDeltaTime = unscaledSeconds;
  deltaTime = unscaledSeconds * timeScale;
  unscaledTime += unscaledSeconds;
  time += deltaTime;
  realtime += realSeconds;
  ++frameCount;
}

namespace {
TimeState& T() {
  return Engine::Current().TimeData();
}
}  // namespace

float Time::deltaTime() {
  return T().deltaTime;
}
float Time::unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::timeScale() {
  return T().timeScale;
}
void Time::SetTimeScale(float scale) {
  T().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::time() {
  return static_cast<float>(T().time);
}
float Time::unscaledTime() {
  return static_cast<float>(T().unscaledTime);
}
double Time::realtimeSinceStartup() {
  return T().realtime;
}
int64_t Time::frameCount() {
  return T().frameCount;
}
int Time::targetFrameRate() {
  return T().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
  T().targetFrameRate = fps;
}
float Time::maximumDeltaTime() {
  return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
  T().maximumDeltaTime = seconds;
}

}  // namespace engine
