#include "ui/screens/TabUI.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

void TabUI::SetSceneObjects(engine::CanvasGroup* group, std::vector<engine::Button*> buttons) {
  _canvasGroup = group;
  _buttons.clear();
  for (engine::Button* button : buttons) _buttons.emplace_back(button);
}

void TabUI::ShowTab(bool show, bool forceHide, bool interactive) {
  _hideCount += show ? -1 : 1;
  const bool visible = _hideCount <= 0 && !forceHide;
  if (interactive) {
    for (const auto& button : _buttons) {
      if (engine::Button* alive = button.get()) alive->SetInteractable(visible);
    }
  }
  if (engine::CanvasGroup* group = _canvasGroup.get()) {
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(visible);
  }
}
