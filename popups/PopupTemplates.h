#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/cells/DynamicGridLayout.h"

// Registers the view templates of every popup ("Prefabs/Popup/" + its path) and of the toasts
// ("ToastUI", "ToastUI_Icon"). Called once at start-up; registering again replaces them.
void RegisterPopupTemplates();
// The path of every popup the factory makes, in the order of its table.
const std::vector<std::string>& PopupTemplatePaths();

// The parts of a plain popup panel that its view binds: a dimmed full-screen back, a centred panel
// with a title, a text, a grid for cells, an OK button and a close button.
struct PopupPanel {
  engine::RectTransform* body = nullptr;
  engine::Text* title = nullptr;
  engine::Text* desc = nullptr;
  DynamicGridLayout* grid = nullptr;
  engine::Button* okButton = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Text* okLabel = nullptr;
};
inline constexpr engine::Vector2 kDefaultPanelSize{900, 1100};
inline constexpr engine::Vector2 kMessagePanelSize{800, 700};
// `size`: the panel's size on the 1080 x 1920 reference screen.
PopupPanel BuildPopupPanel(engine::GameObject& root, engine::Vector2 size = kDefaultPanelSize);
// Makes a panel of kMessagePanelSize a short message: the title of `titleKey`, the text in `fontSize` and the
// close button only (no grid, no OK). Returns the text.
engine::Text* BindMessagePanel(const PopupPanel& panel, const char* titleKey, int fontSize);
