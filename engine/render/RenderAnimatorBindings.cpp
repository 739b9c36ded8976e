#include "engine/render/RenderAnimatorBindings.h"

#include "engine/anim/AnimatorBindings.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderAnimatorBindings() {
  // The binding table is process-wide; a second registration would only add a duplicate entry.
  static bool registered = false;
  if (registered) return;
  registered = true;
  AnimatorBindings::Register("color", [](GameObject& object) -> AnimatorBindings::Setter {
    SpriteRenderer* renderer = object.GetComponent<SpriteRenderer>();
    if (renderer == nullptr) return {};
    return [target = Ref<SpriteRenderer>(renderer)](const float* v, int n) {
      SpriteRenderer* r = target.get();
      if (r == nullptr) return;
      Color c = r->color();
      float* channels[] = {&c.r, &c.g, &c.b, &c.a};
      for (int i = 0; i < n && i < 4; ++i) *channels[i] = v[i];
      r->SetColor(c);
    };
  });
}

}  // namespace engine
