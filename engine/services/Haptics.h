#pragma once
#include <memory>
#include <optional>

#include "engine/core/Engine.h"

namespace engine {

// The vibration presets, by the numbers callers pass.
enum class HapticPreset {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
};

const char* HapticPresetName(HapticPreset preset);
// The preset numbered `number`, or nothing outside 0..8.
std::optional<HapticPreset> HapticPresetFromNumber(int number);

class HapticsProvider {
 public:
  virtual ~HapticsProvider() = default;
  virtual void Play(HapticPreset preset) = 0;
};

// The desktop has nothing to vibrate: the default provider writes each preset to the engine log.
class LoggedHaptics final : public HapticsProvider {
 public:
  void Play(HapticPreset preset) override;
};

// The current engine's haptics provider (LoggedHaptics unless replaced).
class HapticsService final : public EngineService {
 public:
  static HapticsService& Current() { return Engine::Current().GetService<HapticsService>(); }

  HapticsProvider& Provider();
  void SetProvider(std::unique_ptr<HapticsProvider> provider);
  // Plays preset `number`; a number outside 0..8 plays nothing and is logged as a warning.
  void Play(int number);

 private:
  std::unique_ptr<HapticsProvider> provider_;
};

}  // namespace engine
