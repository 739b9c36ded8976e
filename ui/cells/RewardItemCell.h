#pragma once
#include <memory>

#include "ui/cells/BaseItemCell.h"

// The reward-line cell: an item cell with the item's name, placed in the item reward popup's
// template (not pooled: it ends with the popup).
class RewardItemCellModel : public BaseItemCellModel {};

class RewardItemCellViewModel : public BaseItemCellViewModel {
 public:
  explicit RewardItemCellViewModel(std::shared_ptr<RewardItemCellModel> model)
      : BaseItemCellViewModel(std::move(model)) {}
};

class RewardItemCellView : public BaseItemCellView {
 public:
  void SetItemData(const Tamborel::Table::ItemData& itemData) override;

  engine::Ref<engine::Text> _nameText;
};
