#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SynthWave { Sine, Square, Triangle, Sawtooth, Noise };
enum class SynthSweep { Linear, Exponential };

// Our own description of a synthesised sound, authored as JSON and rendered to PCM at load:
//   { "wave": "square", "length": 0.25, "volume": 0.6, "duty": 0.5, "seed": 1,
//     "frequency": { "start": 880, "end": 220, "sweep": "exponential" },   // or one number
//     "envelope": { "attack": 0.01, "decay": 0.05, "sustain": 0.7, "release": 0.1 } }
// Only "wave", "length" and "frequency" are required.
struct SynthDescription {
  SynthWave wave = SynthWave::Sine;
  float length = 0.0f;  // seconds
  float volume = 1.0f;  // 0..1
  float duty = 0.5f;    // square wave: the share of each period that is high
  float startFrequency = 440.0f;
  float endFrequency = 440.0f;
  SynthSweep sweep = SynthSweep::Linear;
  float attack = 0.0f;
  float decay = 0.0f;
  float sustain = 1.0f;  // level held after the decay, 0..1
  float release = 0.0f;  // fade at the end of the length
  uint32_t seed = 1;     // noise generator

  // The description in `json`, or nothing and a message naming `file` and the offending field.
  static std::optional<SynthDescription> Parse(std::string_view json, const std::string& file,
                                               std::string& error);

  // Interleaved stereo 16-bit PCM at the clip frequency.
  std::vector<int16_t> Render() const;
};

}  // namespace engine
