#pragma once
#include <string>

#include "popups/BasePopupView.h"

struct PopupPanel;

// The frame that a popup shows until its own view is built: the panel with its name as the title and
// a close button. It can be closed as soon as it opens.
class PlainPopupView : public BasePopupView {
 public:
  // `name`: the popup's name, shown as the title.
  static void Bind(PlainPopupView& view, const PopupPanel& panel, const std::string& name);

  void InjectViewModel(engine::IObjectResolver& container) override;
};
