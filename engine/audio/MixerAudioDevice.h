#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays voices through SDL2_mixer, one mixer channel per voice. When the machine has no usable sound
// device it runs on SDL's dummy driver (with a warning), so the game runs the same either way.
//
// Pitch is not applied to what is heard (the mixer plays chunks at their own rate); the engine's
// bookkeeping of positions does follow it.
class MixerAudioDevice final : public AudioDevice {
 public:
  explicit MixerAudioDevice(int bufferFrames);
  ~MixerAudioDevice() override;

  // False when not even the dummy driver could be opened; every call is then a no-op.
  bool IsOpen() const;
  // SDL's driver ("pulseaudio", "alsa", "dummy", ...).
  const std::string& Driver() const;

  std::string Name() const override;
  VoiceId Start(AudioClipPtr clip, float volume, bool loop, float startSeconds) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(bool paused) override;
  int ActiveVoices() const override;
  bool Reopen(int bufferFrames) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
