/*
 * Lets the player pick a quantity of one market product and buys it in a single step.
 * InjectViewModel fixes the paying resource and the maximum, then ties the texts and the slider to
 * the view model's Quantity. The step buttons, the maximum button and the slider write only to
 * Quantity, and its subscription redraws the slider, the cost and the number, so the controls
 * cannot drift apart. The buy button runs Purchase under a lock, and the popup closes with its
 * result.
 */
#include "popups/MarketPurchasePopup.h"

#include <algorithm>
#include <string>

#include "app/LocalizeManager.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/task/Waits.h"
#include "framework/Util.h"
#include "popups/PopupParts.h"
#include "popups/PopupTemplates.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/ProductItemCell.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataShop.h"

// Returning null refuses the popup. The view model's ShopData() dereferences the pointer without a
// check, so a model must not be used unless Create has succeeded and left ShopData set.
IPopupModel* MarketPurchasePopupModel::Create(const PopupArgs& args) {
  std::string key;
  if (!ReadArg(args, 0, ItemData) || !ReadArg(args, 1, key)) return nullptr;
  ShopData = Tamborel::Table::TableAccess::GetTableShopData(key);
  if (ShopData == nullptr) {
    RefuseArg(1, "names no Shop row");
    return nullptr;
  }
  return this;
}

// The base class receives a copy of the pointer because it is initialized before _typedModel.
// Moving `model` into the base would leave _typedModel null, and each accessor that reads through
// it would fail.
MarketPurchasePopupViewModel::MarketPurchasePopupViewModel(std::shared_ptr<MarketPurchasePopupModel> model,
                                                           std::function<void(bool)> onComplete)
    : BasePopupViewModel(model, std::move(onComplete)), _typedModel(std::move(model)) {
  SetView<MarketPurchasePopupView>("MarketPurchasePopup");
}

void MarketPurchasePopupViewModel::InjectViewModel(engine::IObjectResolver& container) {
  _container = container.Handle();
  auto* shop = container.TryResolve<UserDataShop>();
  auto* profile = container.TryResolve<UserDataDefault>();
  const ProductData* product = shop != nullptr ? shop->GetProductData(ShopData().Key()) : nullptr;
  // The leading :: picks the free function; inside this class the plain name means the member
  // getter, which takes no argument.
  _resourceType = ::PayingResource(ShopData().purchaseType());
  const auto* held = profile != nullptr ? profile->GetResource(_resourceType) : nullptr;
  const int32_t price = ShopData().price();
  // The price test comes before the division, so a price of 0 never reaches it. Integer division
  // drops the remainder: 250 held at a price of 60 gives 4.
  _maxPurchaseCount =
      _resourceType == ResourceType::None || price <= 0 || held == nullptr ? 0 : held->Value() / price;
  // The purchases left cap the affordable count: 4 affordable with 3 left gives 3. When the shop
  // data has no entry for this row, the maximum is 0.
  _maxPurchaseCount = std::min(_maxPurchaseCount, product != nullptr ? product->RemainCount() : 0);
}

// The sum is taken in 64 bits so that a large step cannot overflow before it is limited. With a
// maximum of 12, a quantity of 8 plus 10 makes 18 and returns 12, while 5 minus 10 makes -5 and
// returns 1.
int32_t MarketPurchasePopupViewModel::StepQuantity(int32_t add) const {
  const int64_t sum = static_cast<int64_t>(Quantity.Value()) + add;
  if (sum > _maxPurchaseCount) return _maxPurchaseCount;
  if (sum < 2) return 1;
  return static_cast<int32_t>(sum);
}

// The lock is on before the spend and stays on until the next frame, so OnClickPurchase refuses
// further taps in between. The purchase itself finishes before the wait. If the container is gone,
// nothing is bought and the result is false.
engine::Task<bool> MarketPurchasePopupViewModel::Purchase() {
  SetLock(true);
  engine::IObjectResolver* container = _container.get();
  const bool bought =
      container != nullptr && BuyMarketProduct(*container, ShopData(), _resourceType, Quantity.Value());
  co_await engine::NextFrame();
  SetLock(false);
  co_return bought;
}

void MarketPurchasePopupViewModel::Dispose() {
  // The guard keeps Quantity from being disposed again once the popup has closed.
  if (IsClose()) return;
  Quantity.Dispose();
  BasePopupViewModel::Dispose();
}

