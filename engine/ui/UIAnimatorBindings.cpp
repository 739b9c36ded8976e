#include "engine/ui/UIAnimatorBindings.h"

#include "engine/anim/AnimatorBindings.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderAnimatorBindings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void RegisterUIAnimatorBindings() {
  // The binding table is process-wide; a second registration would only add duplicate entries.
  static bool registered = false;
  if (registered) return;
  registered = true;

  // Registration order is lookup order: a canvas group wins over a graphic on the same object.
  AnimatorBindings::Register("alpha", [](GameObject& object) -> AnimatorBindings::Setter {
    CanvasGroup* group = object.GetComponent<CanvasGroup>();
    if (group == nullptr) return {};
    return [target = Ref<CanvasGroup>(group)](const float* v, int) {
      if (CanvasGroup* g = target.get()) g->SetAlpha(v[0]);
    };
  });
  AnimatorBindings::Register("alpha", [](GameObject& object) -> AnimatorBindings::Setter {
    Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic == nullptr) return {};
    return [target = Ref<Graphic>(graphic)](const float* v, int) {
      Graphic* g = target.get();
      if (g == nullptr) return;
      Color c = g->color();
      c.a = v[0];
      g->SetColor(c);
    };
  });
  AnimatorBindings::Register("color", [](GameObject& object) -> AnimatorBindings::Setter {
    Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic == nullptr) return {};
    return [target = Ref<Graphic>(graphic)](const float* v, int n) {
      Graphic* g = target.get();
      if (g == nullptr) return;
      Color c = g->color();
      float* channels[] = {&c.r, &c.g, &c.b, &c.a};
      for (int i = 0; i < n && i < 4; ++i) *channels[i] = v[i];
      g->SetColor(c);
    };
  });
  RegisterRenderAnimatorBindings();
}

}  // namespace engine
