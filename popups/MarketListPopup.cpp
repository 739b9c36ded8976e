/*
 * Builds the market list from the shop table and keeps two texts current, the reset countdown and
 * the DrawConvert amount. Bind lays out the panel, OnEnter starts the countdown and listens for
 * cells, and InjectViewModel then has the view model walk the table, with each product coming back
 * to the view through CreateCell. Entering must therefore come before injection. Both text
 * subscriptions share _disposables, which OnExit clears.
 */
#include "popups/MarketListPopup.h"

#include "app/LocalizeManager.h"
#include "app/TimeManager.h"
#include "engine/di/IObjectResolver.h"
#include "popups/PopupTemplates.h"
#include "tables/TableDropItemData.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/ProductItemCell.h"
#include "userdata/UserDataDefault.h"

MarketListPopupViewModel::MarketListPopupViewModel(std::shared_ptr<MarketListPopupModel> model,
                                                   std::function<void(bool)> onComplete)
    : ListPopupViewModel(std::move(model), std::move(onComplete)) {
  SetView<MarketListPopupView>("MarketListPopup");
}

void MarketListPopupViewModel::InjectViewModel(engine::IObjectResolver& container) {
  _container = container.Handle();
  // CreateCell adds to the list without clearing it, so a second injection of the same view model
  // would list each product twice.
  CreateCell();
}

void MarketListPopupViewModel::CreateCell() {
  const auto* rows = Tamborel::Table::TableAccess::GetTableShopDictionary();
  if (rows == nullptr) return;
  for (const auto& [key, row] : *rows) {
    if (row.shopType() != ShopType::Market) continue;
    // The cell shows the first entry of what a purchase grants (every entry of the drop), so that a
    // row of several entries never shows one thing and gives another.
    const auto* drop = Tamborel::Table::TableAccess::GetTableDropItemData(row.item());
    // A row whose item names no drop, or whose drop grants nothing, ends up with an empty vector
    // and is left out of the list.
    const auto granted = drop != nullptr ? drop->GetAllItemDatas() : std::vector<Tamborel::Table::ItemData>();
    if (granted.empty()) continue;
    auto model = std::make_shared<ProductItemCellModel>();
    // The row's key travels with the item because the item alone does not tell which Shop row is
    // on sale.
    if (model->Create({granted.front(), key}) != nullptr)
      AddCell(std::make_shared<ProductItemCellViewModel>(std::move(model)));
  }
}

void MarketListPopupView::Bind(MarketListPopupView& view, const PopupPanel& panel) {
  panel.title->SetText(LocalizeManagerExtension::Localize("Popup_Market"));
  panel.grid->rectTransform().SetPlacement({0.04f, 0.16f}, {0.96f, 0.8f}, {0, 0}, {0, 0});
  panel.grid->_cnt = 3;
  view._dynamicGridLayout = panel.grid;
  // The text line holds the weekly reset on the left and the DrawConvert held on the right.
  panel.desc->rectTransform().SetPlacement({0.05f, 0.81f}, {0.5f, 0.86f}, {0, 0}, {0, 0});
  panel.desc->SetAlignment(engine::TextAnchor::MiddleLeft);
  view._timeText = panel.desc;
  engine::GameObject* held = engine::GameObject::Create("DrawConvert", &panel.body->transform());
  held->AddComponent<engine::RectTransform>()->SetPlacement({0.5f, 0.81f}, {0.95f, 0.86f}, {0, 0}, {0, 0});
  auto* heldText = held->AddComponent<engine::Text>();
  heldText->SetFontSize(40);
  heldText->SetAlignment(engine::TextAnchor::MiddleRight);
  // With the raycast target off, this text does not catch touches.
  heldText->SetRaycastTarget(false);
  view._drawConvertText = heldText;
  // Buying starts from the cells, so the panel's OK button has no part here.
  panel.okButton->gameObject().SetActive(false);
  view.SetCloseButton(panel.closeButton);
}

void MarketListPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  ListPopupView::OnEnter(std::move(popupViewModel));
  // The callback holds a Ref to the text instead of `this` and checks it at each tick, so a text
  // that is already gone is skipped.
  const engine::Ref<engine::Text> time = _timeText;
  TimeManager::Instance()
      ->RemainWeek()
      .Subscribe([time](int64_t remain) {
        if (engine::Text* text = time.get()) text->SetText(LocalizeManagerExtension::LocalizeDHM(remain));
      })
      .AddTo(_disposables);
  if (_viewModel) _viewModel->SetLock(false);
}

void MarketListPopupView::InjectViewModel(engine::IObjectResolver& container) {
  ListPopupView::InjectViewModel(container);
  if (auto* profile = container.TryResolve<UserDataDefault>()) {
    // Without a profile or a DrawConvert entry the amount is not filled in, but the cells are
    // still built below.
    if (const auto* held = profile->GetResource(ResourceType::DrawConvert)) {
      const engine::Ref<engine::Text> text = _drawConvertText;
      held->Subscribe([text](int32_t value) {
            if (engine::Text* shown = text.get()) shown->SetText(std::to_string(value));
          })
          .AddTo(_disposables);
    }
  }
  SetTab(false, false, true);
  if (auto* viewModel = dynamic_cast<MarketListPopupViewModel*>(_viewModel.get()))
    viewModel->InjectViewModel(container);
}

void MarketListPopupView::CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) {
  DynamicGridLayout* grid = _dynamicGridLayout.get();
  if (grid == nullptr) return;
  // ShowPooledCell would return a plain BaseCellView that is already injected; here the tap action
  // is set on the concrete type before injection.
  auto* cell = TakeCellView<ProductItemCellView>(CellTemplates::kProductItemCell, grid->transform());
  if (cell == nullptr) return;
  cell->Initialize(cellViewModel);
  cell->SetOnClickAction(true);
  if (engine::IObjectResolver* container = _container.get()) container->Inject(*cell);
}

void MarketListPopupView::OnExit() {
  // The subscriptions end first, so no countdown or amount change reaches the view while the base
  // class handles the exit.
  _disposables.Clear();
  SetTab(true, false, true);
  ListPopupView::OnExit();
}
