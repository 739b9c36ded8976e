#include "popups/BasePopupViewModel.h"

BasePopupViewModel::BasePopupViewModel(std::shared_ptr<IPopupModel> model,
                                       std::function<void(bool)> onComplete)
    : _model(std::move(model)), _onComplete(std::move(onComplete)) {}

void BasePopupViewModel::Close(bool complete) {
  if (_isLock) return;
  _complete = complete;
  Close();
}

void BasePopupViewModel::Close() {
  if (_isLock || _isClose) return;
  // Taken out first: the opener's callback runs once, and may open further popups.
  if (std::function<void(bool)> onComplete = std::exchange(_onComplete, nullptr)) onComplete(_complete);
  Dispose();
}

void BasePopupViewModel::Dispose() {
  if (_isClose) return;
  _isClose = true;
  // The view lets go of this view model when it exits; keep it alive to the end of the call.
  const std::shared_ptr<BasePopupViewModel> keep = weak_from_this().lock();
  if (_model) _model->Dispose();
  _onComplete = nullptr;
  _onClose.Execute();
  _onClose.Dispose();
}
