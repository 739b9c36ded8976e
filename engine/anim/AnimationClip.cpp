/*
 * Builds an AnimationClip from JSON text and finds which two keys surround a sampled time. Parse
 * checks each field as it copies it and gives up at the first bad one, so a caller gets a whole
 * clip or null with a message. It leaves keys and events in ascending time order, which
 * SampleSearching's binary search and the animator's event scan both depend on. Playback reaches
 * SampleSearching through SampleFrom, when the remembered segment does not cover the time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/res/JsonAsset.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Fills `out[0..count)` from a number or an array of 1-4 numbers; gives the count (0 on bad data).
int ReadValues(const Json& j, float* out) {
  if (j.is_number()) {
    out[0] = j.get<float>();
    // Tested after narrowing to float: a JSON number such as 1e39 is finite as a double but not as
    // a float.
    return std::isfinite(out[0]) ? 1 : 0;
  }
  // Both callers pass arrays of kLanes (4) floats, so a longer list would write past their end.
  if (!j.is_array() || j.empty() || j.size() > 4) return 0;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return 0;
    out[i] = j[i].get<float>();
    if (!std::isfinite(out[i])) return 0;
  }
  return static_cast<int>(j.size());
}

// False when the time is missing, not a number, negative or not finite in float. `out` may already
// be overwritten then.
bool ReadTime(const Json& owner, float& out) {
  const auto it = owner.find("time");
  if (it == owner.end() || !it->is_number()) return false;
  out = it->get<float>();
  return std::isfinite(out) && out >= 0.0f;
}

}  // namespace

void AnimationClip::CurveData::SampleSearching(float time, float* out, size_t& segment) const {
  if (keys.empty()) return;
  // The held ends copy only `components` values and leave `segment` as it was, while Interpolate
  // writes all four lanes.
  if (time <= keys.front().time || keys.size() == 1) {
    std::copy_n(keys.front().value, components, out);
    return;
  }
  // Past this test the time lies strictly between the first and last key, so the search below can
  // return neither the first index nor the end.
  if (time >= keys.back().time) {
    std::copy_n(keys.back().value, components, out);
    return;
  }
  // The segment is the first key later than `time` and the one before it: the remembered one when it
  // still holds, else its successor (the next frame of a forward play), else a search.
  size_t next = segment;
  // `n` is the index of the segment's later key. The range is half-open, so two keys sharing a
  // time form a segment that never holds: with keys at 0, 1, 1 and 2, time 1 gives n = 3 and the
  // value jumps to the second key at 1.
  const auto holds = [&](size_t n) {
    return n > 0 && n < keys.size() && keys[n - 1].time <= time && time < keys[n].time;
  };
  if (!holds(next)) {
    // Also serves the first sample: `segment` starts at 0, which never holds, and 1 is the curve's
    // opening segment.
    if (holds(next + 1)) {
      ++next;
    } else {
      next = static_cast<size_t>(
          std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; }) -
          keys.begin());
    }
    segment = next;
  }
  Interpolate(keys[next - 1], keys[next], time, out);
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& source,
                                                    std::string& error) {
  const std::optional<Json> parsed = ParseJsonText(text, source, error);
  if (!parsed) return nullptr;
  const Json& doc = *parsed;
  // Messages read like "pop.json: curves[0].keys[2].time: ...". The null it returns becomes
  // Parse's result, and the half-built clip is freed.
  const auto fail = [&](const std::string& where, const std::string& what) {
    error = source + ": " + where + ": " + what;
    return nullptr;
  };
  if (!doc.is_object()) return fail("document", "expected an object");

  auto clip = std::make_shared<AnimationClip>();
  clip->name_ = std::filesystem::path(source).stem().string();
  if (const auto it = doc.find("name"); it != doc.end()) {
    if (!it->is_string()) return fail("name", "expected a string");
    clip->name_ = it->get<std::string>();
  }
  if (const auto it = doc.find("loop"); it != doc.end()) {
    if (!it->is_boolean()) return fail("loop", "expected true or false");
    clip->loop_ = it->get<bool>();
  }
  // Latest key or event time seen so far; it becomes the default length and the lower limit for a
  // given one.
  float lastTime = 0.0f;

  if (const auto curves = doc.find("curves"); curves != doc.end()) {
    if (!curves->is_array()) return fail("curves", "expected an array");
    for (size_t c = 0; c < curves->size(); ++c) {
      const Json& cj = (*curves)[c];
      const std::string where = "curves[" + std::to_string(c) + "]";
      if (!cj.is_object()) return fail(where, "expected an object");
      CurveData curve;
      const auto property = cj.find("property");
      if (property == cj.end() || !property->is_string() || property->get<std::string>().empty()) {
        return fail(where + ".property", "expected a property name");
      }
      curve.property = property->get<std::string>();
      if (const auto path = cj.find("path"); path != cj.end()) {
        if (!path->is_string()) return fail(where + ".path", "expected a string");
        curve.path = path->get<std::string>();
      }
      if (const auto interp = cj.find("interpolation"); interp != cj.end()) {
        const std::string mode = interp->is_string() ? interp->get<std::string>() : "";
        if (mode == "linear")
          curve.interpolation = Interpolation::Linear;
        else if (mode == "constant")
          curve.interpolation = Interpolation::Constant;
        else if (mode == "curve")
          curve.interpolation = Interpolation::Curve;
        else
          return fail(where + ".interpolation", "expected \"linear\", \"constant\" or \"curve\"");
      }
      const auto keys = cj.find("keys");
      if (keys == cj.end() || !keys->is_array() || keys->empty()) {
        return fail(where + ".keys", "expected a non-empty array");
      }
      for (size_t k = 0; k < keys->size(); ++k) {
        const Json& kj = (*keys)[k];
        const std::string kwhere = where + ".keys[" + std::to_string(k) + "]";
        Key key;
        if (!kj.is_object() || !ReadTime(kj, key.time)) return fail(kwhere + ".time", "expected a time >= 0");
        // Equal times pass, which lets a curve jump at one instant.
        if (!curve.keys.empty() && key.time < curve.keys.back().time) {
          return fail(kwhere + ".time", "keys must be in ascending time order");
        }
        const auto value = kj.find("value");
        const int count = value == kj.end() ? 0 : ReadValues(*value, key.value);
        if (count == 0) return fail(kwhere + ".value", "expected a number or an array of 1 to 4 numbers");
        // The first key fixes the count for the whole curve, since sampling blends the same lanes
        // of both neighbouring keys.
        if (k == 0) curve.components = count;
        if (count != curve.components) {
          return fail(kwhere + ".value",
                      "expected " + std::to_string(curve.components) + " values like the first key");
        }
        // Tangents are optional and stay 0 (a flat slope) when absent. They are checked in every
        // interpolation mode, though only Curve uses them.
        for (const char* tangent : {"in", "out"}) {
          if (const auto t = kj.find(tangent); t != kj.end()) {
            float* dest = tangent[0] == 'i' ? key.inTangent : key.outTangent;
            const int n = ReadValues(*t, dest);
            // One number serves every component: "in": 2 on a three-value curve gives each a slope
            // of 2. Bad data gives n = 0, which never equals `components` and so ends in the
            // error.
            if (n == 1)
              std::fill_n(dest + 1, 3, dest[0]);
            else if (n != curve.components)
              return fail(kwhere + "." + tangent, "expected 1 or as many numbers as the value");
          }
        }
        lastTime = std::max(lastTime, key.time);
        curve.keys.push_back(key);
      }
      clip->curves_.push_back(std::move(curve));
    }
  }

  if (const auto events = doc.find("events"); events != doc.end()) {
    if (!events->is_array()) return fail("events", "expected an array");
    for (size_t e = 0; e < events->size(); ++e) {
      const Json& ej = (*events)[e];
      const std::string where = "events[" + std::to_string(e) + "]";
      Event event;
      if (!ej.is_object() || !ReadTime(ej, event.time)) return fail(where + ".time", "expected a time >= 0");
      const auto fn = ej.find("function");
      if (fn == ej.end() || !fn->is_string() || fn->get<std::string>().empty()) {
        return fail(where + ".function", "expected a function name");
      }
      event.function = fn->get<std::string>();
      int arguments = 0;
      if (const auto a = ej.find("int"); a != ej.end()) {
        // Range-checked as int64 so that a larger number is refused rather than wrapped.
        if (!a->is_number_integer() || (a->is_number_unsigned() && a->get<uint64_t>() > INT32_MAX) ||
            a->get<int64_t>() < INT32_MIN || a->get<int64_t>() > INT32_MAX) {
          return fail(where + ".int", "expected an integer of the int range");
        }
        event.argument = static_cast<int>(a->get<int64_t>());
        ++arguments;
      }
      if (const auto a = ej.find("float"); a != ej.end()) {
        if (!a->is_number()) return fail(where + ".float", "expected a number");
        // Stored as a float even when written as 3, because std::any gives a value back only under
        // its exact type.
        event.argument = a->get<float>();
        ++arguments;
      }
      if (const auto a = ej.find("string"); a != ej.end()) {
        if (!a->is_string()) return fail(where + ".string", "expected a string");
        event.argument = a->get<std::string>();
        ++arguments;
      }
      if (arguments > 1) return fail(where, "an event takes at most one of int, float and string");
      lastTime = std::max(lastTime, event.time);
      clip->events_.push_back(std::move(event));
    }
    // Stable, so events sharing a time fire in file order. FireEvents stops at the first event
    // later than its range and takes front and back as the earliest and latest.
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }

  clip->length_ = lastTime;
  if (const auto it = doc.find("length"); it != doc.end()) {
    // A shorter length would cut off keys and events, as playback never samples past it. A longer
    // one holds the last pose: with the last key at 0.5 and length 1, for half a second. Both
    // sides are floats, so a length written exactly like the last time compares equal.
    if (!it->is_number() || !std::isfinite(it->get<float>()) || it->get<float>() < lastTime) {
      return fail("length", "expected a number no smaller than the last key or event time");
    }
    clip->length_ = it->get<float>();
  }
  return clip;
}

}  // namespace engine
