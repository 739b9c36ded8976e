#include "popups/OkCancelPopup.h"

#include "app/LocalizeManager.h"
#include "engine/di/IObjectResolver.h"
#include "popups/PopupTemplates.h"
#include "userdata/UserDataDefault.h"

IPopupModel* OkCancelPopupModel::Create(const PopupArgs& args) {
  if (!ReadArg(args, 0, TitleStr) || !ReadArg(args, 1, DescStr) || !ReadArg(args, 2, IsOkCancel))
    return nullptr;
  if (args.size() > 3 && !ReadArg(args, 3, IsGem)) return nullptr;
  return this;
}

OkCancelPopupViewModel::OkCancelPopupViewModel(std::shared_ptr<OkCancelPopupModel> model,
                                               std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<OkCancelPopupView>("OkCancelPopup");
}

void OkCancelPopupView::Bind(OkCancelPopupView& view, const PopupPanel& panel) {
  view._titleText = panel.title;
  view._descText = panel.desc;
  view._gemText = panel.okLabel;
  view._okButton = panel.okButton;
  view.SetCloseButton(panel.closeButton);
}

void OkCancelPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = ViewModelAs<OkCancelPopupViewModel>();
  if (viewModel == nullptr) return;
  const OkCancelPopupModel& model = viewModel->Model();
  if (engine::Text* title = _titleText.get())
    title->SetText(LocalizeManagerExtension::Localize(model.TitleStr));
  if (engine::Text* desc = _descText.get()) desc->SetText(LocalizeManagerExtension::Localize(model.DescStr));
  if (_closeButton) _closeButton->gameObject().SetActive(model.IsOkCancel);
  CloseOnClick(_okButton.get(), true);
}

void OkCancelPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  const auto* viewModel = ViewModelAs<OkCancelPopupViewModel>();
  if (viewModel != nullptr && viewModel->Model().IsGem) {
    if (auto* profile = container.TryResolve<UserDataDefault>()) {
      if (const auto* gem = profile->GetResource(ResourceType::Gem)) {
        engine::Ref<engine::Text> label = _gemText;
        _gemSubscription = gem->Subscribe([label](int32_t gems) {
          if (label) label->SetText("OK (" + std::to_string(gems) + " gems)");
        });
      }
    }
  }
  if (_viewModel) _viewModel->SetLock(false);
}
