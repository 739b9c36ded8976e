/*
 * Keeps the child view models of a list cell and tells its view of each new one. AddCell fires the
 * command that the view subscribed to in Initialize, and Dispose ends the children before the
 * command and the base.
 */
#include "ui/cells/ListCell.h"

#include "engine/di/IObjectResolver.h"

ListCellViewModel::ListCellViewModel(std::shared_ptr<ICellModel> model)
    : BaseCellViewModel(std::move(model)) {}

void ListCellViewModel::Dispose() {
  if (IsDisposed()) return;
  ClearCell();
  _onCreateCellCommand.Dispose();
  BaseCellViewModel::Dispose();
}

void ListCellViewModel::Inject(engine::IObjectResolver& container) {
  _container = container.Handle();
}

void ListCellViewModel::ClearCell() {
  for (int i = _cells.Count(); i-- > 0;) _cells[i]->Dispose();
  _cells.Clear();
}

void ListCellViewModel::AddCell(std::shared_ptr<ICellViewModel> cell) {
  // Announced before the move below, which leaves `cell` empty.
  _onCreateCellCommand.Execute(cell);
  _cells.Add(std::move(cell));
}

void ListCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  BaseCellView::Initialize(std::move(cellViewModel));
  if (auto* viewModel = ViewModelAs<ListCellViewModel>()) {
    viewModel->OnCreateCellCommand()
        .Subscribe([this](const std::shared_ptr<ICellViewModel>& cell) { CreateCell(cell); })
        .AddTo(_disposables);
  }
}

void ListCellView::Inject(engine::IObjectResolver& container) {
  BaseCellView::Inject(container);
  InjectViewModel(container);
}

void ListCellView::InjectViewModel(engine::IObjectResolver& container) {
  // Set before the view model is injected, because that call may announce children at once and
  // CreateCell in DrawRateCellView reads _container.
  _container = container.Handle();
  if (auto* viewModel = ViewModelAs<ListCellViewModel>()) viewModel->Inject(container);
}
