#pragma once
#include <functional>
#include <memory>

#include "engine/di/ResolverRef.h"
#include "engine/ui/Controls.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

struct PopupPanel;

// The pause popup "PausePopup": game time stands still while it is open; its leave button ends the
// planet (Exit) and closes it with true. No flow of the battle opens it.
class PausePopupModel : public BasePopupModel {};

class PausePopupViewModel : public BasePopupViewModel {
 public:
  PausePopupViewModel(std::shared_ptr<PausePopupModel> model, std::function<void(bool)> onComplete = {});
};

class PausePopupView : public BasePopupView {
 public:
  static void Bind(PausePopupView& view, const PopupPanel& panel);
  // Time scale 0; unlocked at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnClickExit();
  // The battle speed's time scale again.
  void OnExit() override;

  engine::Ref<engine::Button> _exitButton;

 private:
  engine::ResolverRef _container;
};
