#include "popups/ShopPopup.h"

#include "popups/PopupTemplates.h"

IPopupModel* ShopPopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, IsTab) ? this : nullptr;
}

ShopPopupViewModel::ShopPopupViewModel(std::shared_ptr<ShopPopupModel> model,
                                       std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<ShopPopupView>("ShopPopup");
}

void ShopPopupView::Bind(ShopPopupView& view, const PopupPanel& panel) {
  panel.title->SetText("Shop");
  panel.desc->SetText("Gems");
  // The shop closes with its close button only.
  panel.okButton->gameObject().SetActive(false);
  view.SetCloseButton(panel.closeButton);
}

void ShopPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  if (_viewModel) _viewModel->SetLock(false);
}
