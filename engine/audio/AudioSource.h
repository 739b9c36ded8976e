#pragma once
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

// A player of clips on a game object: one main clip (Play, Stop, loop) and any number of overlapping
// one-shots. The source keeps its own state whatever the device: isPlaying and the play position follow
// the frame clock (see AudioSystem), so headless runs see the same as the window build.
//
// Disabling the source stops it; Play and PlayOneShot on a disabled source do nothing (with a warning).
class AudioSource final : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the main clip.
  void SetClip(AudioClipPtr clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float pitch() const { return pitch_; }
  // Clamped to 0..3: the rate at which the position advances (0 holds it). Backward play is not offered.
  void SetPitch(float pitch);
  float reverbZoneMix() const { return reverbZoneMix_; }
  void SetReverbZoneMix(float mix);  // clamped to 0..1.1

  // Starts the clip from its beginning (restarting it when it plays); without a clip nothing plays.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `clip` once over whatever else plays, at volume() * volumeScale (scale clamped to >= 0).
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  // True while the main clip or a one-shot plays.
  bool isPlaying() const { return main_.has_value() || !oneShots_.empty(); }
  // Seconds into the main clip (0 when it does not play).
  float time() const;
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
  // The volume scale one-shot `index` was started with (0 for a bad index).
  float oneShotScale(int index) const {
    return index >= 0 && index < oneShotCount() ? oneShots_[static_cast<size_t>(index)].scale : 0.0f;
  }

 protected:
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct Voice {
    AudioClipPtr clip;
    double position = 0.0;  // seconds
    float scale = 1.0f;
    bool deviceLoops = false;  // as the device was told when the voice started
    VoiceId device = 0;
  };

  float EffectiveVolume(float scale) const;
  void StartOnDevice(Voice& voice, bool loop);
  void StopOnDevice(Voice& voice);
  void Advance(double seconds);
  void ApplyVolume();
  bool CanPlay(const char* what) const;

  AudioClipPtr clip_;
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float reverbZoneMix_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
};

}  // namespace engine
