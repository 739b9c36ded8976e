/*
 * Records each started voice in a map under a fresh id, and Stop or Reopen removes it; no voice
 * ends by itself. The start position and the buffer size are ignored.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <utility>

namespace engine {

VoiceId SilentAudioDevice::Start(AudioClipPtr clip, float volume, bool loop, float startSeconds) {
  const VoiceId id = next_++;
  voices_[id] = Voice{std::move(clip), volume, loop};
  return id;
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (const auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

// next_ is kept, so ids from before do not match voices started afterwards.
bool SilentAudioDevice::Reopen(int bufferFrames) {
  voices_.clear();
  return true;
}

// The pointer stays valid while other voices come and go, until this one is stopped or the device
// is reopened.
const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
