#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/Enums.h"
#include "ui/cells/BaseItemCell.h"

namespace engine {
class IObjectResolver;
}
namespace Tamborel::Table {
class TableShopData;
}

// The resource a market row is paid with: Coin, Gem or DrawConvert; None for the rows paid otherwise
// (free, by an advert or through the store).
ResourceType PayingResource(PurchaseType purchaseType);

// Buys `quantity` of a market row paid with `resource` (None: already paid, by an advert) as one
// commit: the spend, the counts, every item of the row's drop times `quantity` and the save reach the
// disk together, and the items-received popup opens. False, with nothing spent, counted or granted,
// when the row has no record, the quantity is below 1 or above the purchases left, or the spend fails
// (the resource's own toast is shown).
bool BuyMarketProduct(engine::IObjectResolver& container, const Tamborel::Table::TableShopData& row,
                      ResourceType resource, int32_t quantity);

// The market product cell "ProductItemCell": an item cell that also knows its Shop row, with the
// row's price, the purchases left in the period and a sold-out cover. In the market list a tap buys.
class ProductItemCellModel : public BaseItemCellModel {
 public:
  // [0] ItemData, [1] Shop row key (refused when the row is missing).
  ICellModel* Create(const CellArgs& args) override;

  const Tamborel::Table::TableShopData* ShopData = nullptr;
};

class ProductItemCellViewModel : public BaseItemCellViewModel {
 public:
  explicit ProductItemCellViewModel(std::shared_ptr<ProductItemCellModel> model);
  const Tamborel::Table::TableShopData& ShopData() const { return *_productModel->ShopData; }

 private:
  std::shared_ptr<ProductItemCellModel> _productModel;
};

class ProductItemCellView : public BaseItemCellView {
 public:
  // Binds as an item cell, clears the tap's purchase and shows the price.
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;
  // Keeps the resolver and shows the remaining count.
  void Inject(engine::IObjectResolver& container) override;
  // true: a tap buys; false: a tap shows the item's tooltip.
  void SetOnClickAction(bool purchase) { _onClickAction = purchase; }
  void OnClickCell() override;
  // The purchases left in plain digits, shown above 0; the sold-out cover at 0 or below.
  void UpdateCount();
  // Overwrites the count with `count` in plain digits.
  void SetCount(int32_t count);

  // Set by the template.
  engine::Ref<engine::GameObject> _disableObj;
  engine::Ref<engine::Text> _costText;

 private:
  void PurchaseAction();
  void PurchaseByAdvert();

  bool _onClickAction = false;
};
