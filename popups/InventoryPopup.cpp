/*
 * Lists the player's balances and items as a grid of cells, filled up with blank ones to a minimum
 * number. The view hands the container to the view model, whose CreateCell gathers the cell
 * models. The view's own CreateCell then shows a cell view model in a pooled cell of the grid.
 */
#include "popups/InventoryPopup.h"

#include "app/LocalizeManager.h"
#include "engine/di/IObjectResolver.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupTemplates.h"
#include "tables/TableItemData.h"
#include "tables/generated/TableAccess_TableItem.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/CellTemplates.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"

namespace {

// The balances the inventory lists, with the Item rows that show them (the inventory's own rows, so a
// drop or reward row of the same resource can change without moving the inventory's cells).
struct ListedResource {
  ResourceType type;
  const char* itemKey;
};
// Cells appear in this order, ahead of the items. A new entry needs the key of an Item row.
constexpr ListedResource kListedResources[] = {
    {ResourceType::PromoteCost, "Promote000"},
    {ResourceType::DrawCost, "Draw000"},
    {ResourceType::DrawConvert, "DrawConvert000"},
};

}  // namespace

InventoryPopupViewModel::InventoryPopupViewModel(std::shared_ptr<InventoryPopupModel> model,
                                                 std::function<void(bool)> onComplete)
    : ListPopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<InventoryPopupView>("InventoryPopup");
}

void InventoryPopupViewModel::InjectViewModel(engine::IObjectResolver& container) {
  // CreateCell takes no argument and reads this handle, so it has to be stored first.
  _container = container.Handle();
  CreateCell();
}

// Adds nothing when the cell model refuses its arguments, so a call does not guarantee a new cell.
void InventoryPopupViewModel::AddItemCell(const std::string& key, int32_t count) {
  auto model = std::make_shared<BaseItemCellModel>();
  if (model->Create({Tamborel::Table::ItemData(key, count, 0)}) == nullptr) return;
  AddCell(std::make_shared<BaseItemCellViewModel>(std::move(model)));
}

// Balances come first, then items, then blanks. Two balances and three items make five cells, and
// kMinCells minus five blanks follow; at kMinCells or more there are none. The filling loop counts
// cells, so it ends only if the cell model accepts a blank item.
void InventoryPopupViewModel::CreateCell() {
  // Starts from an empty list, so a second run does not double the cells.
  ClearCell();
  engine::IObjectResolver* container = _container.get();
  auto* profile = container != nullptr ? container->TryResolve<UserDataDefault>() : nullptr;
  auto* items = container != nullptr ? container->TryResolve<UserDataItem>() : nullptr;
  if (profile != nullptr) {
    for (const ListedResource& listed : kListedResources) {
      const auto* balance = profile->GetResource(listed.type);
      // A balance of 0 or less gets no cell.
      if (balance != nullptr && balance->Value() > 0) AddItemCell(listed.itemKey, balance->Value());
    }
  }
  if (items != nullptr) {
    for (const auto& [key, count] : items->ItemDic()) {
      const auto* row = Tamborel::Table::TableAccess::GetTableItemData(key);
      // Items without a table row or of another type are left out. The count is not tested, so an
      // item held 0 times would still get a cell.
      if (row != nullptr && row->itemType() == ItemType::Item) AddItemCell(key, count);
    }
  }
  while (_cells.Count() < kMinCells) AddItemCell(std::string(), 0);
}

void InventoryPopupView::Bind(InventoryPopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("Popup_Inventory"));
  panel.desc->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  // The grid takes the room of the text.
  panel.grid->rectTransform().SetPlacement({0.04f, 0.16f}, {0.96f, 0.85f}, {0, 0}, {0, 0});
  panel.grid->_cnt = 5;
  // The view's CreateCell uses this grid as the parent of its pooled cells.
  view._dynamicGridLayout = panel.grid;
  view.SetCloseButton(panel.closeButton);
}

void InventoryPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  ListPopupView::OnEnter(std::move(popupViewModel));
  // Nothing here has to be waited for, so the popup can be closed as soon as it opens.
  if (_viewModel) _viewModel->SetLock(false);
}

void InventoryPopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  SetTab(false, false, true);
  if (auto* viewModel = dynamic_cast<InventoryPopupViewModel*>(_viewModel.get()))
    viewModel->InjectViewModel(container);
}

void InventoryPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  ShowPooledCell(CellTemplates::kBaseItemCell, _dynamicGridLayout.get(), cellViewModel);
}

void InventoryPopupView::OnExit() {
  // Brings back the tab bar hidden in InjectViewModel.
  SetTab(true, false, true);
  ListPopupView::OnExit();
}
