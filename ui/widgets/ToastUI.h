#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A short message that grows into its layout group, stays three seconds and fades away, then returns
// to the UI pool. Runs on real time, so it also plays while the game is paused.
class ToastUI : public engine::Behaviour {
 public:
  static constexpr float kHeight = 125.0f;

  // Shows finished (already localised) text under the layout group.
  void Show(const std::string& toastText, engine::VerticalLayoutGroup* verticalLayoutGroup);

  // Set by the template.
  engine::Ref<engine::CanvasGroup> _canvsGroup;
  engine::Ref<engine::Text> _toastText;
  engine::Ref<engine::RectTransform> _mainRect;
};

// A toast with an icon in front of its text.
class ToastUI_Icon : public ToastUI {
 public:
  // The sprite of that name; called before Show.
  void SetIcon(const std::string& icon);

  engine::Ref<engine::Image> _iconImg;
};
