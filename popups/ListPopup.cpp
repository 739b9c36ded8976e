/*
 * Carries cells from a list view model to the view that draws them: AddCell fires a command, the
 * subscription made in OnEnter passes the cell to CreateCell, and ShowPooledCell gives it a view.
 * A cell announced before OnEnter finds no listener, so a derived popup must build its cells after
 * entering.
 */
#include "popups/ListPopup.h"

#include "engine/di/IObjectResolver.h"
#include "ui/cells/CellTemplates.h"
#include "ui/cells/DynamicGridLayout.h"

ListPopupViewModel::ListPopupViewModel(std::shared_ptr<IPopupModel> model,
                                       std::function<void(bool)> onComplete)
    : BasePopupViewModel(std::move(model), std::move(onComplete)) {}

void ListPopupViewModel::ClearCell() {
  for (int i = _cells.Count(); i-- > 0;) _cells[i]->Dispose();
  _cells.Clear();
}

void ListPopupViewModel::Dispose() {
  if (IsClose()) return;
  ClearCell();
  _onCreateCellCommand.Dispose();
  BasePopupViewModel::Dispose();
}

void ListPopupViewModel::AddCell(std::shared_ptr<ICellViewModel> cell) {
  // The announcement comes first because the move below empties `cell`; swapped, the command would
  // pass on a null pointer.
  _onCreateCellCommand.Execute(cell);
  _cells.Add(std::move(cell));
}

void ListPopupView::OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) {
  BasePopupView::OnEnter(std::move(popupViewModel));
  if (auto* viewModel = dynamic_cast<ListPopupViewModel*>(_viewModel.get())) {
    _cellSubscription = viewModel->OnCreateCellCommand().Subscribe(
        [this](const std::shared_ptr<ICellViewModel>& cell) { CreateCell(cell); });
  }
}

BaseCellView* ListPopupView::ShowPooledCell(std::string_view name, DynamicGridLayout* grid,
                                            const std::shared_ptr<ICellViewModel>& cellViewModel) {
  if (grid == nullptr) return nullptr;
  auto* cell = TakeCellView<BaseCellView>(name, grid->transform());
  if (cell == nullptr) return nullptr;
  cell->Initialize(cellViewModel);
  // Injection follows Initialize, so the cell has been given its view model before it receives its
  // services.
  if (engine::IObjectResolver* container = _container.get()) container->Inject(*cell);
  return cell;
}
