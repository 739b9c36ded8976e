#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Graphic;

// What a pointer handler is told. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
  int pointerId = 0;
  int button = 0;  // 0 the primary button
  Vector2 position, delta, pressPosition;
  Vector3 worldPosition;  // where the current target was hit
  Ref<GameObject> pointerEnter, pointerPress, pointerDrag, rawPointerPress;
  Ref<GameObject> pointerCurrentRaycast;
  int clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
};

// Handler interfaces: a component implements the ones it wants. Events go to the first object, from the
// hit object up through its parents, that has a component with the interface.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Routes the primary pointer (the mouse, which is touch 0) to the topmost raycast target: interface
// graphics across canvases in sorting order first (see UISystem::Raycast), then, when nothing on a canvas
// is hit, world objects whose 2D colliders contain the point under the main camera. Runs in
// LoopPhase::Input at order 50, after the input module (order 0).
//
// A press goes to the down handler (or, failing that, the click handler) above the hit; the release
// goes to the pressed object, and a click follows when the release is over the same handler and no
// other object took a drag. A drag starts once the pointer moved kDragThreshold pixels from the press.
class EventSystem : public EngineService {
 public:
  static constexpr int kInputOrder = 50;
  static constexpr float kDragThreshold = 10.0f;

  EventSystem();
  ~EventSystem() override;
  static EventSystem& Get() { return Engine::Current().GetService<EventSystem>(); }

  // Whether world objects with colliders get pointer events (on by default).
  bool physicsPointerEvents() const { return physics_; }
  void SetPhysicsPointerEvents(bool v) { physics_ = v; }
  // The object under the pointer this frame (a graphic's or a collider's), or null.
  GameObject* currentHit() const { return hit_.get(); }
  bool IsPointerOverGameObject() const { return hitIsUi_; }
  // The object the pointer is over, as interface raycasting sees it at a screen point.
  GameObject* RaycastAt(Vector2 screenPoint, bool& isUi, Vector3& world);
  // The object that has keyboard focus (an input field), or null.
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* o);

  // Runs the routing now (the Input phase calls it).
  void Process();

  // The first object from `start` up that has a component implementing T, or null.
  template <class T>
  static GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parentObject()) {
      if (!o->activeInHierarchy()) continue;
      for (const auto& c : o->components()) {
        if (dynamic_cast<T*>(c.get()) && IsLive(c.get())) return o;
      }
    }
    return nullptr;
  }
  // Calls `fn(handler, e)` on every live component of `o` that implements T; false when none did.
  // Handles: a handler may destroy another one at once. One that throws is reported, and the others
  // (and the routing) go on.
  template <class T, class F>
  static bool Execute(GameObject* o, F&& fn) {
    if (!o) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : o->components()) {
      if (dynamic_cast<T*>(c.get()) && IsLive(c.get())) handlers.emplace_back(c.get());
    }
    for (const Ref<Component>& handler : handlers) {
      if (Component* c = handler.get())
        detail::InvokeCallback("a UI event handler", *c, [&] { fn(*dynamic_cast<T*>(c)); });
    }
    return !handlers.empty();
  }
  // Execute on the handler found from `start` up; returns the object that handled it.
  template <class T, class F>
  static GameObject* ExecuteHierarchy(GameObject* start, F&& fn) {
    GameObject* target = GetEventHandler<T>(start);
    Execute<T>(target, fn);
    return target;
  }

 private:
  static bool IsLive(Component* c);
  void UpdateHover(GameObject* hit);

  PointerEventData pointer_;
  Ref<GameObject> hit_;
  Ref<GameObject> selected_;
  std::vector<Ref<GameObject>> hovered_;
  std::vector<Graphic*> hits_;
  bool hitIsUi_ = false;
  bool pressed_ = false;
  bool physics_ = true;
  LoopSystemId system_ = 0;
};

}  // namespace engine
