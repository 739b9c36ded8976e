#pragma once
#include <functional>
#include <memory>

#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"
#include "tables/TableItemData.h"

struct PopupPanel;
class BaseItemCellView;
class BaseItemCellViewModel;

// The popup "UnlockItemPopup" that presents a newly obtained unit: its card, its name in its grade's
// colour, its type and its description. It refuses to close for its first second, so that a tap meant
// for what was open before does not dismiss it unseen.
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
  const Tamborel::Table::ItemData& ItemData() const { return _typedModel->ItemData; }

 private:
  std::shared_ptr<UnlockItemPopupModel> _typedModel;
};

class UnlockItemPopupView : public BasePopupView {
 public:
  // How long the popup stays locked after it opens, in milliseconds of game time.
  static constexpr int kLockMs = 1000;

  static void Bind(UnlockItemPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Hides the lobby's tab bar while the popup is open.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  // Set by the template.
  engine::Ref<BaseItemCellView> _itemCellView;
  engine::Ref<engine::Image> _backImg;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _itemNameText;
  engine::Ref<engine::Text> _itemDescText;

 private:
  std::shared_ptr<BaseItemCellViewModel> _cell;
};
