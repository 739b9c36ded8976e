#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/ItemDrawResult.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/Subscription.h"
#include "engine/task/Task.h"
#include "engine/ui/LayoutGroup.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"

struct PopupPanel;

// The items-received list popup "ItemListPopup/BaseItemListPopup": one cell per received item.
class BaseItemListPopupModel : public BasePopupModel {
 public:
  // [0] ItemDrawResult.
  IPopupModel* Create(const PopupArgs& args) override;

  ItemDrawResult ItemDrawResult;
};

class BaseItemListPopupViewModel : public BasePopupViewModel {
 public:
  BaseItemListPopupViewModel(std::shared_ptr<BaseItemListPopupModel> model,
                             std::function<void(bool)> onComplete = {});

  // Starts announcing the cells, four frames apart; the popup stays locked until the last one plus
  // four frames.
  void CreateCell();
  // Announces each item that the view shows as a cell.
  engine::ReactiveCommand<Tamborel::Table::ItemData>& OnCreateCellCommand() { return _onCreateCellCommand; }
  void Dispose() override;

  const std::vector<Tamborel::Table::ItemData>& Items() const;

 protected:
  virtual engine::Task<> CreateCellAsync();
  std::shared_ptr<BaseItemListPopupModel> _typedModel;

 private:
  static engine::Task<> AnnounceCells(std::shared_ptr<BaseItemListPopupViewModel> self);
  engine::ReactiveCommand<Tamborel::Table::ItemData> _onCreateCellCommand;
};

class BaseItemListPopupView : public BasePopupView {
 public:
  static void Bind(BaseItemListPopupView& view, const PopupPanel& panel);

  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;
  void InjectViewModel(engine::IObjectResolver& container) override;
  // Returns every cell to the UI pool before the view goes.
  void OnExit() override;

  engine::Ref<engine::GridLayoutGroup> _dynamicGridLayout;

 protected:
  virtual void CreateCell(const Tamborel::Table::ItemData& item);

 private:
  engine::Subscription _cellSubscription;
  // Each cell with the pool's generation at its taking: a cell gathered by the pools (and maybe taken
  // by another list) is no longer this view's to return.
  struct Cell {
    engine::Ref<engine::GameObject> object;
    uint32_t generation = 0;
  };
  std::vector<Cell> _cells;
};
