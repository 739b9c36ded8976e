#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "app/ItemDrawResult.h"
#include "engine/task/Task.h"
#include "popups/ListPopup.h"
#include "ui/cells/DynamicGridLayout.h"

struct PopupPanel;

// The items-received list popup "ItemListPopup/BaseItemListPopup": one item cell per received item,
// one every four frames; it can be closed four frames after the last one appeared.
class BaseItemListPopupModel : public ListPopupModel {
 public:
  // [0] ItemDrawResult.
  IPopupModel* Create(const PopupArgs& args) override;

  ItemDrawResult ItemDrawResult;
};

class BaseItemListPopupViewModel : public ListPopupViewModel {
 public:
  BaseItemListPopupViewModel(std::shared_ptr<BaseItemListPopupModel> model,
                             std::function<void(bool)> onComplete = {});

  // Starts announcing the cells without waiting for them.
  void CreateCell() override;
  const std::vector<Tamborel::Table::ItemData>& Items() const;

 protected:
  // Locked while the cells appear, four frames apart; unlocked four frames after the last one.
  virtual engine::Task<> CreateCellAsync();
  // Announces an item cell of the entry, then keeps it.
  void AddItemCell(const Tamborel::Table::ItemData& item);
  std::shared_ptr<BaseItemListPopupModel> _typedModel;

 private:
  static engine::Task<> AnnounceCells(std::shared_ptr<BaseItemListPopupViewModel> self);
};

class BaseItemListPopupView : public ListPopupView {
 public:
  static void Bind(BaseItemListPopupView& view, const PopupPanel& panel);

  // Builds the cells and hides the lobby's tab bar.
  void InjectViewModel(engine::IObjectResolver& container) override;
  // Shows the tab bar again, then leaves.
  void OnExit() override;

  engine::Ref<DynamicGridLayout> _dynamicGridLayout;

 protected:
  // An item cell of CellTemplate() from the UI pool in the grid, injected, then bound.
  void CreateCell(const std::shared_ptr<ICellViewModel>& cellViewModel) override;
  // The item cell template the list shows its entries in.
  virtual const char* CellTemplate() const;
};
