/*
 * Freezes the game through the global time scale for as long as the popup is open. Bind turns the
 * shared panel into two buttons, one that leaves the planet and one that serves as the plain close
 * button. The container handle has to be injected for leaving to reach the PlanetManager and for
 * OnExit to find the speed to go back to.
 */
#include "popups/PausePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "planet/PlanetManager.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "userdata/UserDataPlanet.h"

PausePopupViewModel::PausePopupViewModel(std::shared_ptr<PausePopupModel> model,
                                         std::function<void(bool)> onComplete)
    : BasePopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<PausePopupView>("PausePopup");
}

void PausePopupView::Bind(PausePopupView& view, const PopupPanel& panel) {
  panel.grid->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  panel.closeButton->gameObject().SetActive(false);
  popupparts::Localized(*panel.title, "Popup_Pause");
  // The OK button is only hidden, not removed, so its parent can still serve as the frame for both
  // new buttons.
  engine::Transform& frame = *panel.okButton->transform().parent();
  view._exitButton = popupparts::Button(frame, "ExitButton", "Popup_Quit", popupparts::kStop, {0.3f, 0.08f});
  view.SetCloseButton(
      popupparts::Button(frame, "ResumeButton", "Popup_Resume", popupparts::kGo, {0.7f, 0.08f}));
}

void PausePopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  engine::Time::SetTimeScale(0.0f);
  if (_viewModel) _viewModel->SetLock(false);
  if (engine::Button* exit = _exitButton.get()) {
    const engine::Ref<PausePopupView> self(this);
    // Cleared first, so that entering the same view again does not make one click leave twice.
    exit->onClick().RemoveAllListeners();
    exit->onClick().AddListener([self] {
      if (PausePopupView* view = self.get()) view->OnClickExit();
    });
  }
}

void PausePopupView::InjectViewModel(engine::IObjectResolver& container) {
  _container = container.Handle();
}

void PausePopupView::OnClickExit() {
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* planetManager = container->TryResolve<PlanetManager>()) planetManager->ExitPlanet();
  }
  if (_viewModel) _viewModel->Close(true);
}

void PausePopupView::OnExit() {
  engine::IObjectResolver* const container = _container.get();
  const auto* userDataPlanet = container ? container->TryResolve<UserDataPlanet>() : nullptr;
  // Goes back to the planet's own speed and not simply to 1, so a sped-up battle carries on as
  // fast as before. 1 is used when there is no container or no UserDataPlanet.
  engine::Time::SetTimeScale(userDataPlanet ? userDataPlanet->PlanetSpeedValue() : 1.0f);
  BasePopupView::OnExit();
}
