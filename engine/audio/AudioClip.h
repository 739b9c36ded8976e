#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved signed 16-bit PCM in the one format every device plays (44100 Hz, stereo),
// so a clip is decoded or synthesised once, at load, and never converted while it plays.
class AudioClip {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;

  AudioClip(std::string name, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  // Sample frames (one sample per channel each).
  int64_t samples() const { return static_cast<int64_t>(pcm_.size()) / kChannels; }
  int frequency() const { return kFrequency; }
  int channels() const { return kChannels; }
  // Seconds.
  float length() const { return static_cast<float>(samples()) / kFrequency; }
  const std::vector<int16_t>& pcm() const { return pcm_; }

 private:
  std::string name_;
  std::vector<int16_t> pcm_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
