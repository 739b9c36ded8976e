/*
 * Reports the size of the current drawing target and keeps the sleep timeout as a plain value.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
int sleepTimeoutSeconds = Screen::kSystemSetting;

Vector2Int Size() {
  if (!Engine::HasCurrent()) return {540, 960};
  auto* rs = Engine::Current().FindService<RenderSystem>();
  return rs ? rs->device().size() : Vector2Int{540, 960};
}
}  // namespace

int Screen::width() {
  return Size().x;
}
int Screen::height() {
  return Size().y;
}

float Screen::referenceScale() {
  const Vector2Int s = Size();
  // The smaller ratio makes both axes fit: a 1080x2400 screen gives min(1.0, 1.25) = 1.0, and
  // 540x960 gives 0.5.
  return std::min(static_cast<float>(s.x) / kReferenceWidth, static_cast<float>(s.y) / kReferenceHeight);
}

int Screen::sleepTimeout() {
  return sleepTimeoutSeconds;
}
void Screen::SetSleepTimeout(int seconds) {
  sleepTimeoutSeconds = seconds;
}

}  // namespace engine
