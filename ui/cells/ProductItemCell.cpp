/*
 * Sells market products from a cell and carries out the purchase itself. Creation resolves the
 * Shop row, binding shows its price, and injection adds the purchases left from the user's shop
 * data. A tap then branches on how the row is paid: through the store, by an advert, or with a
 * resource after a confirmation popup. BuyMarketProduct is the shared commit that spends, counts
 * and grants; the advert path calls it directly with no resource. The asynchronous paths refresh
 * the count through a Ref, since the view may be gone by then.
 */
#include "ui/cells/ProductItemCell.h"

#include <algorithm>
#include <climits>
#include <string>

#include "app/AdsManager.h"
#include "app/ItemProcessor.h"
#include "app/LocalizeManager.h"
#include "app/PurchaseManager.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "popups/MarketPurchasePopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "tables/TableDropItemData.h"
#include "tables/TableShopData.h"
#include "tables/generated/TableAccess_TableDropItem.h"
#include "tables/generated/TableAccess_TableShop.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataShop.h"

using Tamborel::Table::ItemData;
using Tamborel::Table::TableShopData;

ResourceType PayingResource(PurchaseType purchaseType) {
  switch (purchaseType) {
    case PurchaseType::Coin:
      return ResourceType::Coin;
    case PurchaseType::Gem:
      return ResourceType::Gem;
    case PurchaseType::DrawConvert:
      return ResourceType::DrawConvert;
    // Inapp also ends here, so PurchaseAction has to branch on it before calling this; the other
    // types that give None go on to the advert.
    default:
      return ResourceType::None;
  }
}

bool BuyMarketProduct(engine::IObjectResolver& container, const TableShopData& row, ResourceType resource,
                      int32_t quantity) {
  auto* shop = container.TryResolve<UserDataShop>();
  auto* profile = container.TryResolve<UserDataDefault>();
  ProductData* product = shop != nullptr ? shop->GetProductData(row.Key()) : nullptr;
  if (product == nullptr || profile == nullptr) {
    engine::Debug::LogWarning("BuyMarketProduct: " + row.Key() + " is not on offer");
    return false;
  }
  // Never more than the period has left, so that a limit holds whoever asks.
  if (quantity < 1 || quantity > product->RemainCount()) return false;
  // The product is taken in 64 bits because UseResource gets an int32: a price of 1,500,000,000
  // times 2 is 3,000,000,000, above 2,147,483,647, and is refused instead of wrapping. With None
  // nothing is spent, so the limit does not apply.
  const int64_t cost = static_cast<int64_t>(row.price()) * quantity;
  if (resource != ResourceType::None && cost > INT32_MAX) return false;
  bool bought = false;
  // The spend, the counts and the items reach the disk in one commit: a game killed on the way keeps
  // either all of them or none.
  UserDataManager::SaveTogether([&] {
    // The spend goes first: when it fails, this return leaves the lambda before anything is
    // counted or granted, and bought stays false.
    if (resource != ResourceType::None && !profile->UseResource(resource, static_cast<int32_t>(cost))) return;
    // Purchase records one unit per call, so a quantity of 3 takes three calls.
    for (int32_t i = 0; i < quantity; ++i) product->Purchase();
    ItemProcessor processor(container);
    if (const auto* drop = Tamborel::Table::TableAccess::GetTableDropItemData(row.item())) {
      for (const ItemData& item : drop->GetAllItemDatas()) {
        if (item.TableItemData == nullptr) continue;
        // Counts are capped where the cost is refused: 1,000,000,000 times 3 is granted as
        // 2,147,483,647.
        const int64_t count = static_cast<int64_t>(item.Cnt) * quantity;
        processor.AddItemData(item.TableItemData->Key(),
                              static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)));
      }
    }
    processor.PopupEnd(false);
    bought = true;
  });
  return bought;
}

ICellModel* ProductItemCellModel::Create(const CellArgs& args) {
  std::string key;
  // The base reads argument 0 and must accept it before the row key in argument 1 is looked at.
  if (BaseItemCellModel::Create(args) == nullptr || !ReadArg(args, 1, key)) return nullptr;
  // The view model's ShopData() dereferences this pointer unchecked, so a model whose Create
  // returned null must not be bound.
  ShopData = Tamborel::Table::TableAccess::GetTableShopData(key);
  if (ShopData == nullptr) {
    engine::Debug::LogError("ProductItemCellModel: no Shop row \"" + key + "\"");
    return nullptr;
  }
  return this;
}

ProductItemCellViewModel::ProductItemCellViewModel(std::shared_ptr<ProductItemCellModel> model)
    : BaseItemCellViewModel(model), _productModel(std::move(model)) {}

void ProductItemCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  BaseItemCellView::Initialize(std::move(cellViewModel));
  // A view bound again starts without the purchase tap, so SetOnClickAction(true) has to come
  // after Initialize.
  _onClickAction = false;
  const auto* viewModel = ViewModelAs<ProductItemCellViewModel>();
  if (engine::Text* cost = _costText.get())
    cost->SetText(viewModel != nullptr ? LocalizeManagerExtension::CostLocalize(viewModel->ShopData()) : "");
}

