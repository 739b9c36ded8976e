#include "ui/cells/BaseCellView.h"

#include "app/Pool.h"
#include "app/PoolManager.h"
#include "engine/di/IObjectResolver.h"

void BaseCellView::Initialize(std::shared_ptr<ICellViewModel> cellViewModel) {
  // A view bound again (taken anew from the pool) reacts only to its new owner.
  _disposables.Clear();
  _viewModel = std::move(cellViewModel);
  _generation = Pool::Generation(*this);
  if (_viewModel) _viewModel->OnDispose().Subscribe([this] { Dispose(); }).AddTo(_disposables);
}

void BaseCellView::Inject(engine::IObjectResolver& container) {
  _container = container.Handle();
}

void BaseCellView::Dispose() {
  _disposables.Clear();
  _viewModel.reset();
  // A cell placed in another view's template (a card's portrait, a popup's own cell) was never taken
  // from a pool: it only lets go of its owner, and stays to be bound again. Given to the pool it would
  // be destroyed, and the view holding it would draw through a dead portrait from then on.
  if (_generation == 0) return;
  // Gathered by the pools meanwhile (and maybe handed to another owner): no longer this owner's to
  // return.
  if (Pool::Generation(*this) != _generation) return;
  if (Pool* pool = PoolManager::UIPool()) pool->Release(static_cast<engine::Component*>(this));
}
