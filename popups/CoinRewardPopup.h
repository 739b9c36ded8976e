/*
 * Declares a popup that carries a single number from its opening arguments to a text, through a
 * model, a view model and a view built on the popup bases.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

#include "popups/PopupTemplates.h"

// The coin reward "CoinRewardPopup": the amount with its thousands grouped; closable at once.
class CoinRewardPopupModel : public BasePopupModel {
 public:
  // [0] int: the coin amount.
  IPopupModel* Create(const PopupArgs& args) override;

  // Stays 0 until Create has read the argument.
  int32_t Coin = 0;
};

class CoinRewardPopupViewModel : public BasePopupViewModel {
 public:
  CoinRewardPopupViewModel(std::shared_ptr<CoinRewardPopupModel> model,
                           std::function<void(bool)> onComplete = {});
  int32_t Coin() const { return _typedModel->Coin; }

 private:
  // The same object as the base's _model, kept under its own type so that Coin() needs no cast.
  std::shared_ptr<CoinRewardPopupModel> _typedModel;
};

class CoinRewardPopupView : public BasePopupView {
 public:
  static constexpr engine::Vector2 kPanelSize = kMessagePanelSize;
  static void Bind(CoinRewardPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;

  engine::Ref<engine::Text> _coinText;
};
