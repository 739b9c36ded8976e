/*
 * Fills a two-column grid with gem pack cells taken from the shop table, either inside the lobby's
 * shop tab or as a popup on its own. The IsTab argument read by the model decides which, and the
 * view asks for it on entering, on injection and on leaving. Injection starts the cells: the view
 * tells its view model to walk the table, while the view's own CreateCell overload draws one cell
 * from the pool.
 */
#include "popups/ShopPopup.h"

#include "app/LocalizeManager.h"
#include "engine/di/IObjectResolver.h"
#include "popups/PopupTemplates.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/ShopGemCell.h"

IPopupModel* ShopPopupModel::Create(const PopupArgs& args) {
  return ReadArg(args, 0, IsTab) ? this : nullptr;
}

ShopPopupViewModel::ShopPopupViewModel(std::shared_ptr<ShopPopupModel> model,
                                       std::function<void(bool)> onComplete)
    : ListPopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<ShopPopupView>("ShopPopup");
}

void ShopPopupViewModel::CreateCell() {
  const auto* rows = Tamborel::Table::TableAccess::GetTableShopDictionary();
  if (rows == nullptr) return;
  for (const auto& [key, row] : *rows) {
    if (row.shopType() != ShopType::Shop || row.category() != 0) continue;
    auto model = std::make_shared<ShopGemCellModel>();
    // A row whose model refuses its key is left out, and the rest are still listed.
    if (model->Create({key}) != nullptr) AddCell(std::make_shared<ShopGemCellViewModel>(std::move(model)));
  }
}

void ShopPopupView::Bind(ShopPopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("Popup_Shop"));
  panel.desc->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  panel.grid->rectTransform().SetPlacement({0.04f, 0.16f}, {0.96f, 0.85f}, {0, 0}, {0, 0});
  panel.grid->_cnt = 2;
  view._dynamicGridLayout = panel.grid;
  view._btnObj = &panel.closeButton->gameObject();
  view.SetCloseButton(panel.closeButton);
}

// Without a view model the answer is false, so the popup is treated as standing on its own.
bool ShopPopupView::IsTab() const {
  const auto* viewModel = ViewModelAs<ShopPopupViewModel>();
  return viewModel != nullptr && viewModel->IsTab();
}

void ShopPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  ListPopupView::OnEnter(std::move(popupViewModel));
  if (_viewModel) _viewModel->SetLock(false);
  if (engine::GameObject* button = _btnObj.get()) button->SetActive(!IsTab());
}

void ShopPopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  if (!IsTab()) SetTab(false, false, true);
  if (auto* viewModel = dynamic_cast<ShopPopupViewModel*>(_viewModel.get())) viewModel->CreateCell();
}

void ShopPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  ShowPooledCell(CellTemplates::kShopGemCell, _dynamicGridLayout.get(), cellViewModel);
}

// Gives back the tab bar hidden on injection, before the base leaves, since IsTab still needs the
// view model.
void ShopPopupView::OnExit() {
  if (!IsTab()) SetTab(true, false, true);
  ListPopupView::OnExit();
}
