#pragma once
#include <algorithm>
#include <any>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A keyframed animation for interface objects, read from a JSON file (format: docs/engine/anim.md).
class AnimationClip {
 public:
  enum class Interpolation { Linear, Constant, Curve };
  static constexpr int kLanes = 4;  // values per key at most
  struct Key {
    float time = 0.0f;
    float value[kLanes] = {0, 0, 0, 0};
    float inTangent[kLanes] = {0, 0, 0, 0};  // slopes, value units per second (Curve only)
    float outTangent[kLanes] = {0, 0, 0, 0};
  };
  struct CurveData {
    std::string path;      // child of the animated object ('/'-separated names); empty: the object
    std::string property;  // a property name known to AnimatorBindings
    int components = 1;    // 1 to 4 values per key
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Key> keys;  // ascending times
    // The values at `time` (held before the first and after the last key) into `out[components]`.
    void Sample(float time, float* out) const {
      size_t segment = 0;
      float lanes[kLanes];
      SampleFrom(time, lanes, segment);
      std::copy_n(lanes, components, out);
    }
    // The same values into the first `components` of `out[kLanes]` (the rest get what the keys' unused
    // lanes give: a fixed width lets the interpolation run as one straight vector step rather than a
    // loop that must first test its count and its overlaps). `segment` (a key index, 0 at first)
    // remembers where the last sample fell, so that playing forward finds each segment without a search.
    [[gnu::always_inline]] void SampleFrom(float time, float* out, size_t& segment) const {
      // Most samples fall in the remembered segment again: that case is told here, inside the
      // animator's loop (forced inline: left to itself the compiler keeps the call), and only the
      // others pay a call. Strictly after the first key, since a time on
      // it holds that key's value as the general case does. Tested on pointers, which spares the
      // division that a count of keys would take.
      const Key* const first = keys.data();
      const Key* const next = first + segment;
      if (segment > 0 && next < first + keys.size() && next[-1].time <= time && time < next->time &&
          first->time < time) {
        Interpolate(next[-1], *next, time, out);
        return;
      }
      SampleSearching(time, out, segment);
    }

   private:
    void SampleSearching(float time, float* out, size_t& segment) const;
    // The values between keys `a` and `b` (a.time <= time < b.time), every lane: each lane rounds as
    // it would alone. The lanes are one vector so that a sample is a few vector steps: left as four
    // scalar loops the compiler does not combine them, and a damage number's pop pays that per frame.
    // Vector operations round each lane exactly as the scalar ones would.
    [[gnu::always_inline]] void Interpolate(const Key& a, const Key& b, float time, float* out) const {
      const float span = b.time - a.time;
      const float s = span > 0.0f ? (time - a.time) / span : 1.0f;
      Lanes result;
      switch (interpolation) {
        case Interpolation::Constant:
          result = LoadLanes(a.value);
          break;
        case Interpolation::Linear: {
          const Lanes from = LoadLanes(a.value);
          result = from + (LoadLanes(b.value) - from) * Splat(s);
          break;
        }
        case Interpolation::Curve: {
          // Cubic Hermite segment with the keys' slopes; the basis is shared by the components.
          const float s2 = s * s, s3 = s2 * s;
          const float h00 = 2 * s3 - 3 * s2 + 1;
          const float h10 = (s3 - 2 * s2 + s) * span;
          const float h01 = -2 * s3 + 3 * s2;
          const float h11 = (s3 - s2) * span;
          result = Splat(h00) * LoadLanes(a.value) + Splat(h10) * LoadLanes(a.outTangent) +
                   Splat(h01) * LoadLanes(b.value) + Splat(h11) * LoadLanes(b.inTangent);
          break;
        }
      }
      std::memcpy(out, &result, sizeof result);
    }

    using Lanes = float __attribute__((vector_size(sizeof(float) * kLanes)));
    static_assert(kLanes == 4, "Splat spells out four lanes");
    static Lanes Splat(float v) { return Lanes{v, v, v, v}; }
    static Lanes LoadLanes(const float (&v)[kLanes]) {
      Lanes lanes;
      std::memcpy(&lanes, v, sizeof lanes);
      return lanes;
    }
  };
  struct Event {
    float time = 0.0f;
    std::string function;  // the message sent to the object's components
    std::any argument;     // empty, int, float or std::string
  };

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<CurveData>& curves() const { return curves_; }
  const std::vector<Event>& events() const { return events_; }  // ascending times

  // Reads a clip from JSON text; `source` names the file in messages. Null and `error` on bad data.
  static std::shared_ptr<AnimationClip> Parse(std::string_view text, const std::string& source,
                                              std::string& error);

 private:
  std::string name_;
  float length_ = 0.0f;
  bool loop_ = false;
  std::vector<CurveData> curves_;
  std::vector<Event> events_;
};

}  // namespace engine
