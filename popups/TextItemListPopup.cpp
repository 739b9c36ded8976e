/*
 * Adds a localised title to the item list by extending the base list popup: the base call comes
 * first in Create, Bind and OnEnter, and the title is handled after it.
 */
#include "popups/TextItemListPopup.h"

#include "app/LocalizeManager.h"
#include "popups/PopupTemplates.h"

IPopupModel* TextItemListPopupModel::Create(const PopupArgs& args) {
  if (BaseItemListPopupModel::Create(args) == nullptr) return nullptr;
  // The title key may be null, but a failed read still refuses the whole model.
  return ReadOptionalArg(args, 1, TitleStr) ? this : nullptr;
}

TextItemListPopupViewModel::TextItemListPopupViewModel(std::shared_ptr<TextItemListPopupModel> model,
                                                       std::function<void(bool)> onComplete)
    : BaseItemListPopupViewModel(model, std::move(onComplete)), _textModel(std::move(model)) {
  SetView<TextItemListPopupView>("ItemListPopup/TextItemListPopup");
}

void TextItemListPopupView::Bind(TextItemListPopupView& view, const PopupPanel& panel) {
  BaseItemListPopupView::Bind(view, panel);
  view._titleText = panel.title;
}

void TextItemListPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BaseItemListPopupView::OnEnter(std::move(popupViewModel));
  const auto* viewModel = ViewModelAs<TextItemListPopupViewModel>();
  if (engine::Text* title = _titleText.get()) {
    const std::string key = viewModel != nullptr ? viewModel->TitleStr() : std::string();
    // An empty key is not looked up; the title is set to empty text, so nothing set before
    // remains.
    title->SetText(key.empty() ? std::string() : LocalizeManagerExtension::Localize(key));
  }
}
