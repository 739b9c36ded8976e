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
  // Gathered by the pools meanwhile (and maybe handed to another owner): no longer this owner's to
  // return.
  if (Pool::Generation(*this) != _generation) return;
  if (Pool* pool = PoolManager::UIPool()) pool->Release(static_cast<engine::Component*>(this));
}
