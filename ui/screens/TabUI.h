#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

// The lobby's tab bar. Several screens may hide it at once: it shows again only when every hide has
// been matched by a show.
class TabUI : public engine::Behaviour {
 public:
  // Scene data: the bar's group (visibility, interactivity) and its buttons.
  void SetSceneObjects(engine::CanvasGroup* group, std::vector<engine::Button*> buttons);

  void ShowTab(bool show, bool forceHide, bool interactive);
  int HideCount() const { return _hideCount; }

 private:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  std::vector<engine::Ref<engine::Button>> _buttons;
  int _hideCount = 0;
};
