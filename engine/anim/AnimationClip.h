#pragma once
#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A keyframed animation for interface objects, read from a JSON file (format: docs/engine/anim.md).
class AnimationClip {
 public:
  enum class Interpolation { Linear, Constant, Curve };
  struct Key {
    float time = 0.0f;
    float value[4] = {0, 0, 0, 0};
    float inTangent[4] = {0, 0, 0, 0};  // slopes, value units per second (Curve only)
    float outTangent[4] = {0, 0, 0, 0};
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
      SampleFrom(time, out, segment);
    }
    // The same values; `segment` (a key index, 0 at first) remembers where the last sample fell, so that
    // playing forward finds each segment without a search.
    void SampleFrom(float time, float* out, size_t& segment) const;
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
