/*
 * Both shortcuts build one plugin through Make: Start records the skeleton's current colour, and
 * each Apply blends from that record towards the end colour, writing back the whole colour or just
 * its alpha.
 */
#include "engine/skeleton/SkeletonTweens.h"

#include <memory>

#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// The skeleton colour, or only its alpha, from the value when the tween starts to an end value.
class SkeletonColorPlugin final : public TweenPlugin {
 public:
  SkeletonColorPlugin(SkeletonComponent& component, Color end, bool alphaOnly)
      : component_(&component), end_(end), alphaOnly_(alphaOnly) {}
  void Start() override {
    if (const Skeleton* s = CurrentSkeleton()) start_ = s->color;
  }
  void Apply(float t) override {
    Skeleton* s = CurrentSkeleton();
    if (s == nullptr) return;
    const Color value = TweenValue<Color>::Lerp(start_, end_, t);
    // The blend covers all four channels either way; a fade from alpha 1 to 0 at t = 0.25 takes
    // 0.75 from it and drops the blended red, green and blue.
    if (alphaOnly_) {
      s->color.a = value.a;
    } else {
      s->color = value;
    }
  }

 private:
  // Null when the component is gone or has no skeleton, so callers need one check.
  Skeleton* CurrentSkeleton() const {
    SkeletonComponent* c = component_.get();
    return c != nullptr ? c->skeleton() : nullptr;
  }

  Ref<SkeletonComponent> component_;
  Color start_;
  Color end_;
  bool alphaOnly_;
};

Tween Make(SkeletonComponent& skeleton, Color end, bool alphaOnly, float duration) {
  Tween tween = Tweens::Custom(std::make_unique<SkeletonColorPlugin>(skeleton, end, alphaOnly), duration);
  tween.SetTarget(&skeleton);
  return tween;
}

}  // namespace

Tween TweenColor(SkeletonComponent& skeleton, Color end, float duration) {
  return Make(skeleton, end, false, duration);
}

Tween TweenFade(SkeletonComponent& skeleton, float endAlpha, float duration) {
  // The zero channels never reach the skeleton, because the true flag limits Apply to alpha.
  return Make(skeleton, Color{0, 0, 0, endAlpha}, true, duration);
}

}  // namespace engine
