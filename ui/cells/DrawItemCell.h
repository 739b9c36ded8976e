#pragma once
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "ui/cells/BaseItemCell.h"

// The draw-result card "DrawItemCell": an item cell that plays its grade's reveal, with an optional
// bonus label and the duplicates converted by the draw ("action" reveals them).
class DrawItemCellModel : public BaseItemCellModel {
 public:
  // [0] ItemData; [1] RewardKey: the bonus label's text key, or null (or left out) for none.
  ICellModel* Create(const CellArgs& args) override;

  std::string RewardKey;
};

class DrawItemCellViewModel : public BaseItemCellViewModel {
 public:
  explicit DrawItemCellViewModel(std::shared_ptr<DrawItemCellModel> model);
  const std::string& RewardKey() const { return _drawModel->RewardKey; }

 private:
  std::shared_ptr<DrawItemCellModel> _drawModel;
};

class DrawItemCellView : public BaseItemCellView {
 public:
  static constexpr const char* kSound = "GatchaCard000";

  // Draws the card, shows the bonus label and its effect only with a RewardKey, and plays the card's
  // sound.
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;
  // Plain digits for the count, the converted amount hidden until "action", then "idle" and the
  // grade's state.
  void SetItemData(const Tamborel::Table::ItemData& itemData) override;
  // Reveals the converted amount.
  void ConvertPlay();

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<engine::Text> _convertText;
  engine::Ref<engine::GameObject> _effectObj;
};
