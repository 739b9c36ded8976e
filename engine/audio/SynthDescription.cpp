/*
 * Turns a JSON sound description into checked parameters, then computes the samples from them.
 * Parse stops at the first bad field, and its range checks are what Render relies on: positive
 * frequencies, a duty strictly between 0 and 1, and envelope stages that fit the length. Render
 * reads the fields without checking them again, so a description filled in by hand must keep the
 * same rules. It uses no clock or shared random state, so equal fields give equal noise.
 */
#include "engine/audio/SynthDescription.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr float kMaxLength = 30.0f;  // longer sounds belong in a recorded file
// Above zero because an exponential sweep divides by the start frequency and raises the end/start
// ratio to a power.
constexpr float kMinFrequency = 1.0f;
constexpr float kMaxFrequency = 20000.0f;
constexpr double kTwoPi = 6.283185307179586;

// Reads an optional number field; false (with `error` set) when it is present but not a number in range.
bool ReadNumber(const Json& object, const char* key, float min, float max, float& out,
                const std::string& where, std::string& error) {
  const auto it = object.find(key);
  // A missing key is a success that leaves `out` alone, so whatever the caller put there stands as
  // the default.
  if (it == object.end()) return true;
  if (!it->is_number()) {
    error = where + ": \"" + key + "\" must be a number";
    return false;
  }
  const double value = it->get<double>();
  // Compared as double before narrowing, and written as a negated "inside" test so that NaN would
  // be refused too.
  if (!(value >= min && value <= max)) {
    error =
        where + ": \"" + key + "\" must be between " + std::to_string(min) + " and " + std::to_string(max);
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

// Names match exactly, including case; "saw" is a second spelling of "sawtooth".
std::optional<SynthWave> WaveNamed(const std::string& name) {
  if (name == "sine") return SynthWave::Sine;
  if (name == "square") return SynthWave::Square;
  if (name == "triangle") return SynthWave::Triangle;
  if (name == "sawtooth" || name == "saw") return SynthWave::Sawtooth;
  if (name == "noise") return SynthWave::Noise;
  return std::nullopt;
}

}  // namespace

// On failure `error` holds one message, for the first problem met. On success `error` is not
// touched, so callers test the returned optional. Keys not looked up here are ignored.
std::optional<SynthDescription> SynthDescription::Parse(std::string_view json, const std::string& file,
                                                        std::string& error) {
  // With exceptions off, malformed text comes back as a discarded value instead of a throw.
  const Json doc = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = file + ": not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = file + ": a synth description must be a JSON object";
    return std::nullopt;
  }
  SynthDescription d;
  const auto wave = doc.find("wave");
  if (wave == doc.end() || !wave->is_string()) {
    error = file + ": \"wave\" (sine, square, triangle, sawtooth or noise) is required";
    return std::nullopt;
  }
  const std::optional<SynthWave> kind = WaveNamed(wave->get<std::string>());
  if (!kind) {
    error = file + ": unknown wave \"" + wave->get<std::string>() + "\"";
    return std::nullopt;
  }
  d.wave = *kind;
  // Presence is tested separately because ReadNumber accepts a missing key.
  if (!doc.contains("length")) {
    error = file + ": \"length\" (seconds) is required";
    return std::nullopt;
  }
  if (!ReadNumber(doc, "length", 0.001f, kMaxLength, d.length, file, error)) return std::nullopt;
  if (!ReadNumber(doc, "volume", 0.0f, 1.0f, d.volume, file, error)) return std::nullopt;
  if (!ReadNumber(doc, "duty", 0.01f, 0.99f, d.duty, file, error)) return std::nullopt;
  if (const auto seed = doc.find("seed"); seed != doc.end()) {
    // The parser stores integers without a minus sign as unsigned, so -1 and 1.5 are both refused
    // here.
    if (!seed->is_number_unsigned()) {
      error = file + ": \"seed\" must be a non-negative integer";
      return std::nullopt;
    }
    // Keeps the low 32 bits, so 4294967297 gives the same noise as 1.
    d.seed = static_cast<uint32_t>(seed->get<uint64_t>());
  }

  const auto frequency = doc.find("frequency");
  if (frequency == doc.end()) {
    error = file + ": \"frequency\" (a number, or start/end) is required";
    return std::nullopt;
  }
  if (frequency->is_number()) {
    if (!ReadNumber(doc, "frequency", kMinFrequency, kMaxFrequency, d.startFrequency, file, error)) {
      return std::nullopt;
    }
    // With equal ends both sweep formulas give a constant pitch.
    d.endFrequency = d.startFrequency;
  } else if (frequency->is_object()) {
    const std::string where = file + ": frequency";
    if (!frequency->contains("start")) {
      error = where + ": \"start\" is required";
      return std::nullopt;
    }
    if (!ReadNumber(*frequency, "start", kMinFrequency, kMaxFrequency, d.startFrequency, where, error)) {
      return std::nullopt;
    }
    // Set before "end" is read, so an object with just "start" holds a steady pitch instead of
    // gliding to the struct's default.
    d.endFrequency = d.startFrequency;
    if (!ReadNumber(*frequency, "end", kMinFrequency, kMaxFrequency, d.endFrequency, where, error)) {
      return std::nullopt;
    }
    if (const auto sweep = frequency->find("sweep"); sweep != frequency->end()) {
      const std::string name = sweep->is_string() ? sweep->get<std::string>() : std::string();
      if (name == "linear") {
        d.sweep = SynthSweep::Linear;
      } else if (name == "exponential") {
        d.sweep = SynthSweep::Exponential;
      } else {
        error = where + ": \"sweep\" must be \"linear\" or \"exponential\"";
        return std::nullopt;
      }
    }
  } else {
    error = file + ": \"frequency\" must be a number or an object with start/end";
    return std::nullopt;
  }

  if (const auto envelope = doc.find("envelope"); envelope != doc.end()) {
    const std::string where = file + ": envelope";
    if (!envelope->is_object()) {
      error = where + " must be an object";
      return std::nullopt;
    }
    if (!ReadNumber(*envelope, "attack", 0.0f, kMaxLength, d.attack, where, error) ||
        !ReadNumber(*envelope, "decay", 0.0f, kMaxLength, d.decay, where, error) ||
        !ReadNumber(*envelope, "sustain", 0.0f, 1.0f, d.sustain, where, error) ||
        !ReadNumber(*envelope, "release", 0.0f, kMaxLength, d.release, where, error)) {
      return std::nullopt;
    }
    // Keeps the release from starting before the decay is over. With length 0.25, attack 0.01,
    // decay 0.05 and release 0.1, the sustain level holds from 0.06 to 0.15 s. The small margin
    // absorbs float rounding when the stages fill the length exactly.
    if (d.attack + d.decay + d.release > d.length + 1e-6f) {
      error = where + ": attack + decay + release is longer than the sound's length";
      return std::nullopt;
    }
  }
  return d;
}

