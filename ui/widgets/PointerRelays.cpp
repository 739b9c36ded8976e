/*
 * Forwards each press, release and trigger contact at once to a linked handler or stored callback,
 * and drops the event when no receiver is set.
 */
#include "ui/widgets/PointerRelays.h"

void ButtonClickCatcher::OnPointerDown(engine::PointerEventData& e) {
  if (BasePointerDownHandler* handler = _pointerDownHandler.get()) handler->OnPointerDown(e);
}

// Replaces all four callbacks together, so an empty argument switches that event off. Whatever the
// callbacks capture must stay valid until the next Init.
void UICollider::Init(ColliderAction onEnter, ColliderAction onExit, PointerAction onPointerDown,
                      PointerAction onPointerUp) {
  _onEnter = std::move(onEnter);
  _onExit = std::move(onExit);
  _onPointerDown = std::move(onPointerDown);
  _onPointerUp = std::move(onPointerUp);
}

void UICollider::OnTriggerEnter2D(engine::Collider2D& other) {
  if (_onEnter) _onEnter(other);
}

void UICollider::OnTriggerExit2D(engine::Collider2D& other) {
  if (_onExit) _onExit(other);
}

void UICollider::OnPointerDown(engine::PointerEventData& e) {
  if (_onPointerDown) _onPointerDown(e);
}

void UICollider::OnPointerUp(engine::PointerEventData& e) {
  if (_onPointerUp) _onPointerUp(e);
}
