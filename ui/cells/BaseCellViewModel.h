#pragma once
#include <memory>

#include "ui/cells/ICell.h"

// The base of every cell view model. It owns its model; disposing it (once: a second call does
// nothing) sends its view back to the pool, then disposes the model.
class BaseCellViewModel : public ICellViewModel, public std::enable_shared_from_this<BaseCellViewModel> {
 public:
  explicit BaseCellViewModel(std::shared_ptr<ICellModel> model);

  engine::ReactiveCommand<>& OnDispose() override { return _onDispose; }
  void Dispose() override;
  bool IsDisposed() const { return _isDisposed; }

 protected:
  std::shared_ptr<ICellModel> _model;

 private:
  engine::ReactiveCommand<> _onDispose;
  bool _isDisposed = false;
};
