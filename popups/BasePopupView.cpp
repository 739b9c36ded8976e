/*
 * Ties a popup's view to its view model. Entering subscribes to OnClose and wires the close
 * button; a click closes the view model, whose OnClose then runs OnExit, which takes the popup off
 * the manager's stack and destroys the object. Injection supplies the resolver that SetTab looks
 * the tab bar up in, so SetTab does nothing before it.
 */
#include "popups/BasePopupView.h"

#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/Controls.h"
#include "popups/PopupManager.h"
#include "ui/screens/TabUI.h"

void BasePopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  _viewModel = std::move(popupViewModel);
  _onCloseSubscription = _viewModel->OnClose().Subscribe([this] { OnExit(); });
  CloseOnClick(_closeButton.get(), false);
}

void BasePopupView::CloseOnClick(engine::Button* button, bool complete) {
  if (button == nullptr) return;
  button->onClick().RemoveAllListeners();
  // The listener keeps the view model held at this moment, so _viewModel has to be set first, as
  // OnEnter does. While the view model is locked its Close ignores the click.
  button->onClick().AddListener([viewModel = _viewModel, complete] { viewModel->Close(complete); });
}

void BasePopupView::Inject(engine::IObjectResolver& resolver) {
  _popupManager = resolver.TryResolve<PopupManager>();
  InjectViewModel(resolver);
}

void BasePopupView::InjectViewModel(engine::IObjectResolver& container) {
  _container = container.Handle();
}

void BasePopupView::LeaveTabBarUncovered() {
  if (auto* root = GetComponent<engine::RectTransform>()) {
    root->SetOffsetMin({0, TabUI::kBarHeight});
    root->SetOffsetMax({0, 0});
  }
}

void BasePopupView::SetTab(bool show, bool forceHide, bool interactive) {
  engine::IObjectResolver* container = _container.get();
  if (TabUI* tab = container != nullptr ? container->TryResolve<TabUI>() : nullptr)
    tab->ShowTab(show, forceHide, interactive);
}

void BasePopupView::OnExit() {
  PopupManager* manager = _popupManager.get();
  if (manager == nullptr && PopupManager::IsValid()) manager = PopupManager::Instance();
  if (manager != nullptr && _viewModel) manager->RemoveStack(*_viewModel);
  engine::Object::Destroy(&gameObject());
}

void BasePopupView::SetCloseButton(engine::Button* button) {
  _closeButton = button;
}
