/*
 * Announces a new level in a message panel that can be closed after a short lock.
 */
#include "popups/LevelUpPopup.h"

#include <string>

#include "app/LocalizeManager.h"
#include "popups/PopupTemplates.h"
#include "popups/UnlockAfter.h"

// Null signals a missing or unreadable level argument.
IPopupModel* LevelUpPopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, Level) ? this : nullptr;
}

LevelUpPopupViewModel::LevelUpPopupViewModel(std::shared_ptr<LevelUpPopupModel> model,
                                             std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<LevelUpPopupView>("LevelUpPopup");
}

void LevelUpPopupView::Bind(LevelUpPopupView& view, const PopupPanel& panel) {
  view._levelText = BindMessagePanel(panel, "Popup_LevelUp", 120);
  view.SetCloseButton(panel.closeButton);
}

void LevelUpPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = ViewModelAs<LevelUpPopupViewModel>();
  // The argument is the level before the one shown: 4 appears as "5". Widening to 64 bits before
  // adding keeps 2147483647 from overflowing. Without a view model the text stays as Bind left it.
  if (engine::Text* level = _levelText.get(); level != nullptr && viewModel != nullptr)
    level->SetText(std::to_string(int64_t{viewModel->Level()} + 1));
  UnlockAfter(*this, kUnlockMs);
}
