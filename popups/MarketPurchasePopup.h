#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/task/Task.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "framework/Enums.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"
#include "tables/TableItemData.h"
#include "ui/cells/ICell.h"

struct PopupPanel;
class ProductItemCellView;
namespace Tamborel::Table {
class TableShopData;
}

// The market purchase popup "MarketPurchasePopup": buys a market product paid with a resource in a
// quantity the player chooses with a slider, add buttons and a maximum button. The market product
// cell opens it; its completion hears true only after a purchase.
class MarketPurchasePopupModel : public BasePopupModel {
 public:
  // [0] ItemData the cell shows, [1] Shop row key (refused when the row is missing).
  IPopupModel* Create(const PopupArgs& args) override;

  Tamborel::Table::ItemData ItemData;
  const Tamborel::Table::TableShopData* ShopData = nullptr;
};

class MarketPurchasePopupViewModel : public BasePopupViewModel {
 public:
  MarketPurchasePopupViewModel(std::shared_ptr<MarketPurchasePopupModel> model,
                               std::function<void(bool)> onComplete = {});

  // Fixes the paying resource and the maximum quantity: the resource held divided by the price, no
  // more than the purchases left (0 without a paying resource or a price).
  void InjectViewModel(engine::IObjectResolver& container);
  // Spends, counts and grants Quantity units as one commit; true when bought.
  engine::Task<bool> Purchase();
  void Dispose() override;

  // Quantity + add held within 1 and the maximum.
  int32_t StepQuantity(int32_t add) const;

  engine::ReactiveProperty<int32_t> Quantity{1};
  const Tamborel::Table::ItemData& ItemData() const { return _typedModel->ItemData; }
  const Tamborel::Table::TableShopData& ShopData() const { return *_typedModel->ShopData; }
  int32_t MaxPurchaseCount() const { return _maxPurchaseCount; }
  ResourceType PayingResource() const { return _resourceType; }

 private:
  std::shared_ptr<MarketPurchasePopupModel> _typedModel;
  engine::ResolverRef _container;
  ResourceType _resourceType = ResourceType::None;
  int32_t _maxPurchaseCount = 0;
};

class MarketPurchasePopupView : public BasePopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{900, 1400};
  static void Bind(MarketPurchasePopupView& view, const PopupPanel& panel);

  void InjectViewModel(engine::IObjectResolver& container) override;

  void OnClickAdd(int32_t add);
  void OnClickMax();
  void OnValueChanged(float value);
  // Buys, then closes with the purchase's result.
  void OnClickPurchase();

  // Set by the template.
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _descText;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::Text> _quantityText;
  engine::Ref<engine::Slider> _quantitySlider;
  engine::Ref<ProductItemCellView> _productItemCellView;

 private:
  engine::Task<> PurchaseAndClose();
  MarketPurchasePopupViewModel* Market() const;

  // The fixed cell's view model; the cell is part of the template and goes with the popup.
  std::shared_ptr<ICellViewModel> _productCell;
  engine::CompositeDisposable _disposables;
  bool _purchasing = false;
};
