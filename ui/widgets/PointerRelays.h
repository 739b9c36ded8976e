#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"

// The base of press handlers that a catcher can pass presses to; on its own a press does nothing.
class BasePointerDownHandler : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData& e) override {}
};

// Passes the presses it receives on to another object's press handler.
class ButtonClickCatcher : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData& e) override;

  // Set on the scene object.
  engine::Ref<BasePointerDownHandler> _pointerDownHandler;
};

// Relays 2D trigger contacts, presses and releases to callbacks; one not set is skipped.
class UICollider : public engine::Behaviour,
                   public engine::ITriggerHandler2D,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  using ColliderAction = std::function<void(engine::Collider2D&)>;
  using PointerAction = std::function<void(engine::PointerEventData&)>;

  void Init(ColliderAction onEnter, ColliderAction onExit, PointerAction onPointerDown,
            PointerAction onPointerUp);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  ColliderAction _onEnter;
  ColliderAction _onExit;
  PointerAction _onPointerDown;
  PointerAction _onPointerUp;
};
