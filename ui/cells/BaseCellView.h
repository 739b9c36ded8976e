#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/rx/CompositeDisposable.h"
#include "ui/cells/ICell.h"

// The base of every cell view: a component on the root of a cell template, taken from the UI pool by
// the template's name. A host binds it (Initialize), then has its resolver inject it (Inject); when
// the view model is disposed the view ends every subscription made since it was taken and goes back
// to the pool. A pooled view is reused for other entries: everything it shows is set again in
// Initialize, and binding it again first ends what the previous owner had subscribed.
class BaseCellView : public engine::Behaviour, public ICellView, public engine::IInjectable {
 public:
  // Keeps the view model and goes back to the pool when it is disposed.
  void Initialize(std::shared_ptr<ICellViewModel> cellViewModel) override;
  // The injection method: keeps the resolver; derived views draw what needs services here.
  void Inject(engine::IObjectResolver& container) override;
  // Ends the subscriptions and returns the view to the UI pool (unless the pool took it back and gave
  // it to another owner meanwhile).
  void Dispose() override;

  ICellViewModel* ViewModel() const { return _viewModel.get(); }

 protected:
  template <class ViewModel>
  ViewModel* ViewModelAs() const {
    return dynamic_cast<ViewModel*>(_viewModel.get());
  }

  std::shared_ptr<ICellViewModel> _viewModel;
  engine::ResolverRef _container;
  engine::CompositeDisposable _disposables;

 private:
  // How often the pool had handed the view out when it was bound.
  uint32_t _generation = 0;
};
