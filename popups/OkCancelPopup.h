#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/rx/Subscription.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

struct PopupPanel;

// The confirmation popup "OkCancelPopup": a title, a text, OK (closes with true) and, when asked
// for, a cancel button (closes with false); optionally the player's gem balance, kept up to date.
class OkCancelPopupModel : public BasePopupModel {
 public:
  // [0] title, [1] text (strings), [2] IsOkCancel (bool), [3] IsGem (bool, optional).
  IPopupModel* Create(const PopupArgs& args) override;

  std::string TitleStr;
  std::string DescStr;
  bool IsOkCancel = false;
  bool IsGem = false;
};

class OkCancelPopupViewModel : public BasePopupViewModel {
 public:
  OkCancelPopupViewModel(std::shared_ptr<OkCancelPopupModel> model,
                         std::function<void(bool)> onComplete = {});
  const OkCancelPopupModel& Model() const { return *_typedModel; }

 private:
  std::shared_ptr<OkCancelPopupModel> _typedModel;
};

class OkCancelPopupView : public BasePopupView {
 public:
  static void Bind(OkCancelPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  void InjectViewModel(engine::IObjectResolver& container) override;

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descText;
  engine::Ref<engine::Text> _gemText;
  engine::Ref<engine::Button> _okButton;
  // The gem counter, shown only when asked for.
  engine::Ref<engine::GameObject> _gemObj;

 private:
  engine::Subscription _gemSubscription;
};
