#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The output's configuration. Clips are always in the fixed format, so only the buffer size can be
// chosen; the other fields report it.
struct AudioConfiguration {
  int sampleRate = AudioClip::kFrequency;
  int speakerChannels = AudioClip::kChannels;
  int bufferFrames = 1024;

  friend bool operator==(const AudioConfiguration&, const AudioConfiguration&) = default;
};

using AudioConfigurationListenerId = uint64_t;

// The sound outputs SDL offers: its audio driver and the names of its output devices (both empty while
// SDL's audio is not started).
struct AudioOutputs {
  std::string driver;
  std::vector<std::string> devices;
};

// The audio output of the current engine: which device, its configuration, and the
// configuration-changed event.
class AudioSettings {
 public:
  // Which device engines created from now on use (process-wide; Silent unless the window build says
  // otherwise).
  static void SetDeviceKind(AudioDeviceKind kind);
  static AudioDeviceKind DeviceKind();

  static std::string DeviceName();
  static AudioConfiguration GetConfiguration();
  // Stops every source and opens the output again with `configuration`, then raises the
  // configuration-changed event with false. False (and nothing changes) for a configuration that
  // cannot be used: another sample rate or channel count, or a buffer outside 256..8192 frames.
  static bool Reset(const AudioConfiguration& configuration);

  // The event: true when the output device itself changed (a device was plugged in or out), false
  // after a Reset. Listeners are called on the main thread, in the order they were added.
  static AudioConfigurationListenerId AddConfigurationChangedListener(
      std::function<void(bool deviceWasChanged)> fn);
  static void RemoveConfigurationChangedListener(AudioConfigurationListenerId id);
  // The window backend calls this when the output devices really changed (not merely when SDL
  // reports them again after the audio was opened again).
  static void NotifyOutputDeviceChanged();
  static AudioOutputs Outputs();
};

}  // namespace engine
