/*
 * Turns the mouse state into pointer events once per run of the Input phase. Process finds the
 * object under the pointer, updates hover, then handles press, drag and release in that order, so
 * a press and release seen in one frame are both routed. The shared pointer_ record carries the
 * press, drag and click state from frame to frame and is handed to the handlers. Objects are held
 * through Ref, since a handler may destroy them between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

EventSystem::EventSystem() {
  InputSystem::Get();  // the input module runs first in the same phase
  UISystem::Get();
  system_ = Engine::Current().Loop().AddSystem(LoopPhase::Input, kInputOrder, [this] { Process(); });
}

EventSystem::~EventSystem() {
  // The loop is reached through the current engine; without one there is nothing to unregister
  // from.
  if (Engine::HasCurrent()) Engine::Current().Loop().RemoveSystem(system_);
}

bool EventSystem::IsLive(Component* c) {
  if (c->IsDestroyRequested()) return false;
  if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
  // Components that are not Behaviours have no enabled state to test, so they count as live.
  return true;
}

void EventSystem::SetSelectedGameObject(GameObject* o) {
  selected_ = o;
}

GameObject* EventSystem::RaycastAt(Vector2 screenPoint, bool& isUi, Vector3& world) {
  isUi = false;
  UISystem::Get().Raycast(screenPoint, hits_);
  // An interface hit ends the search, so graphics block the world objects behind them. The first
  // hit is the topmost one.
  if (!hits_.empty()) {
    isUi = true;
    Graphic* g = hits_.front();
    if (Canvas* c = g->canvas()) c->ScreenToWorld(screenPoint, world);
    return &g->gameObject();
  }
  if (!physics_) return nullptr;
  const Camera* cam = Camera::main();
  if (!cam) return nullptr;
  world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  if (Collider2D* col = Physics2D::OverlapPoint(Vector2{world.x, world.y})) return &col->gameObject();
  return nullptr;
}

// Hover covers the hit object and all its parents. Moving between two children of one panel exits
// the first and enters the second, while the panel, present in both chains, hears nothing.
void EventSystem::UpdateHover(GameObject* hit) {
  std::vector<GameObject*> chain;
  for (GameObject* o = hit; o; o = o->parentObject()) chain.push_back(o);
  // Exit what the pointer left (innermost first), then enter what it reached (outermost first).
  std::vector<Ref<GameObject>> previous = std::move(hovered_);
  hovered_.clear();
  for (auto& ref : previous) {
    GameObject* o = ref.get();
    if (!o || std::find(chain.begin(), chain.end(), o) != chain.end()) continue;
    Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* o = *it;
    const bool was =
        std::any_of(previous.begin(), previous.end(), [&](const Ref<GameObject>& r) { return r == o; });
    if (!was) Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
  }
  for (GameObject* o : chain) hovered_.emplace_back(o);
  // Set last, so during the exit and enter calls pointerEnter still names the previous target.
  pointer_.pointerEnter = hit;
}

void EventSystem::Process() {
  const Vector3 mouse = Input::mousePosition();
  const Vector2 position{mouse.x, mouse.y};
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  pointer_.button = 0;

  Vector3 world;
  GameObject* hit = RaycastAt(position, hitIsUi_, world);
  hit_ = hit;
  pointer_.pointerCurrentRaycast = hit;
  pointer_.worldPosition = world;
  UpdateHover(hit);

  if (Input::GetMouseButtonDown(0)) {
    pressed_ = true;
    pointer_.pressPosition = position;
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    pointer_.delta = {};
    pointer_.rawPointerPress = hit;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // An object with only a click handler still has to be remembered as pressed, or the release
    // could not match it.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
    pointer_.pointerPress = pressed;
    // Pressing anywhere but on the selected object drops the keyboard focus; a focused InputField
    // notices in its next Update and ends its edit.
    if (selected_ && selected_.get() != pressed) SetSelectedGameObject(nullptr);
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    pointer_.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
  }

  if (pressed_ && pointer_.pointerDrag) {
    GameObject* drag = pointer_.pointerDrag.get();
    // The distance is straight-line from the press point: a move of 6 by 8 pixels is 10 and starts
    // the drag.
    if (!pointer_.dragging && Vector2::Distance(position, pointer_.pressPosition) >= kDragThreshold) {
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
      pointer_.dragging = true;
      // Another object taking the drag cancels the press: no click for it.
      if (pointer_.pointerPress && pointer_.pointerPress.get() != drag) {
        // The pressed object gets its release now so it does not stay shown as pressed. Clearing
        // pointerPress then prevents a second one at the real release. A Slider is both press and
        // drag target, so its press is kept.
        Execute<IPointerUpHandler>(pointer_.pointerPress.get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        pointer_.eligibleForClick = false;
        pointer_.pointerPress = nullptr;
      }
    }
    // A pointer held still sends no drag events. The frame that starts the drag can also send the
    // first OnDrag.
    if (pointer_.dragging && pointer_.delta.sqrMagnitude() > 0) {
      Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
    }
  }

  // The second test also ends a press whose release frame was not seen, when the button is simply
  // no longer held.
  if (pressed_ && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) {
    pressed_ = false;
    GameObject* press = pointer_.pointerPress.get();
    // The release comes before the click, so a control has left its pressed state when its click
    // handler runs.
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    if (press && press == clickHandler && pointer_.eligibleForClick) {
      ++pointer_.clickCount;
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    // The drag ends after release and click, while `dragging` and pointerDrag are still set for
    // the handler to read.
    if (pointer_.dragging) {
      Execute<IEndDragHandler>(pointer_.pointerDrag.get(),
                               [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    pointer_.dragging = false;
    pointer_.pointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
    pointer_.rawPointerPress = nullptr;
  }
}

}  // namespace engine
