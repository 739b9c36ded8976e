#pragma once
#include <functional>
#include <memory>

#include "engine/ui/Controls.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

struct PopupPanel;

// The revive offer "RevivePopup", opened when the squad is wiped out while revives are left: its
// revive button closes it with true, any other closing gives false (the planet then ends).
class RevivePopupModel : public BasePopupModel {};

class RevivePopupViewModel : public BasePopupViewModel {
 public:
  RevivePopupViewModel(std::shared_ptr<RevivePopupModel> model, std::function<void(bool)> onComplete = {});
};

class RevivePopupView : public BasePopupView {
 public:
  static void Bind(RevivePopupView& view, const PopupPanel& panel);
  // Unlocks at once; the revive button closes with true.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;

  engine::Ref<engine::Button> _reviveButton;
};
