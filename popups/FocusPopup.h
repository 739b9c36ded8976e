#pragma once
#include <functional>
#include <memory>

#include "engine/di/ResolverRef.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"
#include "engine/task/Task.h"
#include "engine/ui/Controls.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

// The guide popup "FocusPopup": a highlight drawn with a button's own sprite shrinks onto that button
// and passes presses on to it. Game time stands still while it is open, and comes back at the player's
// battle speed.
class FocusPopupModel : public BasePopupModel {
 public:
  // {button}, {button, int count} or {button, int count, float delay in seconds}.
  IPopupModel* Create(const PopupArgs& args) override;

  engine::Ref<engine::Button> TargetButton;
  int Count = 1;
  float Delay = 0.0f;
};

class FocusPopupViewModel : public BasePopupViewModel {
 public:
  FocusPopupViewModel(std::shared_ptr<FocusPopupModel> model, std::function<void(bool)> onComplete = {});

  // Sends the target button to the view.
  void Focus();
  // One click counted: true once the count is used up.
  bool OnClick();
  void Dispose() override;

  const engine::ReadOnlyReactiveProperty<int>& Count() const { return _count; }
  float Delay() const { return _typedModel->Delay; }
  engine::Button* Target() const { return _typedModel->TargetButton.get(); }
  engine::ReactiveCommand<engine::Ref<engine::Button>> OnFocusCommand;

 private:
  std::shared_ptr<FocusPopupModel> _typedModel;
  engine::ReactiveProperty<int> _count;
};

class FocusPopupView : public BasePopupView {
 public:
  // Registers "Prefabs/Popup/FocusPopup".
  static void RegisterTemplate();

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  // Set by the template: the highlight.
  engine::Ref<engine::Button> _focusBtn;

 private:
  engine::Task<> FocusStart(engine::Ref<engine::Button> button);
  void OnClickFocus(const engine::Ref<engine::Button>& target);

  engine::ResolverRef _container;
  engine::Subscription _focusSubscription;
  bool _clicked = false;
};
