/*
 * Shows one coin amount: the model reads it from the first argument, the view model passes it on,
 * and the view writes it into the text that Bind placed, so Bind has to run before OnEnter for the
 * amount to appear.
 */
#include "popups/CoinRewardPopup.h"

#include "app/LocalizeManager.h"
#include "framework/Util.h"
#include "popups/PopupTemplates.h"

IPopupModel* CoinRewardPopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, Coin) ? this : nullptr;
}

CoinRewardPopupViewModel::CoinRewardPopupViewModel(std::shared_ptr<CoinRewardPopupModel> model,
                                                   std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<CoinRewardPopupView>("CoinRewardPopup");
}

void CoinRewardPopupView::Bind(CoinRewardPopupView& view, const PopupPanel& panel) {
  view._coinText = BindMessagePanel(panel, "Popup_CoinReward", 72);
  view.SetCloseButton(panel.closeButton);
}

void CoinRewardPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = ViewModelAs<CoinRewardPopupViewModel>();
  if (engine::Text* coin = _coinText.get(); coin != nullptr && viewModel != nullptr)
    coin->SetText(Tamborel::Util::FormatN0(viewModel->Coin()));
  // Close does nothing while the popup is locked, so without this the close button would stay
  // dead.
  if (_viewModel) _viewModel->SetLock(false);
}
