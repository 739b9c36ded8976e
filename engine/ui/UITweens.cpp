/*
 * Builds interface tweens from one generic plugin: a public function passes Make a getter and a
 * setter for one property, and Make wraps them in a ComponentPlugin handed to Tweens::Custom.
 * Start reads the current value from the component, and Apply then writes the blend between that
 * value and the end value.
 */
#include "engine/ui/UITweens.h"

#include <memory>

#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// One property of component C, from its value when the tween starts to an end value. Reads take a
// mutable component: a rect transform brings its anchored position up to date as it is read.
template <class C, class V>
class ComponentPlugin final : public TweenPlugin {
 public:
  using Read = V (*)(C&);
  using Write = void (*)(C&, V);
  ComponentPlugin(C& component, Read read, Write write, V end)
      : component_(&component), read_(read), write_(write), end_(end) {}
  void Start() override {
    if (C* c = component_.get()) start_ = read_(*c);
  }
  void Apply(float t) override {
    if (C* c = component_.get()) write_(*c, TweenValue<V>::Lerp(start_, end_, t));
  }

 private:
  // The tween can outlive its component, so the pointer is fetched again through the Ref and
  // tested before each read or write; once it is null, Start and Apply do nothing.
  Ref<C> component_;
  Read read_;
  Write write_;
  V start_{};
  V end_;
};

// Read and Write are named through ComponentPlugin, so they take no part in template deduction and
// a captureless lambda converts to the function pointer. A lambda with captures would not compile
// here.
template <class C, class V>
Tween Make(C& component, typename ComponentPlugin<C, V>::Read read,
           typename ComponentPlugin<C, V>::Write write, V end, float duration) {
  Tween tween =
      Tweens::Custom(std::make_unique<ComponentPlugin<C, V>>(component, read, write, end), duration);
  tween.SetTarget(&component);
  return tween;
}

}  // namespace

Tween TweenFade(CanvasGroup& group, float endAlpha, float duration) {
  return Make<CanvasGroup, float>(
      group, [](CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); },
      endAlpha, duration);
}

Tween TweenFade(Graphic& graphic, float endAlpha, float duration) {
  return Make<Graphic, float>(
      graphic, [](Graphic& g) { return g.color().a; },
      [](Graphic& g, float a) {
        // Reading the colour afresh keeps red, green and blue changes made while the fade runs; a
        // colour stored at the start would undo them.
        Color c = g.color();
        c.a = a;
        g.SetColor(c);
      },
      endAlpha, duration);
}

// Writes alpha as well, so running it beside a TweenFade on the same graphic leaves the alpha of
// whichever applies last.
Tween TweenColor(Graphic& graphic, Color end, float duration) {
  return Make<Graphic, Color>(
      graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); }, end,
      duration);
}

Tween TweenAnchorPos(RectTransform& rect, Vector2 end, float duration) {
  return Make<RectTransform, Vector2>(
      rect, [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, end, duration);
}

Tween TweenSizeDelta(RectTransform& rect, Vector2 end, float duration) {
  return Make<RectTransform, Vector2>(
      rect, [](RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, end, duration);
}

}  // namespace engine
