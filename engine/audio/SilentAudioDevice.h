#pragma once
#include <map>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing, but keeps the voices it was given so that their bookkeeping can be checked.
class SilentAudioDevice final : public AudioDevice {
 public:
  struct Voice {
    AudioClipPtr clip;
    float volume = 0.0f;
    bool loop = false;
  };

  std::string Name() const override { return "silent"; }
  VoiceId Start(AudioClipPtr clip, float volume, bool loop, float startSeconds) override;
  void Stop(VoiceId voice) override { voices_.erase(voice); }
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  int ActiveVoices() const override { return static_cast<int>(voices_.size()); }
  bool Reopen(int bufferFrames) override;

  bool paused() const { return paused_; }
  // The voice, or null when it is not playing.
  const Voice* Find(VoiceId voice) const;
  const std::map<VoiceId, Voice>& voices() const { return voices_; }

 private:
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  bool paused_ = false;
};

}  // namespace engine
