/*
 * Keeps the play state of one source and mirrors it to the audio device. Play and PlayOneShot
 * create voices and start them on the device; AudioSystem then calls Advance to move their
 * positions, and a voice ends when its position reaches the clip's length, not when the device
 * falls silent. The constructor registers the source with the current AudioSystem, so an engine
 * must be current by then.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::AudioSource() {
  AudioSystem::Current().Register(*this);
}

// The engine or its audio system may be gone before the source is; then there is no device to stop
// voices on and no list to leave.
AudioSource::~AudioSource() {
  if (!Engine::HasCurrent()) return;
  if (AudioSystem* system = Engine::Current().FindService<AudioSystem>()) {
    Stop();
    system->Unregister(*this);
  }
}

// Setting the clip it already has leaves the main voice playing. One-shots hold their own clips
// and play on in either case.
void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  if (main_) {
    StopOnDevice(*main_);
    main_.reset();
  }
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  // A playing voice picks the change up when it reaches the end of the clip.
  loop_ = loop;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

// The device is not told; the new pitch counts from the next Advance. At 0 the positions stand
// still, so no voice reaches its end.
void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::SetReverbZoneMix(float mix) {
  reverbZoneMix_ = std::isnan(mix) ? 1.0f : std::clamp(mix, 0.0f, 1.1f);
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("AudioSource on '") + gameObject().name() + "' is disabled: " + what +
                    " ignored");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (main_) {
    StopOnDevice(*main_);
    main_.reset();
  }
  if (!clip_) return;
  Voice voice;
  // The voice shares ownership of the clip, so Advance can read its length whatever happens to
  // clip_.
  voice.clip = clip_;
  StartOnDevice(voice, loop_);
  main_ = std::move(voice);
}

void AudioSource::Stop() {
  if (main_) StopOnDevice(*main_);
  main_.reset();
  for (Voice& voice : oneShots_) StopOnDevice(voice);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("AudioSource::PlayOneShot was given no clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  Voice voice;
  voice.clip = std::move(clip);
  voice.scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
  StartOnDevice(voice, false);
  oneShots_.push_back(std::move(voice));
}

float AudioSource::time() const {
  return main_ ? static_cast<float>(main_->position) : 0.0f;
}

void AudioSource::OnDisable() {
  Stop();
}

// Clamps the product, not each factor, so a scale above 1 can make up for a low volume: 0.5 * 3 *
// 0.5 gives 0.75, while 1 * 3 * 0.5 is cut to 1.
float AudioSource::EffectiveVolume(float scale) const {
  if (mute_) return 0.0f;
  return std::clamp(volume_ * scale * AudioSystem::Current().ListenerVolume(), 0.0f, 1.0f);
}

void AudioSource::StartOnDevice(Voice& voice, bool loop) {
  voice.deviceLoops = loop;
  voice.device = AudioSystem::Current().Device().Start(voice.clip, EffectiveVolume(voice.scale), loop,
                                                       static_cast<float>(voice.position));
}

// Zeroing the id makes a second call harmless, as 0 stands for no device voice.
void AudioSource::StopOnDevice(Voice& voice) {
  if (voice.device != 0) AudioSystem::Current().Device().Stop(voice.device);
  voice.device = 0;
}

void AudioSource::ApplyVolume() {
  AudioDevice& device = AudioSystem::Current().Device();
  if (main_) device.SetVolume(main_->device, EffectiveVolume(main_->scale));
  for (const Voice& voice : oneShots_) device.SetVolume(voice.device, EffectiveVolume(voice.scale));
}

void AudioSource::Advance(double seconds) {
  const double step = seconds * pitch_;
  if (main_) {
    Voice& voice = *main_;
    const double length = voice.clip->length();
    voice.position += step;
    // An empty clip ends here even when looping, which also keeps a zero length out of the fmod
    // below.
    if (length <= 0.0 || (voice.position >= length && !loop_)) {
      StopOnDevice(voice);
      main_.reset();
    } else if (voice.position >= length) {
      // Keeps the overshoot so the loop does not drift: in a 2 s clip, 1.9 plus a step of 0.3 is
      // 2.2 and wraps to 0.2.
      voice.position = std::fmod(voice.position, length);
      if (!voice.deviceLoops) {
        // Looping was switched on while it played: the device's voice has run out, start a looping one.
        StopOnDevice(voice);
        StartOnDevice(voice, true);
      }
    }
  }
  for (size_t i = 0; i < oneShots_.size();) {
    Voice& voice = oneShots_[i];
    voice.position += step;
    if (voice.position >= voice.clip->length()) {
      StopOnDevice(voice);
      // The next one-shot moves into slot i, so i only grows when nothing was erased.
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

}  // namespace engine
