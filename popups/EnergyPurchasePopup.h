#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/rx/CompositeDisposable.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"
#include "ui/cells/ICell.h"

struct PopupPanel;
class BaseItemCellView;
namespace Tamborel::Table {
class TableShopData;
}

// The energy purchase popup "EnergyPurchasePopup": two energy refills side by side, one paid by
// watching an advert (index 0) and one paid with gems (index 1), each with its own stock.
class EnergyPurchasePopupModel : public BasePopupModel {
 public:
  // [0] advert offer's Shop row key, [1] gem offer's (null when absent).
  IPopupModel* Create(const PopupArgs& args) override;

  std::string AdsKey;
  std::string GemKey;
};

class EnergyPurchasePopupViewModel : public BasePopupViewModel {
 public:
  EnergyPurchasePopupViewModel(std::shared_ptr<EnergyPurchasePopupModel> model,
                               std::function<void(bool)> onComplete = {});

  // The offer's Shop row key and row (null when missing): 0 the advert offer, otherwise the gem offer.
  const std::string& OfferKey(int index) const;
  const Tamborel::Table::TableShopData* OfferShopData(int index) const {
    return index == 0 ? AdsShopData : GemShopData;
  }

  const Tamborel::Table::TableShopData* AdsShopData = nullptr;
  const Tamborel::Table::TableShopData* GemShopData = nullptr;

 private:
  std::shared_ptr<EnergyPurchasePopupModel> _typedModel;
};

class EnergyPurchasePopupView : public BasePopupView {
 public:
  static constexpr int kOffers = 2;
  static constexpr engine::Vector2 kPanelSize{1000, 1100};
  static void Bind(EnergyPurchasePopupView& view, const PopupPanel& panel);

  // Draws both offers and can be closed at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Hides the tab bar, follows the gems held and shows the stocks.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;
  // Buys the offer while it has stock; the stocks are drawn again when the purchase answers.
  void OnClickPurchase(int index);
  void UpdateCount();

  // Set by the template; index 0 is the advert offer, 1 the gem offer.
  engine::Ref<BaseItemCellView> _itemCellViews[kOffers];
  engine::Ref<engine::Text> _remainText[kOffers];
  engine::Ref<engine::Text> _costText[kOffers];
  engine::Ref<engine::Text> gemText;
  engine::Ref<engine::Button> _purchaseBtns[kOffers];

 private:
  std::shared_ptr<ICellViewModel> _cells[kOffers];
  engine::CompositeDisposable _disposables;
};
