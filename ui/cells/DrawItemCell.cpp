/*
 * Builds and draws one draw-result card on top of the plain item cell. The model reads the item
 * through its base and then an optional bonus key, which the view model hands to the view to
 * switch the label and effect. SetItemData leaves the converted amount written but hidden, and
 * ConvertPlay later starts the animation that shows it.
 */
#include "ui/cells/DrawItemCell.h"

#include "app/LocalizeManager.h"
#include "app/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/EnumTable.h"
#include "framework/Enums.h"

namespace {

engine::GameObject* ParentObject(engine::Component& component) {
  engine::Transform* parent = component.transform().parent();
  return parent != nullptr ? &parent->gameObject() : nullptr;
}

}  // namespace

ICellModel* DrawItemCellModel::Create(const CellArgs& args) {
  if (BaseItemCellModel::Create(args) == nullptr) return nullptr;
  return Tamborel::ReadOptionalBoxedArg(args, 1, RewardKey, "DrawItemCellModel") ? this : nullptr;
}

// The base gets a copy and is built first; only then is the pointer moved into _drawModel, which
// RewardKey() dereferences.
DrawItemCellViewModel::DrawItemCellViewModel(std::shared_ptr<DrawItemCellModel> model)
    : BaseItemCellViewModel(model), _drawModel(std::move(model)) {}

void DrawItemCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  BaseItemCellView::Initialize(std::move(cellViewModel));
  const auto* viewModel = ViewModelAs<DrawItemCellViewModel>();
  const std::string rewardKey = viewModel != nullptr ? viewModel->RewardKey() : std::string();
  const bool hasReward = !rewardKey.empty();
  if (engine::Text* reward = _rewardText.get()) {
    // Both cases are set outright, since a pooled card may still show the label of its last use.
    if (engine::GameObject* label = ParentObject(*reward)) label->SetActive(hasReward);
    reward->SetText(hasReward ? LocalizeManagerExtension::Localize(rewardKey) : std::string());
  }
  if (engine::GameObject* effect = _effectObj.get()) effect->SetActive(hasReward);
  SoundManager::OnPlay(kSound);
}

void DrawItemCellView::SetItemData(const Tamborel::Table::ItemData& itemData) {
  BaseItemCellView::SetItemData(itemData);
  if (engine::Image* bg = _bgImg.get()) bg->SetEnabled(true);
  if (engine::Image* icon = _itemImg.get()) icon->SetEnabled(true);
  // A count of 5 shows "5"; 1 or less shows nothing.
  ShowCount(itemData.Cnt > 1 ? std::to_string(itemData.Cnt) : std::string());
  if (engine::Text* convert = _convertText.get()) {
    convert->SetText("<sprite=4>+" + std::to_string(itemData.Convert));
    if (engine::GameObject* parent = ParentObject(*convert)) parent->SetActive(false);
  }
  if (engine::Animator* animator = _animator.get()) {
    animator->Play("idle");
    const GradeType grade =
        itemData.TableItemData != nullptr ? itemData.TableItemData->grade() : GradeType::None;
    // Grade states sit on the second layer, so this does not replace "idle" on the first. An item
    // without a table row plays the state named for GradeType::None.
    animator->Play(Tamborel::EnumName(grade));
  }
}

void DrawItemCellView::ConvertPlay() {
  if (engine::Animator* animator = _animator.get()) animator->Play("action");
}
