#pragma once
// The contract of every list entry on screen: a model built from an argument array, a view model
// that the host owns and disposes once, and a pooled view bound to it.
#include <memory>

#include "engine/rx/ReactiveCommand.h"
#include "framework/BoxedArgs.h"

// A cell's argument array: value types boxed, references as they are, read by position.
using CellArgs = Tamborel::BoxedArgs;

class ICellModel {
 public:
  virtual ~ICellModel() = default;
  // Fills the model from the arguments; returns the model, or null (with an error naming the cell and
  // the position logged) when an argument is missing or of another type.
  virtual ICellModel* Create(const CellArgs& args) = 0;
  virtual void Dispose() = 0;
};

class ICellViewModel {
 public:
  virtual ~ICellViewModel() = default;
  // Fired once, when the view model is disposed: its view goes back to the pool.
  virtual engine::ReactiveCommand<>& OnDispose() = 0;
  virtual void Dispose() = 0;
};

class ICellView {
 public:
  virtual ~ICellView() = default;
  virtual void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) = 0;
  virtual void Dispose() = 0;
};
