#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "popups/IPopup.h"
#include "popups/PopupManager.h"

// The base of every popup view model. Lifecycle: created (unlocked) -> opened by the popup manager
// (locked, on its stack) -> unlocked by its view when ready -> closed (onComplete runs with the result
// flag) -> disposed (IsClose, OnClose fires, the view exits). A view model is opened at most once.
class BasePopupViewModel : public IPopupViewModel, public std::enable_shared_from_this<BasePopupViewModel> {
 public:
  BasePopupViewModel(std::shared_ptr<IPopupModel> model, std::function<void(bool)> onComplete);

  const std::string& PopupPath() const override { return _popupPath; }
  std::type_index ViewType() const override { return _viewType; }
  engine::ReactiveCommand<>& OnClose() override { return _onClose; }
  bool IsClose() const override { return _isClose; }
  bool IsLock() const override { return _isLock; }
  void SetLock(bool isLock) override { _isLock = isLock; }
  // Stores the result flag and closes; nothing while locked.
  void Close(bool complete) override;
  // Runs onComplete with the stored flag, then disposes; nothing while locked or once closed.
  void Close() override;
  // Once: sets IsClose, disposes the model, fires OnClose (the view exits). Later calls do nothing.
  virtual void Dispose();
  bool HasArgumentError() const override { return _model && _model->HasArgumentError(); }

  engine::Component* OpenWith(PopupManager& manager, const std::shared_ptr<IPopupViewModel>& self) override {
    return _open ? _open(manager, self) : nullptr;
  }

 protected:
  // Names the popup's view class and its template path; each derived constructor calls it.
  template <class View>
  void SetView(std::string popupPath) {
    _viewType = typeid(View);
    _popupPath = std::move(popupPath);
    _open = [](PopupManager& manager, const std::shared_ptr<IPopupViewModel>& self) -> engine::Component* {
      return manager.AddPopup<View>(self);
    };
  }

  std::shared_ptr<IPopupModel> _model;

 private:
  std::function<void(bool)> _onComplete;
  engine::ReactiveCommand<> _onClose;
  std::string _popupPath;
  std::type_index _viewType = typeid(void);
  std::function<engine::Component*(PopupManager&, const std::shared_ptr<IPopupViewModel>&)> _open;
  bool _isClose = false;
  bool _isLock = false;
  bool _complete = false;
};
