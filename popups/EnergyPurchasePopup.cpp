/*
 * Builds and runs a popup with two offers side by side, where index 0 or 1 picks the same offer in
 * every array. Bind makes the widgets and keeps references to them, and OnEnter fills in each
 * offer's item and price from its Shop row. InjectViewModel adds what comes from the container:
 * the gem balance and the stock left. A press goes through OnClickPurchase, which checks the stock
 * again, and the purchase's answer leads back to UpdateCount.
 */
#include "popups/EnergyPurchasePopup.h"

#include "app/LocalizeManager.h"
#include "app/PurchaseManager.h"
#include "engine/di/IObjectResolver.h"
#include "framework/Util.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "tables/TableDropItemData.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/CellTemplates.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataShop.h"

namespace {

// An empty key gives null without asking the table, so an offer that was not passed in counts as
// one without a row.
const Tamborel::Table::TableShopData* Row(const std::string& key) {
  return key.empty() ? nullptr : Tamborel::Table::TableAccess::GetTableShopData(key);
}

}  // namespace

IPopupModel* EnergyPurchasePopupModel::Create(const PopupArgs& args) {
  // The keys are read in order, and a refused first argument leaves GemKey unread. Null tells the
  // caller that no popup may open.
  return ReadOptionalArg(args, 0, AdsKey) && ReadOptionalArg(args, 1, GemKey) ? this : nullptr;
}

// Members are initialised in the order the header declares them, so both rows are looked up
// through model before the last initialiser moves it away. Declaring _typedModel ahead of the rows
// would leave model null when its keys are read.
EnergyPurchasePopupViewModel::EnergyPurchasePopupViewModel(std::shared_ptr<EnergyPurchasePopupModel> model,
                                                           std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)),
      AdsShopData(Row(model->AdsKey)),
      GemShopData(Row(model->GemKey)),
      _typedModel(std::move(model)) {
  SetView<EnergyPurchasePopupView>("EnergyPurchasePopup");
}

// The reference points into the model, so it must not be kept longer than this view model.
const std::string& EnergyPurchasePopupViewModel::OfferKey(int index) const {
  return index == 0 ? _typedModel->AdsKey : _typedModel->GemKey;
}

void EnergyPurchasePopupView::Bind(EnergyPurchasePopupView& view, const PopupPanel& panel) {
  engine::Transform& body = panel.body->transform();
  panel.title->SetText(LocalizeManagerExtension::Localize("Popup_Energy"));
  // The panel's description text is reused as the gem balance, right-aligned near the top;
  // InjectViewModel fills it through gemText.
  panel.desc->SetAlignment(engine::TextAnchor::MiddleRight);
  panel.desc->rectTransform().SetPlacement({0.5f, 0.78f}, {0.95f, 0.85f}, {0, 0}, {0, 0});
  view.gemText = panel.desc;
  panel.grid->gameObject().SetActive(false);
  panel.okButton->gameObject().SetActive(false);
  // The click listeners hold this reference instead of a bare pointer, so a press that comes after
  // the view is gone finds null and does nothing.
  const engine::Ref<EnergyPurchasePopupView> self(&view);
  for (int i = 0; i < kOffers; ++i) {
    // Centre of the offer's column. The stock text reaches 0.22 to each side, so the columns span
    // 0.05 to 0.49 and 0.51 to 0.95 and do not overlap.
    const float x = i == 0 ? 0.27f : 0.73f;
    engine::GameObject* cell = engine::GameObject::Create("Item", &body);
    cell->AddComponent<engine::RectTransform>()->SetPlacement({x, 0.6f}, {x, 0.6f}, {200, 200}, {0, 0});
    view._itemCellViews[i] = CellTemplates::BuildBaseItemCell(*cell);
    view._remainText[i] = popupparts::Text(body, "Remain", 36, {x - 0.22f, 0.44f}, {x + 0.22f, 0.5f});
    engine::Button* buy =
        popupparts::ButtonWithCaption(body, "Purchase", "", popupparts::kGo, {x, 0.34f}, {380, 110});
    // The caption starts empty and gets the price in OnEnter. It is found by its child name
    // without a null check, so "Label" must match what ButtonWithCaption creates.
    view._costText[i] = buy->transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    buy->onClick().AddListener([self, i] {
      if (EnergyPurchasePopupView* popup = self.get()) popup->OnClickPurchase(i);
    });
    view._purchaseBtns[i] = buy;
  }
  view.SetCloseButton(panel.closeButton);
}

void EnergyPurchasePopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  const auto* energy = ViewModelAs<EnergyPurchasePopupViewModel>();
  for (int i = 0; energy != nullptr && i < kOffers; ++i) {
    // The Shop row's item is used as the key of a DropItem row, and the first item of that row's
    // result stands for the offer. With no row, no drop or a refused cell model, the item cell is
    // left uninitialised.
    const auto* row = energy->OfferShopData(i);
    const auto* drop =
        row != nullptr ? Tamborel::Table::TableAccess::GetTableDropItemData(row->item()) : nullptr;
    const auto roll = drop != nullptr ? drop->GetDropItem(1) : std::vector<Tamborel::Table::ItemData>();
    auto model = std::make_shared<BaseItemCellModel>();
    if (!roll.empty() && model->Create({roll.front()}) != nullptr) {
      _cells[i] = std::make_shared<BaseItemCellViewModel>(std::move(model));
      if (BaseItemCellView* cell = _itemCellViews[i].get()) cell->Initialize(_cells[i]);
    }
    if (engine::Text* cost = _costText[i].get())
      cost->SetText(row != nullptr ? LocalizeManagerExtension::CostLocalize(*row) : "");
  }
  // Runs even when neither offer has a row, so an empty popup can still be closed.
  if (_viewModel) _viewModel->SetLock(false);
}

void EnergyPurchasePopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  SetTab(false, false, true);
  if (auto* profile = container.TryResolve<UserDataDefault>()) {
    if (const auto* gems = profile->GetResource(ResourceType::Gem)) {
      const engine::Ref<engine::Text> text = gemText;
      // The callback captures the text reference rather than the view, and the subscription
      // belongs to _disposables, which OnExit clears.
      gems->Subscribe([text](int32_t value) {
            if (engine::Text* shown = text.get()) shown->SetText(Tamborel::Util::FormatN0(value));
          })
          .AddTo(_disposables);
    }
  }
  UpdateCount();
}

// A missing shop or product counts as 0 left. With 3 left the text gets "3" and the button can be
// pressed; with 0 it still shows the number but the button is off.
void EnergyPurchasePopupView::UpdateCount() {
  const auto* energy = ViewModelAs<EnergyPurchasePopupViewModel>();
  engine::IObjectResolver* container = _container.get();
  auto* shop = container != nullptr ? container->TryResolve<UserDataShop>() : nullptr;
  for (int i = 0; energy != nullptr && i < kOffers; ++i) {
    const ProductData* product = shop != nullptr ? shop->GetProductData(energy->OfferKey(i)) : nullptr;
    const int32_t remain = product != nullptr ? product->RemainCount() : 0;
    if (engine::Text* text = _remainText[i].get())
      text->SetText(LocalizeManagerExtension::Format(LocalizeManagerExtension::Localize("PopupEnergy001"),
                                                     {std::to_string(remain)}));
    if (engine::Button* button = _purchaseBtns[i].get()) button->SetInteractable(remain > 0);
  }
}

void EnergyPurchasePopupView::OnClickPurchase(int index) {
  const auto* energy = ViewModelAs<EnergyPurchasePopupViewModel>();
  engine::IObjectResolver* container = _container.get();
  auto* shop = container != nullptr ? container->TryResolve<UserDataShop>() : nullptr;
  if (energy == nullptr || shop == nullptr) return;
  // Folds any index other than 0 to the gem offer, as OfferKey does.
  const int offer = index != 0 ? 1 : 0;
  const ProductData* product = shop->GetProductData(energy->OfferKey(offer));
  // The button's state dates from the last UpdateCount, so the stock is read afresh before buying.
  if (product == nullptr || product->RemainCount() < 1) return;
  const engine::Ref<EnergyPurchasePopupView> self(this);
  // The result is ignored because the stocks are redrawn from the shop data either way. The answer
  // may come after the popup has gone, which the reference check covers.
  PurchaseManager::Instance()->Purchase(energy->OfferKey(offer), [self](bool) {
    if (EnergyPurchasePopupView* popup = self.get()) popup->UpdateCount();
  });
}

void EnergyPurchasePopupView::OnExit() {
  // Ends the gem subscription, then brings back the tab bar that InjectViewModel hid.
  _disposables.Clear();
  SetTab(true, false, true);
  BasePopupView::OnExit();
}
