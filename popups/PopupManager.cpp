#include "popups/PopupManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Extensions.h"
#include "popups/PopupFactory.h"

namespace {

constexpr int kPopupSortingOrder = 101;
constexpr int kPopupOverSortingOrder = 1000;
// Above the popup canvas even when that one is raised.
constexpr int kPopoverSortingOrder = 1100;
// The blockers cover whatever they block: the popups and the overlays (focus, unlock, talk) alike.
constexpr int kBlockSortingOrder = 1200;

engine::Canvas* MakeCanvas(engine::Transform& parent, const char* name, int sortingOrder) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  object->AddComponent<engine::RectTransform>();
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

engine::RectTransform* MakeBlocker(engine::Transform& parent, const char* name, engine::Color color) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Catches every touch while shown, whatever its colour.
  object->AddComponent<engine::Image>()->SetColor(color);
  object->SetActive(false);
  return rect;
}

bool IsOverlayView(const std::string& viewName) {
  return viewName == "FocusPopupView" || viewName == "UnlockContentPopupView" || viewName == "TalkPopupView";
}

}  // namespace

void PopupManager::Awake() {
  MonoSingletonWithCreateDontDestory<PopupManager>::Awake();
  // The canvases and blockers that the scene's popup object carries.
  _popupCanvas = MakeCanvas(transform(), "PopupCanvas", kPopupSortingOrder);
  _popoverCanvas = MakeCanvas(transform(), "PopoverCanvas", kPopoverSortingOrder);
  _blockCanvas = MakeCanvas(transform(), "BlockCanvas", kBlockSortingOrder);
  _blockRectTransform = MakeBlocker(_blockCanvas->transform(), "Block", {0, 0, 0, 0.6f});
  _invisibleBlockRectTransform = MakeBlocker(_blockCanvas->transform(), "InvisibleBlock", {0, 0, 0, 0});
}

PopupManager* PopupManager::From(engine::IObjectResolver* container) {
  if (PopupManager* scoped = container ? container->TryResolve<PopupManager>() : nullptr) return scoped;
  return Instance();
}

void PopupManager::Initialize() {
  if (!_popupFactory) _popupFactory = gameObject().AddComponent<PopupFactory>();
  _popupStack.clear();
  _waitList.clear();
}

void PopupManager::SetResolver(engine::IObjectResolver& resolver) {
  _resolver = resolver.Handle();
}

engine::Canvas* PopupManager::Canvas() const {
  return _popupCanvas.get();
}
engine::Canvas* PopupManager::PopoverCanvas() const {
  return _popoverCanvas.get();
}
engine::Vector3 PopupManager::CanvasPosition() const {
  return _popupCanvas ? _popupCanvas->transform().position() : engine::Vector3();
}
engine::RectTransform* PopupManager::BottomPosition() const {
  return _invisibleBlockRectTransform.get();
}
float PopupManager::Scale() const {
  return _popupCanvas ? _popupCanvas->scaleFactor() : 1.0f;
}

void PopupManager::SetOver(bool over) {
  if (engine::Canvas* canvas = _popupCanvas.get())
    canvas->SetSortingOrder(over ? kPopupOverSortingOrder : kPopupSortingOrder);
}

bool PopupManager::CanOpen(const IPopupViewModel* popup) const {
  if (popup == nullptr) {
    engine::Debug::LogError("Add popup without a view model");
    return false;
  }
  if (popup->HasArgumentError()) {
    // The model has logged which argument it refused.
    engine::Debug::LogError("Popup \"" + popup->PopupPath() + "\" not opened: its arguments were refused");
    return false;
  }
  return true;
}

bool PopupManager::IsAlreadyPopupPath(const std::string& popupPath) const {
  return std::any_of(_popupStack.begin(), _popupStack.end(),
                     [&popupPath](const auto& popup) { return popup->PopupPath() == popupPath; });
}

IPopupView* PopupManager::CreateView(const IPopupViewModel& popup) {
  if (!_popupFactory) Initialize();
  return _popupFactory->Create(popup);
}

void PopupManager::RefuseView(IPopupView& made, const std::string& viewName) {
  engine::Debug::LogError("Add popup view is not a " + viewName);
  if (auto* component = dynamic_cast<engine::Component*>(&made))
    engine::Object::Destroy(&component->gameObject());
}

void PopupManager::Open(IPopupView& view, engine::Component& component,
                        std::shared_ptr<IPopupViewModel> popup, const std::string& viewName) {
  // Locked from its first moment; its view unlocks it when it is ready to be closed.
  popup->SetLock(true);
  engine::Canvas* parent = IsOverlayView(viewName) ? _popoverCanvas.get() : _popupCanvas.get();
  Tamborel::TransformExtensions::IdentityLocal(component.transform(),
                                               parent ? &parent->transform() : nullptr);
  view.OnEnter(popup);
  // Before any scope injected the manager, and after the scope that did was disposed, the application
  // scope (when built) stands in: a view that is never injected never unlocks, and could then never
  // be closed.
  engine::IObjectResolver* resolver = _resolver.get();
  if (resolver == nullptr) {
    if (engine::LifetimeScope* application = engine::LifetimeScope::Application())
      resolver = application->Resolver();
  }
  if (resolver == nullptr) {
    engine::Debug::LogError("Popup \"" + popup->PopupPath() +
                            "\" opened before the popup manager was injected");
  } else if (auto* injectable = dynamic_cast<engine::IInjectable*>(&component)) {
    resolver->Inject(*injectable);
  }
  _popupStack.push_back(std::move(popup));
}

