#pragma once
#include <functional>
#include <memory>

#include "engine/di/ResolverRef.h"
#include "popups/ListPopup.h"
#include "ui/cells/DynamicGridLayout.h"

#include "popups/PopupTemplates.h"

// The inventory "InventoryPopup": the player's promotion, draw and conversion balances and the owned
// items of the Item kind, one item cell each, padded with empty cells to at least 20 places. Opened
// from the lobby without arguments.
class InventoryPopupModel : public ListPopupModel {};

class InventoryPopupViewModel : public ListPopupViewModel {
 public:
  static constexpr int kMinCells = 20;

  InventoryPopupViewModel(std::shared_ptr<InventoryPopupModel> model,
                          std::function<void(bool)> onComplete = {});

  // Rebuilds the cells from the user data of the kept resolver.
  void CreateCell() override;
  // Keeps the resolver and builds the cells.
  void InjectViewModel(engine::IObjectResolver& container);

 private:
  void AddItemCell(const std::string& key, int32_t count);
  engine::ResolverRef _container;
};

class InventoryPopupView : public ListPopupView {
 public:
  static constexpr engine::Vector2 kPanelSize{1000, 1500};
  static void Bind(InventoryPopupView& view, const PopupPanel& panel);

  // Can be closed at once.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  // Hides the lobby's tab bar and builds the cells.
  void InjectViewModel(engine::IObjectResolver& container) override;
  void OnExit() override;

  engine::Ref<DynamicGridLayout> _dynamicGridLayout;

 protected:
  // An item cell from the UI pool in the grid, bound, then injected.
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;
};