void ProductItemCellView::Inject(engine::IObjectResolver& container) {
  BaseItemCellView::Inject(container);
  UpdateCount();
}

void ProductItemCellView::UpdateCount() {
  const auto* viewModel = ViewModelAs<ProductItemCellViewModel>();
  engine::IObjectResolver* container = _container.get();
  auto* shop = container != nullptr ? container->TryResolve<UserDataShop>() : nullptr;
  const ProductData* product =
      viewModel != nullptr && shop != nullptr ? shop->GetProductData(viewModel->ShopData().Key()) : nullptr;
  // A missing view model, shop or product record counts as 0 left and so draws as sold out.
  const int32_t remain = product != nullptr ? product->RemainCount() : 0;
  if (engine::Text* count = _cntText.get()) {
    count->SetText(std::to_string(remain));
    count->gameObject().SetActive(remain > 0);
    // The count's backing goes with it (not the cell itself, where the count sits on it directly).
    engine::Transform* parent = count->transform().parent();
    if (parent != nullptr && parent != &transform()) parent->gameObject().SetActive(remain > 0);
  }
  if (engine::GameObject* cover = _disableObj.get()) cover->SetActive(remain <= 0);
}

// Changes the text alone; visibility and the cover stay as UpdateCount last set them, and its next
// call overwrites this number.
void ProductItemCellView::SetCount(int32_t count) {
  if (engine::Text* text = _cntText.get()) text->SetText(std::to_string(count));
}

void ProductItemCellView::OnClickCell() {
  if (_onClickAction) PurchaseAction();
}

// The checks run from cheapest to final: a record, purchases left, then the kind of payment.
// Nothing is spent in this method itself.
void ProductItemCellView::PurchaseAction() {
  const auto* viewModel = ViewModelAs<ProductItemCellViewModel>();
  engine::IObjectResolver* container = _container.get();
  if (viewModel == nullptr || container == nullptr) return;
  const TableShopData& row = viewModel->ShopData();
  auto* shop = container->TryResolve<UserDataShop>();
  const ProductData* product = shop != nullptr ? shop->GetProductData(row.Key()) : nullptr;
  if (product == nullptr) {
    engine::Debug::LogWarning("ProductItemCellView: " + row.Key() + " is not on offer");
    return;
  }
  if (product->RemainCount() <= 0) {
    PopoverManager::Instance()->ShowToast(LocalizeManagerExtension::Localize("Common038"));
    return;
  }
  const engine::Ref<ProductItemCellView> self(this);
  if (row.purchaseType() == PurchaseType::Inapp) {
    // Real money: only through the store's confirmation.
    PurchaseManager::Instance()->Purchase(row.Key(), [self](bool) {
      if (ProductItemCellView* cell = self.get()) cell->UpdateCount();
    });
    return;
  }
  const ResourceType resource = PayingResource(row.purchaseType());
  if (resource == ResourceType::None) {
    PurchaseByAdvert();
    return;
  }
  auto* profile = container->TryResolve<UserDataDefault>();
  // Tests the price of a single unit, enough to open the popup; the spend for the chosen quantity
  // is tested again in BuyMarketProduct.
  if (profile == nullptr || !profile->CheckResource(resource, row.price())) {
    PopoverManager::Instance()->ShowToast(LocalizeManagerExtension::EmptyResource(resource));
    return;
  }
  auto model = std::make_shared<MarketPurchasePopupModel>();
  if (model->Create({viewModel->ItemData().Value(), row.Key()}) == nullptr) return;
  auto popup = std::make_shared<MarketPurchasePopupViewModel>(model, [self](bool bought) {
    // The count is redrawn only after a completed purchase; a popup closed without one changes
    // nothing here.
    if (ProductItemCellView* cell = self.get(); cell != nullptr && bought) cell->UpdateCount();
  });
  if (PopupManager* popups = PopupManager::From(container)) popups->AddPopup<MarketPurchasePopupView>(popup);
}

// Relies on PurchaseAction having checked the view model, which is dereferenced below without a
// test.
void ProductItemCellView::PurchaseByAdvert() {
  AdsManager* ads = AdsManager::Instance();
  // One advert at a time: a second request would cancel the one being watched.
  if (ads->IsPending()) return;
  // The key is copied and the row looked up again afterwards, so the callback does not depend on
  // the view model outliving the advert.
  const std::string key = ViewModelAs<ProductItemCellViewModel>()->ShopData().Key();
  const engine::Ref<ProductItemCellView> self(this);
  // The resolver reference is captured apart from the view: a watched advert is still granted when
  // the cell is gone, as long as the resolver exists.
  ads->ShowRewardedAd([self, key, scope = _container](bool watched) {
    engine::IObjectResolver* container = scope.get();
    const TableShopData* row = Tamborel::Table::TableAccess::GetTableShopData(key);
    if (!watched || container == nullptr || row == nullptr) return;
    BuyMarketProduct(*container, *row, ResourceType::None, 1);
    if (ProductItemCellView* cell = self.get()) cell->UpdateCount();
  });
}
