#include "popups/BaseItemListPopup.h"

#include "app/PoolManager.h"
#include "engine/core/Log.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Text.h"
#include "popups/PopupTemplates.h"

IPopupModel* BaseItemListPopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, ItemDrawResult) ? this : nullptr;
}

BaseItemListPopupViewModel::BaseItemListPopupViewModel(std::shared_ptr<BaseItemListPopupModel> model,
                                                       std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<BaseItemListPopupView>("ItemListPopup/BaseItemListPopup");
}

const std::vector<Tamborel::Table::ItemData>& BaseItemListPopupViewModel::Items() const {
  return _typedModel->ItemDrawResult.ItemDataList();
}

void BaseItemListPopupViewModel::CreateCell() {
  auto self = std::dynamic_pointer_cast<BaseItemListPopupViewModel>(weak_from_this().lock());
  if (!self) {
    engine::Debug::LogError("An item list popup must be held by a shared pointer");
    return;
  }
  AnnounceCells(std::move(self)).Forget();
}

engine::Task<> BaseItemListPopupViewModel::AnnounceCells(std::shared_ptr<BaseItemListPopupViewModel> self) {
  co_await self->CreateCellAsync();
}

engine::Task<> BaseItemListPopupViewModel::CreateCellAsync() {
  SetLock(true);
  // A copy: the list may be replaced while the cells appear.
  const std::vector<Tamborel::Table::ItemData> items = Items();
  for (const Tamborel::Table::ItemData& item : items) {
    if (IsClose()) co_return;
    _onCreateCellCommand.Execute(item);
    co_await engine::DelayFrame(4);
  }
  SetLock(false);
}

void BaseItemListPopupViewModel::Dispose() {
  _onCreateCellCommand.Dispose();
  BasePopupViewModel::Dispose();
}

void BaseItemListPopupView::Bind(BaseItemListPopupView& view, const PopupPanel& panel) {
  panel.title->SetText("Items");
  panel.okButton->gameObject().SetActive(false);
  view._dynamicGridLayout = panel.grid;
  view.SetCloseButton(panel.closeButton);
}

void BaseItemListPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  if (auto* viewModel = dynamic_cast<BaseItemListPopupViewModel*>(_viewModel.get())) {
    _cellSubscription = viewModel->OnCreateCellCommand().Subscribe(
        [this](const Tamborel::Table::ItemData& item) { CreateCell(item); });
  }
}

void BaseItemListPopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  if (auto* viewModel = dynamic_cast<BaseItemListPopupViewModel*>(_viewModel.get())) viewModel->CreateCell();
}

void BaseItemListPopupView::CreateCell(const Tamborel::Table::ItemData& item) {
  Pool* pool = PoolManager::UIPool();
  engine::GridLayoutGroup* grid = _dynamicGridLayout.get();
  if (pool == nullptr || grid == nullptr) return;
  engine::GameObject* cell = pool->Get<engine::GameObject>("BaseItemCell", &grid->transform(), {});
  if (cell == nullptr) return;
  const std::string key = item.TableItemData ? item.TableItemData->Key() : std::string("?");
  if (auto* label = cell->GetComponentInChildren<engine::Text>())
    label->SetText(key + " x" + std::to_string(item.Cnt));
  _cells.push_back({engine::Ref<engine::GameObject>(cell), Pool::Generation(*cell)});
}

void BaseItemListPopupView::OnExit() {
  if (Pool* pool = PoolManager::UIPool()) {
    // Last to first, so the pool hands them out again in the order they came.
    for (auto it = _cells.rbegin(); it != _cells.rend(); ++it) {
      if (it->object && Pool::Generation(*it->object) == it->generation) pool->Release(it->object.get());
    }
  }
  _cells.clear();
  BasePopupView::OnExit();
}
