#include "popups/UnlockItemPopup.h"

#include "popups/PopupTemplates.h"

IPopupModel* UnlockItemPopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, ItemData) ? this : nullptr;
}

UnlockItemPopupViewModel::UnlockItemPopupViewModel(std::shared_ptr<UnlockItemPopupModel> model,
                                                   std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<UnlockItemPopupView>("UnlockItemPopup");
}

void UnlockItemPopupView::Bind(UnlockItemPopupView& view, const PopupPanel& panel) {
  panel.title->SetText("New unit");
  view._nameText = panel.desc;
  view._okButton = panel.okButton;
  view.SetCloseButton(panel.closeButton);
}

void UnlockItemPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = ViewModelAs<UnlockItemPopupViewModel>();
  if (viewModel == nullptr) return;
  const Tamborel::Table::ItemData& item = viewModel->Model().ItemData;
  if (engine::Text* name = _nameText.get())
    name->SetText(item.TableItemData ? item.TableItemData->Key() : "");
  CloseOnClick(_okButton.get(), true);
}

void UnlockItemPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  if (_viewModel) _viewModel->SetLock(false);
}
