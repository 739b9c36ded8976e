/*
 * Builds and drives a confirmation box whose texts, cancel button and gem counter depend on the
 * arguments it was opened with. Create fills the model, OnEnter then copies the texts and switches
 * onto the widgets, and InjectViewModel, the first step that has a scope to read from, connects
 * the gem balance. The view reads the model through its typed view model and leaves the texts
 * alone when that cast fails.
 */
#include "popups/OkCancelPopup.h"

#include "app/LocalizeManager.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "framework/Util.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "userdata/UserDataDefault.h"

IPopupModel* OkCancelPopupModel::Create(const PopupArgs& args) {
  if (!ReadArg(args, 0, TitleStr) || !ReadArg(args, 1, DescStr) || !ReadArg(args, 2, IsOkCancel))
    return nullptr;
  // The fourth argument may be left out, which keeps IsGem false, but once given it has to be
  // readable or the whole call is refused with null.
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
  view._okButton = panel.okButton;
  engine::Text* gem =
      popupparts::Text(*panel.okButton->transform().parent(), "Gem", 40, {0.3f, 0.16f}, {0.7f, 0.22f});
  view._gemText = gem;
  view._gemObj = &gem->gameObject();
  view.SetCloseButton(panel.closeButton);
}

void OkCancelPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = ViewModelAs<OkCancelPopupViewModel>();
  if (viewModel == nullptr) {
    // The lock is released on this early way out too, so a view model of another type doesn't
    // leave the popup locked.
    if (_viewModel) _viewModel->SetLock(false);
    return;
  }
  const OkCancelPopupModel& model = viewModel->Model();
  if (engine::Text* title = _titleText.get())
    title->SetText(LocalizeManagerExtension::Localize(model.TitleStr));
  if (engine::Text* desc = _descText.get()) desc->SetText(LocalizeManagerExtension::Localize(model.DescStr));
  if (_closeButton) _closeButton->gameObject().SetActive(model.IsOkCancel);
  if (_gemObj) _gemObj->SetActive(model.IsGem);
  CloseOnClick(_okButton.get(), true);
  if (_viewModel) _viewModel->SetLock(false);
}

void OkCancelPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  const auto* viewModel = ViewModelAs<OkCancelPopupViewModel>();
  if (viewModel != nullptr && viewModel->Model().IsGem) {
    if (auto* profile = container.TryResolve<UserDataDefault>()) {
      if (const auto* gem = profile->GetResource(ResourceType::Gem)) {
        engine::Ref<engine::Text> label = _gemText;
        // The callback holds the label's reference, not the view, and tests it at every change of
        // the balance.
        _gemSubscription = gem->Subscribe([label](int32_t gems) {
          if (label) label->SetText(Tamborel::Util::GetCommaThreeDigits(gems));
        });
      }
    }
  }
}
