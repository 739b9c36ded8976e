/*
 * Draws a gem pack from its Shop row and starts its purchase on tap. The model carries just the
 * row key; binding follows it to the Shop row, then to the drop row and its first item. A gap
 * anywhere in that chain leaves the fields that depend on it blank.
 */
#include "ui/cells/ShopGemCell.h"

#include "app/LocalizeManager.h"
#include "app/PurchaseManager.h"
#include "app/ResourceManager.h"
#include "framework/Util.h"
#include "tables/TableDropItemData.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableShop.h"

// The key is not looked up here, so an unknown one still makes a cell, which Initialize draws
// empty.
ICellModel* ShopGemCellModel::Create(const CellArgs& args) {
  return ReadArg(args, 0, ShopKey) ? this : nullptr;
}

ShopGemCellViewModel::ShopGemCellViewModel(std::shared_ptr<ShopGemCellModel> model)
    : BaseCellViewModel(model), _gemModel(std::move(model)) {}

void ShopGemCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  BaseCellView::Initialize(std::move(cellViewModel));
  const auto* viewModel = ViewModelAs<ShopGemCellViewModel>();
  const auto* row =
      viewModel != nullptr ? Tamborel::Table::TableAccess::GetTableShopData(viewModel->ShopKey()) : nullptr;
  const auto* drop =
      row != nullptr ? Tamborel::Table::TableAccess::GetTableDropItemData(row->item()) : nullptr;
  const auto items =
      drop != nullptr ? drop->GetAllRawItemDatas(false) : std::vector<Tamborel::Table::ItemData>();
  const Tamborel::Table::ItemData first = items.empty() ? Tamborel::Table::ItemData() : items.front();
  if (engine::Image* icon = _iconImg.get()) {
    // Hiding the icon without an item keeps a reused view from showing its previous pack's sprite.
    icon->gameObject().SetActive(first.TableItemData != nullptr);
    if (first.TableItemData != nullptr)
      icon->SetSprite(ResourceManager::GetSprite(first.TableItemData->icon()));
  }
  if (engine::Text* reward = _rewardText.get())
    reward->SetText(first.TableItemData != nullptr ? Tamborel::Util::FormatN0(first.Cnt) : "");
  if (engine::Text* cost = _costText.get())
    cost->SetText(row != nullptr ? LocalizeManagerExtension::CostLocalize(*row) : "");
}

void ShopGemCellView::OnClickCell() {
  // The result is ignored because nothing drawn here depends on it.
  if (const auto* viewModel = ViewModelAs<ShopGemCellViewModel>())
    PurchaseManager::Instance()->IndependentPurchase(viewModel->ShopKey(), [](bool) {});
}