// Each frame takes the oscillator value at the current phase, scales it by envelope and volume,
// and writes it to every channel.
std::vector<int16_t> SynthDescription::Render() const {
  const auto frames = static_cast<int64_t>(std::llround(static_cast<double>(length) * AudioClip::kFrequency));
  std::vector<int16_t> pcm(static_cast<size_t>(frames) * AudioClip::kChannels);
  const double rate = AudioClip::kFrequency;
  const double releaseStart = static_cast<double>(length) - release;
  // xorshift maps zero to zero, so a zero seed would stay stuck there; it is replaced by 1.
  uint32_t noise = seed != 0 ? seed : 1;
  double phase = 0.0;  // in periods, so a sweep never jumps
  for (int64_t i = 0; i < frames; ++i) {
    // Derived from the frame index rather than summed, so rounding errors do not build up over a
    // long sound.
    const double t = static_cast<double>(i) / rate;
    const double progress = length > 0.0f ? t / length : 0.0;
    // The exponential sweep covers equal pitch ratios in equal times: from 880 to 220 it is at 440
    // halfway, where the linear one is at 550.
    const double f =
        sweep == SynthSweep::Exponential
            ? startFrequency * std::pow(static_cast<double>(endFrequency) / startFrequency, progress)
            : startFrequency + (static_cast<double>(endFrequency) - startFrequency) * progress;
    // The position within the current period, from 0 up to 1.
    const double p = phase - std::floor(phase);
    double value = 0.0;
    switch (wave) {
      case SynthWave::Sine:
        value = std::sin(kTwoPi * p);
        break;
      case SynthWave::Square:
        value = p < duty ? 1.0 : -1.0;
        break;
      case SynthWave::Triangle:
        // Goes from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then back down the same way.
        value = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        break;
      case SynthWave::Sawtooth:
        value = 2.0 * p - 1.0;
        break;
      case SynthWave::Noise:
        // xorshift32: the same seed gives the same sound on every machine.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // Maps the 32-bit state onto -1..1. Noise draws a new value each frame, so the frequency
        // has no effect on it.
        value = static_cast<double>(noise) / 2147483647.5 - 1.0;
        break;
    }
    // Advanced after the sample is taken, so the first frame is at phase 0.
    phase += f / rate;

    // Attack climbs from 0 to 1, decay falls from 1 to sustain. With sustain 0.7, halfway through
    // the decay gives 1 - 0.3 * 0.5 = 0.85. A stage of zero length fails its test, so neither
    // division sees a zero.
    double level = sustain;
    if (t < attack) {
      level = t / attack;
    } else if (t < static_cast<double>(attack) + decay) {
      level = 1.0 - (1.0 - sustain) * ((t - attack) / decay);
    }
    // Multiplies the level instead of replacing it, so the fade begins at the current level
    // without a jump.
    if (release > 0.0f && t >= releaseStart)
      level *= std::max(0.0, (static_cast<double>(length) - t) / release);

    // The clamp bounds the result to -32767..32767, which always fits the 16-bit cast.
    const double scaled = std::clamp(value * level * volume, -1.0, 1.0) * 32767.0;
    const auto sample = static_cast<int16_t>(std::lround(scaled));
    for (int c = 0; c < AudioClip::kChannels; ++c)
      pcm[static_cast<size_t>(i) * AudioClip::kChannels + c] = sample;
  }
  return pcm;
}

}  // namespace engine
