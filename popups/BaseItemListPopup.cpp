/*
 * Shows the items of a draw result, adding their cells one after another. The view's injection
 * starts the view model's CreateCell, which launches a coroutine that nobody awaits; each cell it
 * adds comes back to the view to be taken from the pool. The popup stays locked until the last
 * cell is in place.
 */
#include "popups/BaseItemListPopup.h"

#include "app/LocalizeManager.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Text.h"
#include "popups/PopupTemplates.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/CellTemplates.h"

IPopupModel* BaseItemListPopupModel::Create(const PopupArgs& args) {
  // The draw result is required: without it the model is refused, so Items() can rely on it.
  return ReadArg(args, 0, ItemDrawResult) ? this : nullptr;
}

BaseItemListPopupViewModel::BaseItemListPopupViewModel(std::shared_ptr<BaseItemListPopupModel> model,
                                                       std::function<void(bool)> onComplete)
    : ListPopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  // _typedModel gets the pointer after the base has copied it; moving it into the base would leave
  // the member null.
  SetView<BaseItemListPopupView>("ItemListPopup/BaseItemListPopup");
}

const std::vector<Tamborel::Table::ItemData>& BaseItemListPopupViewModel::Items() const {
  return _typedModel->ItemDrawResult.ItemDataList();
}

void BaseItemListPopupViewModel::CreateCell() {
  // The view model must already be held by a shared pointer here, so this cannot be called from a
  // constructor.
  auto self = std::dynamic_pointer_cast<BaseItemListPopupViewModel>(weak_from_this().lock());
  if (!self) {
    engine::Debug::LogError("An item list popup must be held by a shared pointer");
    return;
  }
  AnnounceCells(std::move(self)).Forget();
}

// The parameter lives in this coroutine's frame and keeps the view model alive until the last
// cell, since CreateCellAsync itself holds only a plain this.
engine::Task<> BaseItemListPopupViewModel::AnnounceCells(std::shared_ptr<BaseItemListPopupViewModel> self) {
  co_await self->CreateCellAsync();
}

engine::Task<> BaseItemListPopupViewModel::CreateCellAsync() {
  SetLock(true);
  // A copy: the list may be replaced while the cells appear.
  const std::vector<Tamborel::Table::ItemData> items = Items();
  for (const Tamborel::Table::ItemData& item : items) {
    // Closed meanwhile (a close of every popup): no more cells for a view that has gone.
    if (IsClose()) co_return;
    AddItemCell(item);
    // Spaces the cells four frames apart: three items appear at frames 0, 4 and 8, and the popup
    // unlocks at 12. An empty list unlocks at once.
    co_await engine::DelayFrame(4);
  }
  SetLock(false);
}

void BaseItemListPopupViewModel::AddItemCell(const Tamborel::Table::ItemData& item) {
  auto model = std::make_shared<BaseItemCellModel>();
  // An item the cell model refuses gets no cell but still takes its four frames.
  if (model->Create({item}) != nullptr) AddCell(std::make_shared<BaseItemCellViewModel>(std::move(model)));
}

void BaseItemListPopupView::Bind(BaseItemListPopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("Popup_ItemList"));
  panel.okButton->gameObject().SetActive(false);
  view._dynamicGridLayout = panel.grid;
  view.SetCloseButton(panel.closeButton);
}

void BaseItemListPopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  // Comes after the base injection, as the new cells are injected through _container.
  if (auto* viewModel = dynamic_cast<BaseItemListPopupViewModel*>(_viewModel.get())) viewModel->CreateCell();
  SetTab(false, false, true);
}

void BaseItemListPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  DynamicGridLayout* grid = _dynamicGridLayout.get();
  if (grid == nullptr) return;
  BaseItemCellView* cell = TakeCellView<BaseItemCellView>(CellTemplate(), grid->transform());
  if (cell == nullptr) return;
  // Item cells use nothing of the view model when injected, so they may be injected first.
  if (engine::IObjectResolver* container = _container.get()) container->Inject(*cell);
  cell->Initialize(cellViewModel);
}

const char* BaseItemListPopupView::CellTemplate() const {
  // The template named here must carry a BaseItemCellView, because CreateCell takes it from the
  // pool as that type.
  return CellTemplates::kBaseItemCell;
}

void BaseItemListPopupView::OnExit() {
  // Brings back the tab bar hidden in InjectViewModel.
  SetTab(true, false, true);
  ListPopupView::OnExit();
}
