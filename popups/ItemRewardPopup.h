#pragma once
#include <functional>
#include <memory>

#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"
#include "tables/TableItemData.h"
#include "ui/cells/RewardItemCell.h"

#include "popups/PopupTemplates.h"

// The item reward "ItemRewardPopup": one entry as a reward-line cell with its description; it can be
// closed after 100 ms of game time.
class ItemRewardPopupModel : public BasePopupModel {
 public:
  // [0] ItemData: the item, its count and its converted count.
  IPopupModel* Create(const PopupArgs& args) override;

  Tamborel::Table::ItemData ItemData;
};

class ItemRewardPopupViewModel : public BasePopupViewModel {
 public:
  ItemRewardPopupViewModel(std::shared_ptr<ItemRewardPopupModel> model,
                           std::function<void(bool)> onComplete = {});
  const Tamborel::Table::ItemData& ItemData() const { return _typedModel->ItemData; }

 private:
  std::shared_ptr<ItemRewardPopupModel> _typedModel;
};

class ItemRewardPopupView : public BasePopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{800, 900};
  static constexpr int kUnlockMs = 100;

  static void Bind(ItemRewardPopupView& view, const PopupPanel& panel);

  // Binds the template's cell to the entry, shows the item's description and unlocks after kUnlockMs.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;

  engine::Ref<RewardItemCellView> _rewardItemCellView;
  engine::Ref<engine::Text> _descText;

 private:
  // The cell is part of the template: it ends with the popup, and is never disposed to the pool.
  std::shared_ptr<RewardItemCellViewModel> _rewardCell;
};
