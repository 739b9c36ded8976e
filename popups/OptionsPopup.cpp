/*
 * Shows the music and vibration switches and, while a planet is running, works as the pause
 * screen. Clicks go from the buttons through the view's handlers to the view model, which toggles
 * the user's options; the options then report back through subscriptions that swap the On and Off
 * marks, so the click handlers never touch the marks themselves. InjectViewModel pauses the units,
 * stops the camera and hides the tab bar, and OnExit has to undo each of these through the scope
 * kept in between.
 */
#include "popups/OptionsPopup.h"

#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/Text.h"
#include "planet/PlanetManager.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "ui/screens/TabUI.h"
#include "userdata/UserDataOption.h"

OptionsPopupViewModel::OptionsPopupViewModel(std::shared_ptr<OptionsPopupModel> model,
                                             std::function<void(bool)> onComplete)
    : BasePopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<OptionsPopupView>("OptionsPopup");
}

void OptionsPopupViewModel::ToggleBgm() {
  // Without injected options a toggle does nothing, which covers clicks that come before
  // InjectViewModel and scopes that hold no options.
  if (_userDataOption) _userDataOption->ToggleBgm();
}

void OptionsPopupViewModel::ToggleSfx() {
  if (_userDataOption) _userDataOption->ToggleSfx();
}

void OptionsPopupViewModel::ToggleHaptic() {
  if (_userDataOption) _userDataOption->ToggleHaptic();
}

void OptionsPopupView::Bind(OptionsPopupView& view, const PopupPanel& panel) {
  panel.grid->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  popupparts::Localized(*panel.title, "Popup_Options");
  // The panel's OK button is hidden, yet its parent still serves as the frame for the four buttons
  // created below.
  engine::Transform& frame = *panel.okButton->transform().parent();
  const engine::Color on{0.3f, 0.85f, 0.4f, 1.0f};
  const engine::Color off{0.4f, 0.4f, 0.45f, 1.0f};
  view._bgmBtn =
      popupparts::Button(frame, "BgmButton", "Popup_Music", popupparts::kNeutral, {0.5f, 0.62f}, {600, 120});
  view._bgmOnObj = popupparts::Mark(view._bgmBtn->transform(), "On", on);
  view._bgmOffObj = popupparts::Mark(view._bgmBtn->transform(), "Off", off);
  view._hapticBtn = popupparts::Button(frame, "HapticButton", "Popup_Vibration", popupparts::kNeutral,
                                       {0.5f, 0.48f}, {600, 120});
  view._hapticOnObj = popupparts::Mark(view._hapticBtn->transform(), "On", on);
  view._hapticOffObj = popupparts::Mark(view._hapticBtn->transform(), "Off", off);
  view._resumeBtn =
      popupparts::Button(frame, "ResumeButton", "Popup_Resume", popupparts::kGo, {0.5f, 0.32f}, {600, 120});
  engine::Button* quit =
      popupparts::Button(frame, "QuitButton", "Popup_Quit", popupparts::kStop, {0.5f, 0.2f}, {600, 120});
  view._quitObj = &quit->gameObject();
  const engine::Ref<OptionsPopupView> self(&view);
  // Ties a button to a member function of the view. The listener looks the view up again at each
  // click, so a click that arrives after the view is gone is dropped.
  const auto bind = [self](engine::Button* button, void (OptionsPopupView::*handler)()) {
    button->onClick().AddListener([self, handler] {
      if (OptionsPopupView* target = self.get()) (target->*handler)();
    });
  };
  bind(view._bgmBtn.get(), &OptionsPopupView::OnClickBgm);
  bind(view._hapticBtn.get(), &OptionsPopupView::OnClickHaptic);
  bind(quit, &OptionsPopupView::OnClickQuit);
  view.SetCloseButton(panel.closeButton);
}

OptionsPopupViewModel* OptionsPopupView::TypedViewModel() const {
  return dynamic_cast<OptionsPopupViewModel*>(_viewModel.get());
}

void OptionsPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  // Resume closes with false while quit closes with true, so the completion callback can tell the
  // two apart.
  CloseOnClick(_resumeBtn.get(), false);
  if (_viewModel) _viewModel->SetLock(false);
}

void OptionsPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  _container = container.Handle();
  if (auto* tabUI = container.TryResolve<TabUI>()) tabUI->ShowTab(false, false, true);
  if (auto* option = container.TryResolve<UserDataOption>()) {
    // Makes the handler for one pair of marks: a value of true shows the On mark and hides the Off
    // mark, false does the reverse. Both references are copied into the handler because it
    // outlives this call.
    const auto marks = [](engine::Ref<engine::GameObject> onObj, engine::Ref<engine::GameObject> offObj) {
      return [onObj, offObj](bool isOn) {
        if (onObj) onObj->SetActive(isOn);
        if (offObj) offObj->SetActive(!isOn);
      };
    };
    _subscriptions.Add(option->Bgm().Subscribe(marks(_bgmOnObj, _bgmOffObj)));
    _subscriptions.Add(option->Haptic().Subscribe(marks(_hapticOnObj, _hapticOffObj)));
    if (OptionsPopupViewModel* viewModel = TypedViewModel()) viewModel->Inject(option);
  }
  // A PlanetManager that resolves in this scope is what counts as being in battle. Without one,
  // resume and quit are both hidden and the close button is the way out.
  const bool inBattle = container.TryResolve<PlanetManager>() != nullptr;
  if (_resumeBtn) _resumeBtn->gameObject().SetActive(inBattle);
  if (_quitObj) _quitObj->SetActive(inBattle);
  // The units and the camera are optional in the scope, so the same code runs outside a battle and
  // skips what isn't there.
  if (auto* unitManager = container.TryResolve<UnitManager>()) unitManager->SetIsPause(true);
  if (auto* camera = container.TryResolve<CameraManager>()) camera->IsStop = true;
}

void OptionsPopupView::OnClickBgm() {
  if (OptionsPopupViewModel* viewModel = TypedViewModel()) viewModel->ToggleBgm();
}

void OptionsPopupView::OnClickSfx() {
  if (OptionsPopupViewModel* viewModel = TypedViewModel()) viewModel->ToggleSfx();
}

void OptionsPopupView::OnClickHaptic() {
  if (OptionsPopupViewModel* viewModel = TypedViewModel()) viewModel->ToggleHaptic();
}

void OptionsPopupView::OnClickQuit() {
  if (engine::IObjectResolver* const container = _container.get()) {
    // The planet is ended before the popup closes, so the completion callback already finds it
    // ended. Without a planet the popup still closes with true.
    if (auto* planetManager = container->TryResolve<PlanetManager>()) planetManager->ExitPlanet();
  }
  if (_viewModel) _viewModel->Close(true);
}

void OptionsPopupView::OnExit() {
  // The marks stop following the options first, then the pause, the camera and the tab bar are
  // given back. Every change made in InjectViewModel needs its counterpart here, otherwise the
  // game stays paused or the lobby stays without its tabs after closing.
  _subscriptions.Clear();
  if (engine::IObjectResolver* const container = _container.get()) {
    if (auto* unitManager = container->TryResolve<UnitManager>()) unitManager->SetIsPause(false);
    if (auto* camera = container->TryResolve<CameraManager>()) camera->IsStop = false;
    if (auto* tabUI = container->TryResolve<TabUI>()) tabUI->ShowTab(true, false, true);
  }
  BasePopupView::OnExit();
}
