#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), pcm_(std::move(samples)) {
  // A trailing half frame cannot be played; drop it rather than read past the end later.
  if (pcm_.size() % kChannels != 0) pcm_.resize(pcm_.size() - pcm_.size() % kChannels);
}

}  // namespace engine
