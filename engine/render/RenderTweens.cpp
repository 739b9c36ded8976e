/*
 * Builds tweens that animate one property of a sprite renderer through a pair of plain read and
 * write functions. The tween system calls Start, which captures the current value, and then Apply,
 * which writes a blend of that value and the end value.
 */
#include "engine/render/RenderTweens.h"

#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// One property of a sprite renderer, from its value when the tween starts to an end value.
template <class V>
class RendererPlugin final : public TweenPlugin {
 public:
  using Read = V (*)(const SpriteRenderer&);
  using Write = void (*)(SpriteRenderer&, V);
  RendererPlugin(SpriteRenderer& renderer, Read read, Write write, V end)
      : renderer_(&renderer), read_(read), write_(write), end_(end) {}
  void Start() override {
    // Get gives null once the renderer is gone; start_ then keeps its default, and Apply writes
    // nothing either.
    if (const SpriteRenderer* r = renderer_.get()) start_ = read_(*r);
  }
  void Apply(float t) override {
    if (SpriteRenderer* r = renderer_.get()) write_(*r, TweenValue<V>::Lerp(start_, end_, t));
  }

 private:
  Ref<SpriteRenderer> renderer_;
  Read read_;
  Write write_;
  V start_{};
  V end_;
};

// The accessors are stored as function pointers, so the lambdas passed in must capture nothing.
template <class V>
Tween Make(SpriteRenderer& renderer, typename RendererPlugin<V>::Read read,
           typename RendererPlugin<V>::Write write, V end, float duration) {
  Tween tween = Tweens::Custom(std::make_unique<RendererPlugin<V>>(renderer, read, write, end), duration);
  tween.SetTarget(&renderer);
  return tween;
}

}  // namespace

Tween TweenColor(SpriteRenderer& renderer, Color end, float duration) {
  return Make<Color>(
      renderer, [](const SpriteRenderer& r) { return r.color(); },
      [](SpriteRenderer& r, Color c) { r.SetColor(c); }, end, duration);
}

Tween TweenFade(SpriteRenderer& renderer, float endAlpha, float duration) {
  return Make<float>(
      renderer, [](const SpriteRenderer& r) { return r.color().a; },
      [](SpriteRenderer& r, float a) {
        // Reads the whole colour again at each step, because SetColor replaces all four channels.
        Color c = r.color();
        c.a = a;
        r.SetColor(c);
      },
      endAlpha, duration);
}

}  // namespace engine