MarketPurchasePopupViewModel* MarketPurchasePopupView::Market() const {
  return dynamic_cast<MarketPurchasePopupViewModel*>(_viewModel.get());
}

void MarketPurchasePopupView::InjectViewModel(engine::IObjectResolver& container) {
  BasePopupView::InjectViewModel(container);
  MarketPurchasePopupViewModel* market = Market();
  if (market == nullptr) return;
  market->InjectViewModel(container);
  if (engine::Slider* slider = _quantitySlider.get()) {
    slider->SetMinValue(1);
    // A maximum of 0 would put the slider's upper end below its lower end of 1, so the upper end
    // is at least 1.
    slider->SetMaxValue(static_cast<float>(std::max(1, market->MaxPurchaseCount())));
  }
  const auto* row = market->ItemData().TableItemData;
  if (engine::Text* name = _nameText.get())
    name->SetText(row ? LocalizeManagerExtension::Localize(row->name()) : "");
  if (engine::Text* desc = _descText.get())
    desc->SetText(row ? LocalizeManagerExtension::Localize(row->desc()) : "");
  if (ProductItemCellView* cell = _productItemCellView.get()) {
    auto model = std::make_shared<ProductItemCellModel>();
    if (model->Create({market->ItemData(), market->ShopData().Key()}) != nullptr) {
      _productCell = std::make_shared<ProductItemCellViewModel>(std::move(model));
      cell->Initialize(_productCell);
      // The cell only displays the product here; the market list passes true instead, to make a
      // tap open the purchase.
      cell->SetOnClickAction(false);
      container.Inject(*cell);
      cell->SetCount(market->MaxPurchaseCount());
    }
  }
  const ResourceType resource = market->PayingResource();
  auto* profile = container.TryResolve<UserDataDefault>();
  const auto* held = profile != nullptr ? profile->GetResource(resource) : nullptr;
  const int32_t price = market->ShopData().price();
  // This is the one place that redraws after a quantity change, whichever control caused it. The
  // slider is set without notifying, since a notification would go back through OnValueChanged
  // into Quantity.
  market->Quantity
      .Subscribe([this, resource, held, price](int32_t quantity) {
        if (engine::Slider* slider = _quantitySlider.get())
          slider->SetValueWithoutNotify(static_cast<float>(quantity));
        if (engine::Text* cost = _costText.get()) {
          // The amount held is read anew at each quantity change. With 400 held, a price of 50 and
          // a quantity of 3, the text ends in 400/150. The product is computed in 64 bits because
          // quantity times price can exceed 32 bits.
          cost->SetText(
              resource == ResourceType::None || held == nullptr
                  ? LocalizeManagerExtension::Localize("Common036")
                  : LocalizeManagerExtension::Format(
                        "{0}<size=80%><color=#4CFF3F>{1}</color>/{2}</size>",
                        {LocalizeManagerExtension::Localize(resource), std::to_string(held->Value()),
                         std::to_string(static_cast<int64_t>(quantity) * price)}));
        }
        if (engine::Text* shown = _quantityText.get()) shown->SetText(std::to_string(quantity));
      })
      .AddTo(_disposables);
  // Unlocking comes last, so the popup cannot be bought from until the maximum and the texts are
  // in place.
  market->SetLock(false);
}

void MarketPurchasePopupView::OnClickAdd(int32_t add) {
  if (MarketPurchasePopupViewModel* market = Market()) market->Quantity.SetValue(market->StepQuantity(add));
}

void MarketPurchasePopupView::OnClickMax() {
  if (MarketPurchasePopupViewModel* market = Market())
    market->Quantity.SetValue(std::max(1, market->MaxPurchaseCount()));
}

void MarketPurchasePopupView::OnValueChanged(float value) {
  MarketPurchasePopupViewModel* market = Market();
  if (market == nullptr) return;
  // std::clamp requires its lower bound not to exceed the upper one, and std::max keeps that true
  // when the maximum is 0. With a maximum of 4, a slider value of 7 becomes 4.
  market->Quantity.SetValue(
      std::clamp(Tamborel::Util::ToIntRound(value), 1, std::max(1, market->MaxPurchaseCount())));
}

void MarketPurchasePopupView::OnClickPurchase() {
  // _purchasing blocks a second tap even after Purchase has released the lock. It is not set back,
  // because the popup closes whatever the result.
  if (_purchasing || Market() == nullptr || Market()->IsLock()) return;
  PurchaseAndClose().Forget();
}

