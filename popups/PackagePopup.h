#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "popups/ListPopup.h"
#include "ui/cells/DynamicGridLayout.h"

struct PopupPanel;
namespace Tamborel::Table {
class TableShopData;
}

// The package popup "PackagePopup": every item of one real-money package (draw boxes opened, entries
// of one item merged) and its purchase through the store. Its completion hears true after a purchase.
class PackagePopupModel : public ListPopupModel {
 public:
  // [0] package key (null or empty when absent: the popup lists nothing and a purchase answers false).
  IPopupModel* Create(const PopupArgs& args) override;

  std::string PackageKey;
};

class PackagePopupViewModel : public ListPopupViewModel {
 public:
  PackagePopupViewModel(std::shared_ptr<PackagePopupModel> model, std::function<void(bool)> onComplete = {});

  // The package's Shop row, looked up on each use; null when there is none.
  const Tamborel::Table::TableShopData* ShopData() const;
  const std::string& PackageKey() const { return _typedModel->PackageKey; }
  // One item cell per item of the package.
  void CreateCell() override;

 private:
  std::shared_ptr<PackagePopupModel> _typedModel;
};

class PackagePopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1300};
  static void Bind(PackagePopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Builds the cells, shows the price and hides the tab bar.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;
  // Buys the package; a successful purchase closes the popup with true.
  void OnClickPurchase();

  engine::Ref<DynamicGridLayout> _dynamicGridLayout;
  engine::Ref<engine::Text> _costText;

 protected:
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;
};
