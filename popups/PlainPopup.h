#pragma once
#include <functional>
#include <memory>
#include <string>

#include "popups/BasePopupModel.h"
#include "popups/BasePopupViewModel.h"
#include "popups/PlainPopupView.h"

// Opens the plain frame registered at a popup's path: the lobby's buttons open the popups whose own
// views come later through it, with the arguments those popups will read.
class PlainPopupViewModel : public BasePopupViewModel {
 public:
  PlainPopupViewModel(const std::string& popupPath, std::function<void(bool)> onComplete = {})
      : BasePopupViewModel(std::make_shared<BasePopupModel>(), std::move(onComplete)) {
    SetView<PlainPopupView>(popupPath);
  }
};