engine::Task<> MarketPurchasePopupView::PurchaseAndClose() {
  _purchasing = true;
  // Purchase is a coroutine of the view model and resumes a frame later, so this copy keeps the
  // view model alive until Close has been called. After the wait only locals are used, not the
  // view's members.
  const std::shared_ptr<IPopupViewModel> keep = _viewModel;
  auto* market = dynamic_cast<MarketPurchasePopupViewModel*>(keep.get());
  const bool bought = co_await market->Purchase();
  // A spend that failed closes with false: nothing was granted or counted.
  market->Close(bought);
}

void MarketPurchasePopupView::Bind(MarketPurchasePopupView& view, const PopupPanel& panel) {
  engine::Transform& body = panel.body->transform();
  view._nameText = panel.title;
  panel.desc->rectTransform().SetPlacement({0.05f, 0.56f}, {0.95f, 0.64f}, {0, 0}, {0, 0});
  panel.desc->SetFontSize(34);
  view._descText = panel.desc;
  // One fixed cell takes the place of the panel's list.
  panel.grid->gameObject().SetActive(false);

  engine::GameObject* cell = engine::GameObject::Create("ProductItemCell", &body);
  view._productItemCellView = CellTemplates::BuildProductItemCell(*cell);
  cell->GetComponent<engine::RectTransform>()->SetPlacement({0.5f, 0.75f}, {0.5f, 0.75f}, {200, 200}, {0, 0});

  // The listeners outlive Bind, so they capture this Ref and the step by value. `step` itself may
  // capture by reference because it is called only inside Bind.
  const engine::Ref<MarketPurchasePopupView> self(&view);
  const auto step = [&](const char* name, const char* caption, int32_t add, float x) {
    popupparts::ButtonWithCaption(body, name, caption, popupparts::kNeutral, {x, 0.47f}, {140, 100})
        ->onClick()
        .AddListener([self, add] {
          if (MarketPurchasePopupView* popup = self.get()) popup->OnClickAdd(add);
        });
  };
  // The buttons sit in mirrored pairs around the number. On a body 900 wide, the one at 0.3 covers
  // 200 to 340 and the one at 0.7 covers 560 to 700, leaving 360 to 540 for the text.
  step("Minus10", "-10", -10, 0.12f);
  step("Minus1", "-1", -1, 0.3f);
  step("Plus1", "+1", 1, 0.7f);
  step("Plus10", "+10", 10, 0.88f);
  view._quantityText = popupparts::Text(body, "Quantity", 56, {0.4f, 0.44f}, {0.6f, 0.5f});

  engine::GameObject* track = engine::GameObject::Create("Slider", &body);
  track->AddComponent<engine::RectTransform>()->SetPlacement({0.08f, 0.355f}, {0.72f, 0.385f}, {0, 0},
                                                             {0, 0});
  track->AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 1});
  auto* slider = track->AddComponent<engine::Slider>();
  slider->SetWholeNumbers(true);
  engine::GameObject* fill = engine::GameObject::Create("Fill", &track->transform());
  auto* fillRect = fill->AddComponent<engine::RectTransform>();
  // Both horizontal anchors are 0, so the fill starts with no width; the slider stretches it as
  // the value rises.
  fillRect->SetPlacement({0, 0}, {0, 1}, {0, 0}, {0, 0});
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->SetColor({0.3f, 0.85f, 0.35f, 1});
  fillImage->SetRaycastTarget(false);
  slider->SetFillRect(fillRect);
  slider->onValueChanged().AddListener([self](float value) {
    if (MarketPurchasePopupView* popup = self.get()) popup->OnValueChanged(value);
  });
  view._quantitySlider = slider;
  popupparts::Button(body, "MaxButton", "Popup_Max", popupparts::kNeutral, {0.86f, 0.37f}, {180, 90})
      ->onClick()
      .AddListener([self] {
        if (MarketPurchasePopupView* popup = self.get()) popup->OnClickMax();
      });

  view._costText = popupparts::Text(body, "Cost", 48, {0.05f, 0.23f}, {0.95f, 0.31f});
  panel.okLabel->SetText(LocalizeManagerExtension::Localize("Popup_Buy"));
  panel.okButton->onClick().AddListener([self] {
    if (MarketPurchasePopupView* popup = self.get()) popup->OnClickPurchase();
  });
  view.SetCloseButton(panel.closeButton);
}
