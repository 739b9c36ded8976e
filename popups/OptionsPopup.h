#pragma once
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/ui/Controls.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

struct PopupPanel;
class UserDataOption;

// The options popup "OptionsPopup": the music (with sound effects) and vibration switches. Opened in
// battle it is also the pause screen, with resume (closes with false) and quit (ends the planet, closes
// with true). While it is open the battle's units are paused, the camera ignores gestures and the
// lobby's tab bar is hidden; all three are given back when it exits. It does not touch the time scale.
class OptionsPopupModel : public BasePopupModel {};

class OptionsPopupViewModel : public BasePopupViewModel {
 public:
  OptionsPopupViewModel(std::shared_ptr<OptionsPopupModel> model, std::function<void(bool)> onComplete = {});
  void Inject(UserDataOption* userDataOption) { _userDataOption = userDataOption; }
  void ToggleBgm();
  void ToggleSfx();
  void ToggleHaptic();

 private:
  UserDataOption* _userDataOption = nullptr;
};

class OptionsPopupView : public BasePopupView {
 public:
  static void Bind(OptionsPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnClickBgm();
  void OnClickSfx();
  void OnClickHaptic();
  // Ends the planet when there is one, then closes with true.
  void OnClickQuit();
  void OnExit() override;

  engine::Ref<engine::GameObject> _bgmOnObj;
  engine::Ref<engine::GameObject> _bgmOffObj;
  engine::Ref<engine::GameObject> _hapticOnObj;
  engine::Ref<engine::GameObject> _hapticOffObj;
  engine::Ref<engine::Button> _resumeBtn;
  engine::Ref<engine::GameObject> _quitObj;
  engine::Ref<engine::Button> _bgmBtn;
  engine::Ref<engine::Button> _hapticBtn;

 private:
  OptionsPopupViewModel* TypedViewModel() const;
  engine::ResolverRef _container;
  engine::CompositeDisposable _subscriptions;
};
