#include "ui/cells/BaseCellViewModel.h"

BaseCellViewModel::BaseCellViewModel(std::shared_ptr<ICellModel> model) : _model(std::move(model)) {}

void BaseCellViewModel::Dispose() {
  if (_isDisposed) return;
  _isDisposed = true;
  // The view lets go of this view model when it leaves; keep it alive until the model is done.
  const std::shared_ptr<BaseCellViewModel> keep = weak_from_this().lock();
  _onDispose.Execute();
  _onDispose.Dispose();
  if (_model) _model->Dispose();
}
