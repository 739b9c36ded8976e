#pragma once
#include <functional>
#include <memory>
#include <string>

#include "popups/BaseItemListPopup.h"

// The item list with a title "ItemListPopup/TextItemListPopup".
class TextItemListPopupModel : public BaseItemListPopupModel {
 public:
  // [0] ItemDrawResult; [1] the title's text key (a string, or null for no title).
  IPopupModel* Create(const PopupArgs& args) override;

  std::string TitleStr;
};

class TextItemListPopupViewModel : public BaseItemListPopupViewModel {
 public:
  TextItemListPopupViewModel(std::shared_ptr<TextItemListPopupModel> model,
                             std::function<void(bool)> onComplete = {});
  const std::string& TitleStr() const { return _textModel->TitleStr; }

 private:
  std::shared_ptr<TextItemListPopupModel> _textModel;
};

class TextItemListPopupView : public BaseItemListPopupView {
 public:
  static void Bind(TextItemListPopupView& view, const PopupPanel& panel);

  // Enters as the item list, then shows the localised title (empty without a key).
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;

  engine::Ref<engine::Text> _titleText;
};
