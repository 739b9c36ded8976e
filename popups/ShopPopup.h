#pragma once
#include <functional>
#include <memory>

#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

struct PopupPanel;

// The shop popup "ShopPopup", where the player buys gems; onComplete runs when it closes. This view
// shows the shop's frame; its rows and purchases join with the market list.
class ShopPopupModel : public BasePopupModel {
 public:
  // [0] IsTab (bool): opened from the lobby's tab bar.
  IPopupModel* Create(const PopupArgs& args) override;

  bool IsTab = false;
};

class ShopPopupViewModel : public BasePopupViewModel {
 public:
  ShopPopupViewModel(std::shared_ptr<ShopPopupModel> model, std::function<void(bool)> onComplete = {});
  const ShopPopupModel& Model() const { return *_typedModel; }

 private:
  std::shared_ptr<ShopPopupModel> _typedModel;
};

class ShopPopupView : public BasePopupView {
 public:
  static void Bind(ShopPopupView& view, const PopupPanel& panel);

  void InjectViewModel(engine::IObjectResolver& container) override;
};
