/*
 * Connects the animator's "color" property to sprite renderers: one callback finds the component,
 * the other merges the curve's values into its current colour and writes that back.
 */
#include "engine/render/RenderAnimatorBindings.h"

#include "engine/anim/AnimatorBindings.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Color WithCurveChannels(Color color, const float* values, int count) {
  float* channels[] = {&color.r, &color.g, &color.b, &color.a};
  // Values past the fourth are ignored; a count of 1 replaces red alone.
  for (int i = 0; i < count && i < 4; ++i) *channels[i] = values[i];
  return color;
}

void RegisterRenderAnimatorBindings() {
  // The binding table is process-wide; a second registration would only add a duplicate entry.
  static bool registered = false;
  if (registered) return;
  registered = true;
  AnimatorBindings::RegisterWriter(
      "color", [](GameObject& object) -> Object* { return object.GetComponent<SpriteRenderer>(); },
      [](Object& target, const float* v, int n) {
        // The downcast holds because the finder above yields only a SpriteRenderer.
        auto& renderer = static_cast<SpriteRenderer&>(target);
        renderer.SetColor(WithCurveChannels(renderer.color(), v, n));
      });
}

}  // namespace engine