void PopupManager::AddWaitPopup(std::shared_ptr<IPopupViewModel> popup, bool first) {
  for (const auto& queued : _waitList) {
    if (queued == popup) return;
  }
  if (first) {
    _waitList.insert(_waitList.begin(), std::move(popup));
  } else {
    _waitList.push_back(std::move(popup));
  }
}

engine::Task<> PopupManager::WaitOneQueued(engine::Ref<PopupManager> self,
                                           std::function<bool(const IPopupViewModel&)> isWanted) {
  const auto find = [&self, &isWanted]() -> std::shared_ptr<IPopupViewModel> {
    for (const auto& queued : self->_waitList) {
      if (isWanted(*queued)) return queued;
    }
    return nullptr;
  };
  if (!find()) co_return;
  // A run that is playing may be about to show it: wait for that run, then look again.
  co_await engine::WaitUntil([self] { return !self || !self->_isDraining; });
  if (!self) co_return;
  const std::shared_ptr<IPopupViewModel> popup = find();
  if (!popup) co_return;
  self->_isDraining = true;
  struct EndOfRun {
    engine::Ref<PopupManager> manager;
    ~EndOfRun() {
      if (manager) manager->_isDraining = false;
    }
  } const endOfRun{self};
  if (popup->OpenWith(*self, popup) == nullptr) {
    std::erase(self->_waitList, popup);
    throw std::runtime_error("cannot open the queued popup \"" + popup->PopupPath() + "\"");
  }
  co_await engine::WaitUntil([popup] { return popup->IsClose(); });
  if (self) std::erase(self->_waitList, popup);
  co_await engine::NextFrame();
}

engine::Task<> PopupManager::TryWaitPopup() {
  // Two runs over the one list would open the same view model twice.
  if (_isDraining) return AwaitDrain(engine::Ref<PopupManager>(this));
  _isDraining = true;
  return DrainWaitList(engine::Ref<PopupManager>(this));
}

engine::Task<> PopupManager::AwaitDrain(engine::Ref<PopupManager> self) {
  co_await engine::WaitUntil([self] { return !self || !self->_isDraining; });
  // What the other run left queued (a run of one kind shows only its popup) is shown by this one.
  if (!self || self->_waitList.empty()) co_return;
  co_await self->TryWaitPopup();
}

engine::Task<> PopupManager::DrainWaitList(engine::Ref<PopupManager> self) {
  // However the run ends (an error, the manager gone), the next call may start one again.
  struct EndOfRun {
    engine::Ref<PopupManager> manager;
    ~EndOfRun() {
      if (manager) manager->_isDraining = false;
    }
  } const endOfRun{self};
  co_await engine::NextFrame();
  // The length is read on every pass: popups queued meanwhile are shown by this run too.
  for (size_t i = 0; self && i < self->_waitList.size(); ++i) {
    const std::shared_ptr<IPopupViewModel> popup = self->_waitList[i];
    if (popup->OpenWith(*self, popup) == nullptr) {
      // What was shown, and the one that cannot be, leave the list: a later run goes on from the next.
      self->_waitList.erase(self->_waitList.begin(), self->_waitList.begin() + static_cast<ptrdiff_t>(i + 1));
      throw std::runtime_error("cannot open the queued popup \"" + popup->PopupPath() + "\"");
    }
    co_await engine::WaitUntil([popup] { return popup->IsClose(); });
    co_await engine::NextFrame();
  }
  if (self) self->_waitList.clear();
}

void PopupManager::ClosePopup(IPopupViewModel* popup) {
  if (popup != nullptr && !popup->IsLock()) popup->Close();
}

bool PopupManager::ClosePopup() {
  if (_popupStack.empty() || _popupStack.back()->IsLock()) return false;
  TakeOffAndClose(std::prev(_popupStack.end()));
  return true;
}

void PopupManager::TakeOffAndClose(std::vector<std::shared_ptr<IPopupViewModel>>::iterator at) {
  // Off the stack only when it really closes: a locked popup stays on screen, so it stays listed.
  if ((*at)->IsLock()) return;
  const std::shared_ptr<IPopupViewModel> popup = std::move(*at);
  _popupStack.erase(at);
  popup->Close();
}

void PopupManager::CloseAll() {
  // What is open now: a popup that a closing one opens from its callback stays.
  std::vector<std::shared_ptr<IPopupViewModel>> open;
  open.swap(_popupStack);
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    const std::shared_ptr<IPopupViewModel>& popup = *it;
    // A popup taken off the stack must leave the screen with it, or it would stay over the next scene
    // unlisted: the lock is lifted for this close.
    popup->SetLock(false);
    popup->Close();
  }
}

void PopupManager::RemoveStack(const IPopupViewModel& popup) {
  if (popup.IsLock()) return;
  for (auto it = _popupStack.begin(); it != _popupStack.end(); ++it) {
    if (it->get() == &popup) {
      _popupStack.erase(it);
      return;
    }
  }
}

void PopupManager::SetBlock(bool block) {
  if (engine::RectTransform* rect = _blockRectTransform.get()) {
    rect->transform().SetAsLastSibling();
    rect->gameObject().SetActive(block);
  }
}

void PopupManager::SetInvisibleBlock(bool block) {
  if (engine::RectTransform* rect = _invisibleBlockRectTransform.get()) {
    rect->transform().SetAsLastSibling();
    rect->gameObject().SetActive(block);
  }
}
