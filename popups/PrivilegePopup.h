#pragma once
#include <functional>
#include <memory>

#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"
#include "ui/cells/ICell.h"

struct PopupPanel;
class MonthlyCardCellView;

// The privilege popup "PrivilegePopup": the regular and the special monthly card, each a fixed card
// of the template with its own purchase.
class PrivilegePopupModel : public BasePopupModel {};

class PrivilegePopupViewModel : public BasePopupViewModel {
 public:
  PrivilegePopupViewModel(std::shared_ptr<PrivilegePopupModel> model,
                          std::function<void(bool)> onComplete = {});
};

class PrivilegePopupView : public BasePopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1200};
  static void Bind(PrivilegePopupView& view, const PopupPanel& panel);

  // Binds both cards and can be closed at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Injects both cards (they draw themselves and follow the clock) and hides the tab bar.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  engine::Ref<MonthlyCardCellView> _monthlyCardCell;
  engine::Ref<MonthlyCardCellView> _specialMonthlyCardCell;

 private:
  // The cards' view models; the cards are part of the template and go with the popup.
  std::shared_ptr<ICellViewModel> _cards[2];
};
