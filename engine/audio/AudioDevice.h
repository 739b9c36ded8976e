#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;

// What the engine asks of a sound output. The engine itself keeps every source's state (playing,
// position, looping); a device only makes the voices it is given audible, or not at all.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // "silent", or "mixer (<SDL driver>)".
  virtual std::string Name() const = 0;
  // Starts `clip` at `volume` (0..1, mute and listener already applied), from `startSeconds`.
  virtual VoiceId Start(AudioClipPtr clip, float volume, bool loop, float startSeconds) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // The listener's pause: every voice, including ones started while paused.
  virtual void SetPaused(bool paused) = 0;
  virtual int ActiveVoices() const = 0;
  // Stops every voice and opens the output again with `bufferFrames`; false when it cannot.
  virtual bool Reopen(int bufferFrames) = 0;
};

// Which device new engines use: the silent one (the default: tests, headless runs) or SDL2_mixer
// (the window build). Process-wide, read when an engine's audio system starts.
enum class AudioDeviceKind { Silent, Mixer };

std::unique_ptr<AudioDevice> CreateAudioDevice(AudioDeviceKind kind, int bufferFrames);

}  // namespace engine
