/*
 * Builds tweens that animate a Transform's position, rotation or scale. Most shortcuts go through
 * Make, which joins a read function, a write function and a shape (start value and progress to new
 * value) in a TransformPlugin and hands it to Tweens::Custom. Start captures the start value and
 * has to run before Apply, which computes each step from that value and not from the transform's
 * current one. Rotation punches use a plugin of their own, and all punches take their swing from
 * PunchOffset.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A transform property from its start value (read when the tween starts) to an end value.
class TransformPlugin final : public TweenPlugin {
 public:
  using Read = Vector3 (*)(const Transform&);
  using Write = void (*)(Transform&, Vector3);
  using Shape = std::function<Vector3(Vector3 start, float t)>;

  // The shape is kept for the tween's whole life, so it must own what it uses; the shapes here
  // capture by value.
  TransformPlugin(Transform& transform, Read read, Write write, Shape shape)
      : transform_(&transform), read_(read), write_(write), shape_(std::move(shape)) {}

  void Start() override {
    // The reference may be null by the time the tween plays; Start and Apply then do nothing.
    if (Transform* t = transform_.get()) start_ = read_(*t);
  }
  void Apply(float t) override {
    if (Transform* tr = transform_.get()) write_(*tr, shape_(start_, t));
  }

 private:
  Ref<Transform> transform_;
  Read read_;
  Write write_;
  Shape shape_;
  Vector3 start_;
};

Tween Make(Transform& transform, TransformPlugin::Read read, TransformPlugin::Write write,
           TransformPlugin::Shape shape, float duration) {
  Tween tween =
      Tweens::Custom(std::make_unique<TransformPlugin>(transform, read, write, std::move(shape)), duration);
  // Setting the target is what lets Tweens::KillTarget, PauseTarget and PlayTarget find this tween
  // by its transform.
  tween.SetTarget(&transform);
  return tween;
}

TransformPlugin::Shape LerpTo(Vector3 end) {
  // Unclamped, so that elastic and back eases can carry the value past the end or before the
  // start.
  return [end](Vector3 start, float t) { return Vector3::LerpUnclamped(start, end, t); };
}

// Euler angles toward `end`, each axis by its shortest way.
TransformPlugin::Shape AnglesTo(Vector3 end) {
  return [end](Vector3 start, float t) {
    // From 350 to 10 degrees the difference is +20, so the angle runs from 350 up to 370, which is
    // the same direction as 10, instead of turning back by 340.
    return Vector3{start.x + Mathf::DeltaAngle(start.x, end.x) * t,
                   start.y + Mathf::DeltaAngle(start.y, end.y) * t,
                   start.z + Mathf::DeltaAngle(start.z, end.z) * t};
  };
}

Vector3 ReadPosition(const Transform& t) {
  return t.position();
}
void WritePosition(Transform& t, Vector3 v) {
  t.SetPosition(v);
}
Vector3 ReadLocalPosition(const Transform& t) {
  return t.localPosition();
}
void WriteLocalPosition(Transform& t, Vector3 v) {
  t.SetLocalPosition(v);
}
Vector3 ReadScale(const Transform& t) {
  return t.localScale();
}
void WriteScale(Transform& t, Vector3 v) {
  t.SetLocalScale(v);
}
Vector3 ReadLocalEuler(const Transform& t) {
  return t.localEulerAngles();
}
void WriteLocalEuler(Transform& t, Vector3 v) {
  t.SetLocalEulerAngles(v);
}
Vector3 ReadEuler(const Transform& t) {
  return t.eulerAngles();
}
void WriteEuler(Transform& t, Vector3 v) {
  t.SetEulerAngles(v);
}

// Punch rotation keeps the start as a quaternion: re-reading Euler angles each step could flip them.
class PunchRotationPlugin final : public TweenPlugin {
 public:
  PunchRotationPlugin(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
      : transform_(&transform),
        punch_(punch),
        duration_(duration),
        vibrato_(vibrato),
        elasticity_(elasticity) {}
  void Start() override {
    if (Transform* t = transform_.get()) start_ = t->localRotation();
  }
  void Apply(float t) override {
    if (Transform* tr = transform_.get()) {
      // Each step is the start rotation times a fresh offset, so rounding does not build up from
      // step to step, and the zero offset at the end gives back the start rotation.
      tr->SetLocalRotation(start_ *
                           Quaternion::Euler(PunchOffset(punch_, duration_, vibrato_, elasticity_, t)));
    }
  }

 private:
  Ref<Transform> transform_;
  Vector3 punch_;
  float duration_;
  int vibrato_;
  float elasticity_;
  Quaternion start_;
};

}  // namespace

Vector3 PunchOffset(Vector3 punch, float duration, int vibrato, float elasticity, float t) {
  // Vibrato is a rate per second: 10 over 0.5 s makes 5 swings. At least two are needed, one out
  // to the punch and one back; 10 over 0.1 s would give 1 and is raised to 2.
  const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  // Swing i ends at: the punch (i = 0), then alternately back past the start and forward with a
  // linearly shrinking reach, and finally the start itself.
  const auto peak = [&](int i) -> Vector3 {
    // Index -1 is the point before the first swing, so the motion begins at zero offset; the last
    // swing ends there too.
    if (i < 0 || i >= swings - 1) return Vector3::zero();
    // With 5 swings and elasticity 1 the peaks are 1, -0.8, 0.6, -0.4 and 0 times the punch.
    // Elasticity scales only the backward ones, so 0 never passes behind the start.
    const float reach = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
    if (i == 0) return punch;
    return (i % 2 != 0) ? punch * (-elasticity * reach) : punch * reach;
  };
  // Progress is clamped here, so an overshooting ease cannot push the offset beyond the last
  // swing.
  const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(swings);
  // At t = 1 scaled equals swings, one past the last index. The min keeps the last swing with a
  // fraction of 1, which lands on its zero peak.
  const int index = std::min(static_cast<int>(scaled), swings - 1);
  // The fraction within the swing blends between neighbouring peaks. With 5 swings, elasticity 1
  // and t = 0.5, scaled is 2.5, so the result lies halfway between -0.8 and 0.6: -0.1 times the
  // punch.
  return Vector3::LerpUnclamped(peak(index - 1), peak(index), scaled - static_cast<float>(index));
}

Tween TweenMove(Transform& transform, Vector3 end, float duration) {
  return Make(transform, ReadPosition, WritePosition, LerpTo(end), duration);
}

Tween TweenLocalMove(Transform& transform, Vector3 end, float duration) {
  return Make(transform, ReadLocalPosition, WriteLocalPosition, LerpTo(end), duration);
}

Tween TweenScale(Transform& transform, Vector3 end, float duration) {
  return Make(transform, ReadScale, WriteScale, LerpTo(end), duration);
}

Tween TweenScale(Transform& transform, float end, float duration) {
  return TweenScale(transform, Vector3{end, end, end}, duration);
}

Tween TweenLocalRotate(Transform& transform, Vector3 endEuler, float duration) {
  return Make(transform, ReadLocalEuler, WriteLocalEuler, AnglesTo(endEuler), duration);
}

Tween TweenRotate(Transform& transform, Vector3 endEuler, float duration) {
  return Make(transform, ReadEuler, WriteEuler, AnglesTo(endEuler), duration);
}

Tween TweenPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Make(
      transform, ReadScale, WriteScale,
      [=](Vector3 start, float t) { return start + PunchOffset(punch, duration, vibrato, elasticity, t); },
      duration);
}

Tween TweenPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  // Works on the local position, unlike TweenMove and TweenJump, so the punch follows a moving
  // parent.
  return Make(
      transform, ReadLocalPosition, WriteLocalPosition,
      [=](Vector3 start, float t) { return start + PunchOffset(punch, duration, vibrato, elasticity, t); },
      duration);
}

Tween TweenPunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  // Bypasses Make because the start is a quaternion and not a Vector3, so the target has to be set
  // here as well.
  Tween tween = Tweens::Custom(
      std::make_unique<PunchRotationPlugin>(transform, punch, duration, vibrato, elasticity), duration);
  tween.SetTarget(&transform);
  return tween;
}

Tween TweenJump(Transform& transform, Vector3 end, float jumpPower, int numJumps, float duration) {
  // Zero or negative counts still make one hop; the hop is also divided out of the progress below,
  // so 0 would leave no arc at all.
  const int jumps = std::max(1, numJumps);
  return Make(
      transform, ReadPosition, WritePosition,
      [=](Vector3 start, float t) {
        // The travel may overshoot with the ease, while the hops below use clamped progress.
        Vector3 p = Vector3::LerpUnclamped(start, end, t);
        // Each hop is a parabola over its share of the progress, peaking at jumpPower.
        const float hop = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(jumps);
        // The fraction within the current hop: with 2 jumps, t = 0.25 gives hop 0.5 and f = 0.5,
        // where 4 * f * (1 - f) is 1 and the lift is the full jumpPower. At f = 0 the lift is 0,
        // so hops join on the straight line.
        const float f = hop - std::floor(hop);
        const bool landed = hop >= static_cast<float>(jumps);
        p.y += landed ? 0.0f : jumpPower * 4.0f * f * (1.0f - f);
        return p;
      },
      duration);
}

}  // namespace engine
