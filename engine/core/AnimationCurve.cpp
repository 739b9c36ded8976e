/*
 * Evaluates a keyframed curve by finding the two keys around a time and blending their values and
 * slopes. The search is binary, so the constructor and AddKey both keep the keys in time order.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace engine {

// A stable sort leaves keys with equal times in the order given, which matters where two keys form
// a step.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero in the slope, so the curve becomes a single key holding
  // valueStart.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0, 0}});
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe{timeStart, valueStart, 0, slope}, Keyframe{timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({Keyframe{timeStart, value, 0, 0}, Keyframe{timeEnd, value, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
  // Inserts after existing keys of the same time, matching the constructor's order.
  const auto pos = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                    [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(pos, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key later than `time`; the end checks above guarantee it has a predecessor.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  const float t = (time - a.time) / dt;
  const float t2 = t * t, t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  // Tangents are slopes per unit of time while t runs 0..1, hence the factor dt.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
