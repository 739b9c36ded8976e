/*
 * Offers a choice between reviving and giving up on the common panel. Bind swaps the standard
 * buttons for its own two, and OnEnter unlocks the popup and makes the revive button close it with
 * true.
 */
#include "popups/RevivePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"

RevivePopupViewModel::RevivePopupViewModel(std::shared_ptr<RevivePopupModel> model,
                                           std::function<void(bool)> onComplete)
    : BasePopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<RevivePopupView>("RevivePopup");
}

void RevivePopupView::Bind(RevivePopupView& view, const PopupPanel& panel) {
  panel.grid->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  panel.closeButton->gameObject().SetActive(false);
  // The hidden OK button still has its parent, the panel body, which takes the new buttons.
  engine::Transform& frame = *panel.okButton->transform().parent();
  popupparts::Localized(*panel.title, "Popup_Revive_Title");
  popupparts::Localized(*panel.desc, "Popup_Revive_Desc");
  view._reviveButton =
      popupparts::Button(frame, "ReviveButton", "Popup_Revive", popupparts::kGo, {0.7f, 0.08f});
  // Giving up takes the role of the close button, in place of the standard one hidden above.
  view.SetCloseButton(
      popupparts::Button(frame, "GiveUpButton", "Popup_GiveUp", popupparts::kStop, {0.3f, 0.08f}));
}

void RevivePopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  if (_viewModel) _viewModel->SetLock(false);
  CloseOnClick(_reviveButton.get(), true);
}
