#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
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

  // Opens the popup at once, on top of the others, and returns its view; null (with an error logged)
  // when the view cannot be made or is not a View.
  template <class View>
  View* AddPopup(std::shared_ptr<IPopupViewModel> popup) {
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
  // list.
  engine::Task<> TryWaitPopup();

  template <class ViewModel>
  bool IsAlreadyPopup() const {
    for (const auto& popup : _popupStack) {
      if (dynamic_cast<const ViewModel*>(popup.get()) != nullptr) return true;
    }
    return false;
  }
  // Takes every popup off the stack, top first, and closes it (a locked one stays shown).
  void CloseAll();
  // Called by a view when it exits: takes its view model off the stack (not when locked).
  void RemoveStack(const IPopupViewModel& popup);

  // The full-screen blocker, drawn above all popups, shown or hidden.
  void SetBlock(bool block);
  // The invisible full-screen blocker, above its siblings, shown or hidden.
  void SetInvisibleBlock(bool block);

  engine::Canvas* Canvas() const;
  engine::Canvas* PopoverCanvas() const;

 protected:
  void Awake() override;

 private:
  IPopupView* CreateView(const IPopupViewModel& popup);
  void RefuseView(IPopupView& made, const std::string& viewName);
  void Open(IPopupView& view, engine::Component& component, std::shared_ptr<IPopupViewModel> popup,
            const std::string& viewName);
  static engine::Task<> DrainWaitList(engine::Ref<PopupManager> self);

  engine::Ref<engine::Canvas> _popupCanvas;
  engine::Ref<engine::Canvas> _popoverCanvas;
  engine::Ref<engine::RectTransform> _blockRectTransform;
  engine::Ref<engine::RectTransform> _invisibleBlockRectTransform;
  engine::ResolverRef _resolver;
  engine::Ref<PopupFactory> _popupFactory;
  std::vector<std::shared_ptr<IPopupViewModel>> _popupStack;  // the most recent last
  std::vector<std::shared_ptr<IPopupViewModel>> _waitList;
};
