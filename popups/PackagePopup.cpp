/*
 * Lists the contents of one shop package and sells it through the purchase manager. The package
 * key from the model leads to a shop row, the row's item leads to a drop entry, and each item of
 * that entry becomes one cell. InjectViewModel starts this and also sets the price; the purchase
 * uses the same key and closes the popup once the store reports success.
 */
#include "popups/PackagePopup.h"

#include "app/LocalizeManager.h"
#include "app/PurchaseManager.h"
#include "engine/di/IObjectResolver.h"
#include "popups/PopupTemplates.h"
#include "tables/TableDropItemData.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/CellTemplates.h"

IPopupModel* PackagePopupModel::Create(const PopupArgs& args) {
  // A missing key is accepted and leaves PackageKey as it was; null is returned just when the
  // argument is refused by the read.
  return ReadOptionalArg(args, 0, PackageKey) ? this : nullptr;
}

PackagePopupViewModel::PackagePopupViewModel(std::shared_ptr<PackagePopupModel> model,
                                             std::function<void(bool)> onComplete)
    : ListPopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<PackagePopupView>("PackagePopup");
}

const Tamborel::Table::TableShopData* PackagePopupViewModel::ShopData() const {
  return PackageKey().empty() ? nullptr : Tamborel::Table::TableAccess::GetTableShopData(PackageKey());
}

void PackagePopupViewModel::CreateCell() {
  ClearCell();
  const auto* row = ShopData();
  // The row's item is used as the key of the drop table. If either lookup fails, the list stays
  // empty, since the old cells have been cleared by then.
  const auto* drop =
      row != nullptr ? Tamborel::Table::TableAccess::GetTableDropItemData(row->item()) : nullptr;
  if (drop == nullptr) return;
  for (const Tamborel::Table::ItemData& item : drop->GetAllRawItemDatas(false)) {
    auto model = std::make_shared<BaseItemCellModel>();
    // An item that the cell model refuses is left out, and the others are still listed.
    if (model->Create({item}) != nullptr) AddCell(std::make_shared<BaseItemCellViewModel>(std::move(model)));
  }
}

void PackagePopupView::Bind(PackagePopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("Popup_Package"));
  panel.desc->gameObject().SetActive(false);
  panel.grid->rectTransform().SetPlacement({0.04f, 0.18f}, {0.96f, 0.85f}, {0, 0}, {0, 0});
  panel.grid->_cnt = 4;
  view._dynamicGridLayout = panel.grid;
  view._costText = panel.okLabel;
  const engine::Ref<PackagePopupView> self(&view);
  panel.okButton->onClick().AddListener([self] {
    if (PackagePopupView* popup = self.get()) popup->OnClickPurchase();
  });
  view.SetCloseButton(panel.closeButton);
}

void PackagePopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  ListPopupView::OnEnter(std::move(popupViewModel));
  if (_viewModel) _viewModel->SetLock(false);
}

void PackagePopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  auto* viewModel = dynamic_cast<PackagePopupViewModel*>(_viewModel.get());
  if (viewModel != nullptr) {
    // The cells are built after the base class has been given the scope. The price below comes
    // from the same shop row, and a missing row gives a blank price.
    viewModel->CreateCell();
    const auto* row = viewModel->ShopData();
    if (engine::Text* cost = _costText.get())
      cost->SetText(row != nullptr ? LocalizeManagerExtension::CostLocalize(*row) : "");
  }
  SetTab(false, false, true);
}

void PackagePopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  ShowPooledCell(CellTemplates::kBaseItemCell, _dynamicGridLayout.get(), cellViewModel);
}

void PackagePopupView::OnClickPurchase() {
  const auto* viewModel = dynamic_cast<PackagePopupViewModel*>(_viewModel.get());
  if (viewModel == nullptr) return;
  // The store may answer long after the click, when the popup is already closed. The weak pointer
  // doesn't keep the view model alive for that time, and the answer is ignored once it is gone.
  const std::weak_ptr<IPopupViewModel> popup = _viewModel;
  PurchaseManager::Instance()->Purchase(viewModel->PackageKey(), [popup](bool success) {
    // A failed purchase leaves the popup open so that the player can try again.
    if (const auto open = popup.lock(); open != nullptr && success) open->Close(true);
  });
}

void PackagePopupView::OnExit() {
  SetTab(true, false, true);
  ListPopupView::OnExit();
}
