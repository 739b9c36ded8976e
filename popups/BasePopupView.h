#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/Subscription.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "popups/IPopup.h"
#include "popups/PopupManager.h"

namespace engine {
class IObjectResolver;
}  // namespace engine

// The base of every popup view: a component on the root of the popup's template. The popup manager
// enters it with its view model, then injects it (InjectViewModel runs there, so work that needs
// services belongs there, not in OnEnter). It exits when its view model is disposed.
class BasePopupView : public engine::Behaviour, public IPopupView, public engine::IInjectable {
 public:
  // Keeps the view model, exits when it closes, and makes the close button close it with false.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // The injection method: keeps the resolver; what a view needs of the scope's services is taken
  // within this call (derived views call the base first).
  virtual void InjectViewModel(engine::IObjectResolver& container);
  // Leaves the manager's stack and destroys the view's object.
  void OnExit() override;
  void Inject(engine::IObjectResolver& resolver) final;

  // Shows or hides the lobby's tab bar, where the scope has one (not in battle): popups that cover the
  // lobby hide it when injected and show it again when they exit.
  void SetTab(bool show, bool forceHide, bool interactive);
  // For a tab's page: the popup's root (its dimmed back) stops above the tab bar, so the bar stays
  // pressable. Called on entering, once the root is on the popup canvas.
  void LeaveTabBarUncovered();

  // Set by the template.
  void SetCloseButton(engine::Button* button);
  IPopupViewModel* ViewModel() const { return _viewModel.get(); }
  const std::shared_ptr<IPopupViewModel>& ViewModelShared() const { return _viewModel; }
  engine::Button* CloseButton() const { return _closeButton.get(); }

 protected:
  // Makes a click on `button` close the popup with `complete` (replacing the button's other listeners).
  void CloseOnClick(engine::Button* button, bool complete);
  template <class ViewModel>
  const ViewModel* ViewModelAs() const {
    return dynamic_cast<const ViewModel*>(_viewModel.get());
  }

  std::shared_ptr<IPopupViewModel> _viewModel;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<PopupManager> _popupManager;
  engine::ResolverRef _container;

 private:
  engine::Subscription _onCloseSubscription;
};
