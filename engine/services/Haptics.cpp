/*
 * Turns preset numbers into haptic playback: a number is range-checked, converted to the enum and
 * passed to the current provider. That provider is created on demand, and the default one only
 * writes a log line, for example "Haptics: success (1)" for number 1.
 */
#include "engine/services/Haptics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

const char* HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection:
      return "selection";
    case HapticPreset::Success:
      return "success";
    case HapticPreset::Warning:
      return "warning";
    case HapticPreset::Failure:
      return "failure";
    case HapticPreset::LightImpact:
      return "light impact";
    case HapticPreset::MediumImpact:
      return "medium impact";
    case HapticPreset::HeavyImpact:
      return "heavy impact";
    case HapticPreset::RigidImpact:
      return "rigid impact";
    case HapticPreset::SoftImpact:
      return "soft impact";
  }
  return "unknown";
}

std::optional<HapticPreset> HapticPresetFromNumber(int number) {
  // The bounds match the first and last enumerators, so the cast below can only give a named
  // preset. Adding a preset means raising the 8 here and in the warning text of Play.
  if (number < 0 || number > 8) return std::nullopt;
  return static_cast<HapticPreset>(number);
}

void LoggedHaptics::Play(HapticPreset preset) {
  Debug::Log(std::string("Haptics: ") + HapticPresetName(preset) + " (" +
             std::to_string(static_cast<int>(preset)) + ")");
}

HapticsProvider& HapticsService::Provider() {
  if (!provider_) provider_ = std::make_unique<LoggedHaptics>();
  return *provider_;
}

void HapticsService::SetProvider(std::unique_ptr<HapticsProvider> provider) {
  // Null is accepted: the next Provider call then builds the logging default again.
  provider_ = std::move(provider);
}

void HapticsService::Play(int number) {
  const std::optional<HapticPreset> preset = HapticPresetFromNumber(number);
  if (!preset) {
    Debug::LogWarning("Haptics: no preset " + std::to_string(number) + " (presets are 0 to 8)");
    return;
  }
  Provider().Play(*preset);
}

}  // namespace engine
