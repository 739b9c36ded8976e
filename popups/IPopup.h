#pragma once
// The contract that every popup shares: a model holding its arguments, a view model holding its
// rules, result and lock, and a view (a scene object made from a template) that shows it.
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/rx/ReactiveCommand.h"
#include "framework/BoxedArgs.h"

class PopupManager;

namespace engine {
class Component;
}

// A popup's argument array: value types boxed, references as they are.
using PopupArgs = Tamborel::BoxedArgs;

class IPopupModel {
 public:
  virtual ~IPopupModel() = default;
  // Fills the model from the arguments; returns the model, or null (with an error logged) when an
  // argument is missing or of another type, in which case no popup may open.
  virtual IPopupModel* Create(const PopupArgs& args) = 0;
  virtual void Dispose() = 0;
  // Whether Create refused an argument: such a popup is never opened.
  virtual bool HasArgumentError() const = 0;
};

class IPopupViewModel {
 public:
  virtual ~IPopupViewModel() = default;
  // The view template below "Prefabs/Popup/".
  virtual const std::string& PopupPath() const = 0;
  // The popup's view class.
  virtual std::type_index ViewType() const = 0;
  // Fired once when the view model is disposed; the view exits on it.
  virtual engine::ReactiveCommand<>& OnClose() = 0;
  virtual bool IsClose() const = 0;
  virtual bool IsLock() const = 0;
  virtual void SetLock(bool isLock) = 0;
  virtual void Close(bool complete) = 0;
  virtual void Close() = 0;
  // Whether the model refused its arguments (the manager then opens nothing).
  virtual bool HasArgumentError() const = 0;
  // Opens this popup with its view class (how the wait list opens a queued popup); null when the
  // view could not be made.
  virtual engine::Component* OpenWith(PopupManager& manager,
                                      const std::shared_ptr<IPopupViewModel>& self) = 0;
};

class IPopupView {
 public:
  virtual ~IPopupView() = default;
  virtual void OnEnter(std::shared_ptr<IPopupViewModel> popupViewModel) = 0;
  virtual void OnExit() = 0;
};

class IPopupFactory {
 public:
  virtual ~IPopupFactory() = default;
  // The view of a new copy of the popup's template; null (with an error logged) when there is no
  // such template or its root carries no view.
  virtual IPopupView* Create(const IPopupViewModel& popup) = 0;
  virtual IPopupView* Create(const std::string& path) = 0;
};
