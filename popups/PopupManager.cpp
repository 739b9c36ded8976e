#include "popups/PopupManager.h"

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
// Above the popup canvas even when that one is raised to 1000.
constexpr int kPopoverSortingOrder = 1100;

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
  _blockRectTransform = MakeBlocker(_popupCanvas->transform(), "Block", {0, 0, 0, 0.6f});
  _invisibleBlockRectTransform = MakeBlocker(_popupCanvas->transform(), "InvisibleBlock", {0, 0, 0, 0});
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

engine::Task<> PopupManager::TryWaitPopup() {
  return DrainWaitList(engine::Ref<PopupManager>(this));
}

engine::Task<> PopupManager::DrainWaitList(engine::Ref<PopupManager> self) {
  co_await engine::NextFrame();
  // The length is read on every pass: popups queued meanwhile are shown by this run too.
  for (size_t i = 0; self && i < self->_waitList.size(); ++i) {
    const std::shared_ptr<IPopupViewModel> popup = self->_waitList[i];
    if (popup->OpenWith(*self, popup) == nullptr)
      throw std::runtime_error("cannot open the queued popup \"" + popup->PopupPath() + "\"");
    co_await engine::WaitUntil([popup] { return popup->IsClose(); });
    co_await engine::NextFrame();
  }
  if (self) self->_waitList.clear();
}

void PopupManager::CloseAll() {
  while (!_popupStack.empty()) {
    const std::shared_ptr<IPopupViewModel> top = std::move(_popupStack.back());
    _popupStack.pop_back();
    top->Close();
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
