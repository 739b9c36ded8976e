#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/SdlMixer.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Every call below runs while the device is open, and opening it loaded the mixer library.
const sdlmixer::MixerApi& Mix() {
  return *sdlmixer::Mixer();
}
}  // namespace

struct MixerAudioDevice::Impl {
  struct Voice {
    AudioClipPtr clip;  // keeps the samples alive: the chunk points into them
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
  };

  bool open = false;
  std::string driver;
  bool paused = false;
  std::map<VoiceId, Voice> voices;
  VoiceId next = 1;

  void Open(int bufferFrames) {
    const sdlmixer::OpenResult result = sdlmixer::OpenForPlayback(bufferFrames);
    open = result.ok;
    driver = result.driver;
    if (!result.ok) {
      Debug::LogError("Audio: no sound output at all (" + result.error + "); sounds are silent");
      return;
    }
    if (result.fellBack) {
      Debug::LogWarning("Audio: no sound device (" + result.error + "); playing on SDL's dummy driver");
    }
    Mix().AllocateChannels(32);
  }

  // Frees the chunk, which also halts its channel if it is still playing it.
  static void Release(Voice& voice) {
    if (voice.chunk) Mix().FreeChunk(voice.chunk);
    voice.chunk = nullptr;
  }

  void ReleaseAll() {
    for (auto& [id, voice] : voices) Release(voice);
    voices.clear();
  }

  bool Owns(const Voice& voice) const {
    // A finished channel may have been reused by a newer voice; only touch it while it is ours.
    return voice.chunk && voice.channel >= 0 && Mix().GetChunk(voice.channel) == voice.chunk;
  }
};

MixerAudioDevice::MixerAudioDevice(int bufferFrames) : impl_(std::make_unique<Impl>()) {
  impl_->Open(bufferFrames);
}

MixerAudioDevice::~MixerAudioDevice() {
  impl_->ReleaseAll();
  if (impl_->open) sdlmixer::ClosePlayback();
}

bool MixerAudioDevice::IsOpen() const {
  return impl_->open;
}

const std::string& MixerAudioDevice::Driver() const {
  return impl_->driver;
}

std::string MixerAudioDevice::Name() const {
  return "mixer (" + impl_->driver + ")";
}

VoiceId MixerAudioDevice::Start(AudioClipPtr clip, float volume, bool loop, float startSeconds) {
  const VoiceId id = impl_->next++;
  Impl::Voice voice;
  voice.clip = std::move(clip);
  if (impl_->open && voice.clip) {
    const int64_t frames = voice.clip->samples();
    const auto first = std::clamp<int64_t>(
        static_cast<int64_t>(std::floor(startSeconds * AudioClip::kFrequency)), 0, frames);
    const auto bytes = static_cast<Uint32>((frames - first) * AudioClip::kChannels * sizeof(int16_t));
    if (bytes > 0) {
      // The mixer only reads the samples; the clip outlives the chunk (both live in this voice).
      auto* data = reinterpret_cast<Uint8*>(const_cast<int16_t*>(voice.clip->pcm().data())) +
                   first * AudioClip::kChannels * sizeof(int16_t);
      voice.chunk = Mix().QuickLoad_RAW(data, bytes);
    }
    if (voice.chunk) {
      voice.channel = Mix().PlayChannel(-1, voice.chunk, loop ? -1 : 0);
      if (voice.channel < 0) {
        // Every channel is busy: make room for more voices and try once more.
        Mix().AllocateChannels(Mix().AllocateChannels(-1) * 2);
        voice.channel = Mix().PlayChannel(-1, voice.chunk, loop ? -1 : 0);
      }
      if (voice.channel >= 0) {
        Mix().Volume(voice.channel,
                     static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        if (impl_->paused) Mix().Pause(voice.channel);
      }
    }
  }
  impl_->voices.emplace(id, std::move(voice));
  return id;
}

void MixerAudioDevice::Stop(VoiceId voice) {
  const auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  Impl::Release(it->second);
  impl_->voices.erase(it);
}

void MixerAudioDevice::SetVolume(VoiceId voice, float volume) {
  const auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end() || !impl_->Owns(it->second)) return;
  Mix().Volume(it->second.channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::SetPaused(bool paused) {
  impl_->paused = paused;
  if (!impl_->open) return;
  if (paused) {
    Mix().Pause(-1);
  } else {
    Mix().Resume(-1);
  }
}

int MixerAudioDevice::ActiveVoices() const {
  return static_cast<int>(impl_->voices.size());
}

bool MixerAudioDevice::Reopen(int bufferFrames) {
  impl_->ReleaseAll();
  if (impl_->open) sdlmixer::ClosePlayback();
  impl_->Open(bufferFrames);
  if (impl_->open && impl_->paused) Mix().Pause(-1);
  return impl_->open;
}

std::unique_ptr<AudioDevice> CreateAudioDevice(AudioDeviceKind kind, int bufferFrames) {
  if (kind == AudioDeviceKind::Mixer) return std::make_unique<MixerAudioDevice>(bufferFrames);
  return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
