/*
 * Shows one granted item as a reward cell with its description, building the cell once in Bind and
 * filling it in OnEnter when the view model is known.
 */
#include "popups/ItemRewardPopup.h"

#include "app/LocalizeManager.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupTemplates.h"
#include "popups/UnlockAfter.h"
#include "ui/cells/CellTemplates.h"

// Null signals a missing or unreadable item argument.
IPopupModel* ItemRewardPopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, ItemData) ? this : nullptr;
}

ItemRewardPopupViewModel::ItemRewardPopupViewModel(std::shared_ptr<ItemRewardPopupModel> model,
                                                   std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<ItemRewardPopupView>("ItemRewardPopup");
}

void ItemRewardPopupView::Bind(ItemRewardPopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("Popup_ItemReward"));
  panel.okButton->gameObject().SetActive(false);
  // The cell stands where the grid would be, the description below it.
  panel.grid->gameObject().SetActive(false);
  engine::GameObject* cell = engine::GameObject::Create("RewardItemCell", &panel.body->transform());
  // The cell is built straight into the panel, so OnEnter only has to bind data to it.
  view._rewardItemCellView = CellTemplates::BuildRewardItemCell(*cell);
  cell->GetComponent<engine::RectTransform>()->SetPlacement({0.5f, 0.62f}, {0.5f, 0.62f}, {220, 220}, {0, 0});
  panel.desc->rectTransform().SetPlacement({0.05f, 0.2f}, {0.95f, 0.4f}, {0, 0}, {0, 0});
  view._descText = panel.desc;
  view.SetCloseButton(panel.closeButton);
}

void ItemRewardPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  if (const auto* viewModel = ViewModelAs<ItemRewardPopupViewModel>()) {
    auto model = std::make_shared<RewardItemCellModel>();
    // A rejected item leaves the cell unbound, yet the description below is still set.
    if (model->Create({viewModel->ItemData()}) != nullptr) {
      _rewardCell = std::make_shared<RewardItemCellViewModel>(std::move(model));
      if (RewardItemCellView* cell = _rewardItemCellView.get()) cell->Initialize(_rewardCell);
    }
    // The item may have no table row; the text is then cleared so that no template text remains.
    const Tamborel::Table::TableItemData* row = viewModel->ItemData().TableItemData;
    if (engine::Text* desc = _descText.get())
      desc->SetText(row != nullptr ? LocalizeManagerExtension::Localize(row->desc()) : std::string());
  }
  // Stands outside the condition, so the popup can be closed even when there was no matching view
  // model to show.
  UnlockAfter(*this, kUnlockMs);
}
