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
  AnimatorBindings::RegisterWriter(
      "alpha", [](GameObject& object) -> Object* { return object.GetComponent<CanvasGroup>(); },
      [](Object& target, const float* v, int) { static_cast<CanvasGroup&>(target).SetAlpha(v[0]); });
  AnimatorBindings::RegisterWriter(
      "alpha", [](GameObject& object) -> Object* { return object.GetComponent<Graphic>(); },
      [](Object& target, const float* v, int) {
        auto& graphic = static_cast<Graphic&>(target);
        Color c = graphic.color();
        c.a = v[0];
        graphic.SetColor(c);
      });
  AnimatorBindings::RegisterWriter(
      "color", [](GameObject& object) -> Object* { return object.GetComponent<Graphic>(); },
      [](Object& target, const float* v, int n) {
        auto& graphic = static_cast<Graphic&>(target);
        graphic.SetColor(WithCurveChannels(graphic.color(), v, n));
      });
  RegisterRenderAnimatorBindings();
}

}  // namespace engine
