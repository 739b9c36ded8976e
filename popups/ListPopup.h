#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/Subscription.h"
#include "popups/BasePopupModel.h"
#include "popups/BasePopupView.h"
#include "popups/BasePopupViewModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/ICell.h"

// A popup whose view model produces list cells that its view shows. The view model creates each
// cell's model and view model, announces it on OnCreateCellCommand, then keeps it; closing disposes the
// cells last to first, so that their pooled views leave before the popup's view is destroyed.
class ListPopupModel : public BasePopupModel {};

class ListPopupViewModel : public BasePopupViewModel {
 public:
  ListPopupViewModel(std::shared_ptr<IPopupModel> model, std::function<void(bool)> onComplete);

  engine::ReactiveCommand<std::shared_ptr<ICellViewModel>>& OnCreateCellCommand() {
    return _onCreateCellCommand;
  }
  const engine::ReactiveCollection<std::shared_ptr<ICellViewModel>>& Cells() const { return _cells; }

  virtual void CreateCell() {}
  // Disposes the cells from the last to the first, then empties the list.
  virtual void ClearCell();
  void Dispose() override;

 protected:
  // Announces a cell to the view, then keeps it.
  void AddCell(std::shared_ptr<ICellViewModel> cell);

  engine::ReactiveCollection<std::shared_ptr<ICellViewModel>> _cells;
  engine::ReactiveCommand<std::shared_ptr<ICellViewModel>> _onCreateCellCommand;
};

class DynamicGridLayout;

class ListPopupView : public BasePopupView {
 public:
  // Enters as every popup, then shows each announced cell through CreateCell.
  void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) override;

 protected:
  virtual void CreateCell(const std::shared_ptr<ICellViewModel>& /*cellViewModel*/) {}
  // The usual CreateCell: a cell view of the template `name` from the UI pool under `grid`, bound to
  // `cellViewModel`, then injected by the popup's scope. Null without a grid or such a template.
  BaseCellView* ShowPooledCell(std::string_view name, DynamicGridLayout* grid,
                               const std::shared_ptr<ICellViewModel>& cellViewModel);

 private:
  engine::Subscription _cellSubscription;
};
