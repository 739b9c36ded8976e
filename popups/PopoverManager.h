#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "framework/Singletons.h"

namespace engine {
class Canvas;
class VerticalLayoutGroup;
}  // namespace engine

// The overlay for what is drawn above the screens without being modal: toasts (and, as the game
// grows, notices, tooltips and flying icons), each a pooled widget under a fixed parent.
class PopoverManager : public Tamborel::MonoSingletonWithCreateDontDestory<PopoverManager> {
 public:
  // Shows already localised text as a toast from the UI pool: "ToastUI", or "ToastUI_Icon" with the
  // sprite `icon` when it is not empty.
  void ShowToast(const std::string& toastMessage, const std::string& icon = {});

  engine::Canvas* PopoverCanvas() const;

  // Where the wave's income icons start: a dying monster's view sets it to its own position.
  engine::Vector3 FlowOrigin;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Canvas> _popoverCanvas;
  engine::Ref<engine::VerticalLayoutGroup> _toastLayoutGroup;
};
