#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene. Its pause and volume are global (per engine): paused, no source advances or
// sounds; the volume scales every source.
class AudioListener final : public Behaviour {
 public:
  static bool pause();
  static void SetPause(bool paused);
  static float volume();
  // Clamped to 0..1.
  static void SetVolume(float volume);
};

}  // namespace engine
