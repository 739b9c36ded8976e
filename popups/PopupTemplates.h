#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

// Registers the view templates of the popups ("Prefabs/Popup/...") and of the toasts ("ToastUI",
// "ToastUI_Icon"). Called once at start-up; registering again replaces them.
void RegisterPopupTemplates();

// The parts of a plain popup panel that its view binds: a dimmed full-screen back, a centred panel
// with a title, a text, a grid for cells, an OK button and a close button.
struct PopupPanel {
  engine::Text* title = nullptr;
  engine::Text* desc = nullptr;
  engine::GridLayoutGroup* grid = nullptr;
  engine::Button* okButton = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Text* okLabel = nullptr;
};
PopupPanel BuildPopupPanel(engine::GameObject& root);
