#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/task/Task.h"
#include "engine/ui/Graphic.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

// The guide effect "SoftMaskPopup": an icon that grows or shrinks over a second, then closes the popup
// by itself with true a second later.
class SoftMaskPopupModel : public BasePopupModel {
 public:
  // {icon sprite name, bool showHide}: true shrinks the icon from 20 to 1, false grows it from 1 to 20.
  IPopupModel* Create(const PopupArgs& args) override;

  std::string IconName;
  bool ShowHide = false;
};

class SoftMaskPopupViewModel : public BasePopupViewModel {
 public:
  SoftMaskPopupViewModel(std::shared_ptr<SoftMaskPopupModel> model,
                         std::function<void(bool)> onComplete = {});
  const std::string& IconName() const { return _typedModel->IconName; }
  bool ShowHide() const { return _typedModel->ShowHide; }

 private:
  std::shared_ptr<SoftMaskPopupModel> _typedModel;
};

class SoftMaskPopupView : public BasePopupView {
 public:
  // Registers "Prefabs/Popup/SoftMaskPopup".
  static void RegisterTemplate();

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // The end of the icon's tween.
  void OnComplete();

  // Set by the template.
  engine::Ref<engine::Image> _iconImg;

 private:
  engine::Task<> CloseAfterAWhile();
};
