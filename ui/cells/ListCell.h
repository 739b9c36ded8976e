#pragma once
#include <memory>

#include "engine/di/ResolverRef.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveCommand.h"
#include "ui/cells/BaseCellModel.h"
#include "ui/cells/BaseCellView.h"
#include "ui/cells/BaseCellViewModel.h"

// A cell that hosts a list of sub-cells: its view model announces each sub-cell's view model, its view
// shows it in CreateCell; the sub-cells are disposed last to first before the cell itself.
class ListCellModel : public BaseCellModel {};

class ListCellViewModel : public BaseCellViewModel {
 public:
  explicit ListCellViewModel(std::shared_ptr<ICellModel> model);

  engine::ReactiveCommand<std::shared_ptr<ICellViewModel>>& OnCreateCellCommand() {
    return _onCreateCellCommand;
  }
  const engine::ReactiveCollection<std::shared_ptr<ICellViewModel>>& Cells() const { return _cells; }

  // Clears the sub-cells, then disposes this cell.
  void Dispose() override;
  // Keeps the resolver: sub-cells that need services take it from here.
  virtual void Inject(engine::IObjectResolver& container);
  // Disposes the sub-cells from the last to the first, then empties the list.
  virtual void ClearCell();

 protected:
  // Announces a sub-cell to the view, then keeps it.
  void AddCell(std::shared_ptr<ICellViewModel> cell);

  engine::ReactiveCommand<std::shared_ptr<ICellViewModel>> _onCreateCellCommand;
  engine::ReactiveCollection<std::shared_ptr<ICellViewModel>> _cells;
  engine::ResolverRef _container;
};

class ListCellView : public BaseCellView {
 public:
  // Binds as every cell, then shows every announced sub-cell through CreateCell.
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;
  // Runs InjectViewModel: the view must be initialised before it is injected.
  void Inject(engine::IObjectResolver& container) override;

 protected:
  virtual void CreateCell(const std::shared_ptr<ICellViewModel>& /*cellViewModel*/) {}
  // Keeps the resolver and hands it to the view model.
  virtual void InjectViewModel(engine::IObjectResolver& container);
};
