#pragma once
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolverRef.h"
#include "engine/task/Task.h"
#include "framework/Singletons.h"
#include "framework/TypeName.h"
#include "popups/IPopup.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine
class PopupFactory;

// The one service through which modal popups are opened, stacked, queued and closed. It owns the popup
// canvas, the popover canvas (above it, for the focus, content-unlock and talk popups), the stack of
// open popups, the wait list of popups to show later, and two full-screen input blockers.
//
// A caller builds the popup's model (Create with its arguments), then its view model (model,
// onComplete), then calls AddPopup<View> or AddWaitPopup. onComplete runs once, with true only when the
// popup closed with a positive result.
class PopupManager : public Tamborel::MonoSingletonWithCreateDontDestory<PopupManager>,
                     public engine::IInjectable {
 public:
  // Adds the popup factory and starts with an empty stack and wait list; once, before the first popup.
  void Initialize();
  // The injection method: views are injected from the scope that injected the manager last (each scene
  // scope injects it again, so popups follow the running scene). Kept as a handle: between a scene
  // scope's disposal and the next injection, the application scope stands in.
  void SetResolver(engine::IObjectResolver& resolver);
  void Inject(engine::IObjectResolver& resolver) override { SetResolver(resolver); }
  // The manager that `container` provides, else the process-wide one (a grant or a purchase made by a
  // scope that does not register it).
  static PopupManager* From(engine::IObjectResolver* container);

  // Opens the popup at once, on top of the others, and returns its view; null (with an error logged)
  // when its model refused its arguments, or the view cannot be made or is not a View (the object made
  // is then destroyed).
  template <class View>
  View* AddPopup(std::shared_ptr<IPopupViewModel> popup) {
    if (!CanOpen(popup.get())) return nullptr;
    IPopupView* made = CreateView(*popup);
    if (made == nullptr) return nullptr;
    View* view = dynamic_cast<View*>(made);
    if (view == nullptr) {
      RefuseView(*made, Tamborel::ShortTypeName<View>());
      return nullptr;
    }
    Open(*view, *view, std::move(popup), Tamborel::ShortTypeName<View>());
    return view;
  }
  // Queues a popup for TryWaitPopup (at the front when `first`); a queued view model is not queued
  // again.
  void AddWaitPopup(std::shared_ptr<IPopupViewModel> popup, bool first);
  // Shows the queued popups one after another, each after the previous one closed, then empties the
  // list. While a run is playing, another call waits for it to end (the run shows what is queued
  // meanwhile), then shows what it left.
  engine::Task<> TryWaitPopup();
  // Shows only the first queued popup that is a ViewModel, waits until it has closed and takes it off
  // the list; completes at once when none is queued. It waits for a run that is playing first, so that
  // no queued popup opens twice.
  template <class ViewModel>
  engine::Task<> TryWaitPopup() {
    return WaitOneQueued(engine::Ref<PopupManager>(this), [](const IPopupViewModel& popup) {
      return dynamic_cast<const ViewModel*>(&popup) != nullptr;
    });
  }

  template <class ViewModel>
  bool IsAlreadyPopup() const {
    for (const auto& popup : _popupStack) {
      if (dynamic_cast<const ViewModel*>(popup.get()) != nullptr) return true;
    }
    return false;
  }
  // Whether a popup of the template path is open (a popup the caller knows only by its path).
  bool IsAlreadyPopupPath(const std::string& popupPath) const;
  // Closes the popup unless it is null or locked (its view takes it off the stack when it exits).
  void ClosePopup(IPopupViewModel* popup);
  // Closes the top popup: false when the stack is empty or the top is locked (it stays).
  bool ClosePopup();
  // Closes the topmost popup that is a ViewModel, keeping the others in their order; a locked one
  // ignores the request and stays on the stack.
  template <class ViewModel>
  void ClosePopup() {
    for (auto it = _popupStack.rbegin(); it != _popupStack.rend(); ++it) {
      if (dynamic_cast<const ViewModel*>(it->get()) != nullptr) {
        TakeOffAndClose(std::next(it).base());
        return;
      }
    }
  }
  // Takes every popup that is open now off the stack, top first, and closes it, a locked one too: a
  // popup never stays on screen without being listed (the lobby closes all before a battle starts).
  void CloseAll();
  // Called by a view when it exits: takes its view model off the stack (not when locked).
  void RemoveStack(const IPopupViewModel& popup);

  // The full-screen blocker, drawn above every popup and overlay, shown or hidden.
  void SetBlock(bool block);
  // The invisible full-screen blocker, above every popup and overlay, shown or hidden.
  void SetInvisibleBlock(bool block);
  // Raises the popup canvas (sorting order 1000) or puts it back (101); the overlays and the blockers
  // stay above it.
  void SetOver(bool over);

  engine::Canvas* Canvas() const;
  engine::Canvas* PopoverCanvas() const;
  engine::Vector3 CanvasPosition() const;
  // The invisible blocker's rect.
  engine::RectTransform* BottomPosition() const;
  float Scale() const;

 protected:
  void Awake() override;

 private:
  bool CanOpen(const IPopupViewModel* popup) const;
  IPopupView* CreateView(const IPopupViewModel& popup);
  void RefuseView(IPopupView& made, const std::string& viewName);
  void Open(IPopupView& view, engine::Component& component, std::shared_ptr<IPopupViewModel> popup,
            const std::string& viewName);
  static engine::Task<> DrainWaitList(engine::Ref<PopupManager> self);
  static engine::Task<> AwaitDrain(engine::Ref<PopupManager> self);
  static engine::Task<> WaitOneQueued(engine::Ref<PopupManager> self,
                                      std::function<bool(const IPopupViewModel&)> isWanted);
  // Takes the popup at `at` off the stack and closes it; a locked one stays where it is.
  void TakeOffAndClose(std::vector<std::shared_ptr<IPopupViewModel>>::iterator at);

  engine::Ref<engine::Canvas> _popupCanvas;
  engine::Ref<engine::Canvas> _popoverCanvas;
  engine::Ref<engine::Canvas> _blockCanvas;
  engine::Ref<engine::RectTransform> _blockRectTransform;
  engine::Ref<engine::RectTransform> _invisibleBlockRectTransform;
  engine::ResolverRef _resolver;
  engine::Ref<PopupFactory> _popupFactory;
  std::vector<std::shared_ptr<IPopupViewModel>> _popupStack;  // the most recent last
  std::vector<std::shared_ptr<IPopupViewModel>> _waitList;
  // A run over the wait list is playing (TryWaitPopup, or TryWaitPopup<T> showing its popup).
  bool _isDraining = false;
};
