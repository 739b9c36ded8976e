#pragma once
#include <functional>
#include <memory>

#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"
#include "tables/TableItemData.h"

struct PopupPanel;

// The popup "UnlockItemPopup" that presents a newly obtained unit.
class UnlockItemPopupModel : public BasePopupModel {
 public:
  // [0] ItemData: the unit's Item row, a count.
  IPopupModel* Create(const PopupArgs& args) override;

  Tamborel::Table::ItemData ItemData;
};

class UnlockItemPopupViewModel : public BasePopupViewModel {
 public:
  UnlockItemPopupViewModel(std::shared_ptr<UnlockItemPopupModel> model,
                           std::function<void(bool)> onComplete = {});
  const UnlockItemPopupModel& Model() const { return *_typedModel; }

 private:
  std::shared_ptr<UnlockItemPopupModel> _typedModel;
};

class UnlockItemPopupView : public BasePopupView {
 public:
  static void Bind(UnlockItemPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  void InjectViewModel(engine::IObjectResolver& container) override;

  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Button> _okButton;
};
