/*
 * Turns a drag, or the arrow keys while there is no drag, into a direction of length at most 1,
 * published through Direction. Dragging also moves the knob; Release centres both.
 */
#include "ui/widgets/VirtualJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "planet/PlanetManager.h"

void VirtualJoystick::Inject(engine::IObjectResolver& resolver) {
  _planetManager = resolver.TryResolve<PlanetManager>();
}

void VirtualJoystick::OnDrag(engine::PointerEventData& e) {
  auto* area = GetComponent<engine::RectTransform>();
  auto* canvas = GetComponentInParent<engine::Canvas>();
  if (!area || !canvas) return;
  engine::Vector3 world;
  if (!canvas->ScreenToWorld(e.position, world)) return;
  const engine::Vector3 centre = area->transform().position();
  // Half the width in world units, to match the world positions: width 200 at scale 0.5 gives 50.
  const float radius = area->rect().width * 0.5f * area->transform().lossyScale().x;
  if (radius <= 0) return;
  engine::Vector2 offset{(world.x - centre.x) / radius, (world.y - centre.y) / radius};
  // Inside the circle the length is kept, so a short drag gives a weaker direction. Beyond it only
  // the angle counts: (3, 4) becomes (0.6, 0.8).
  if (offset.magnitude() > 1.0f) offset = offset.normalized();
  Direction.SetValue(offset);
  if (engine::RectTransform* knob = _knob.get())
    knob->SetAnchoredPosition({offset.x * area->rect().width * 0.5f, offset.y * area->rect().height * 0.5f});
}

void VirtualJoystick::Release() {
  Direction.SetValue({0, 0});
  if (engine::RectTransform* knob = _knob.get()) knob->SetAnchoredPosition({0, 0});
}

void VirtualJoystick::Update() {
  // A drag takes precedence, so the keys cannot overwrite its direction.
  if (_dragging) return;
  using engine::Input;
  using engine::KeyCode;
  engine::Vector2 keys{0, 0};
  if (Input::GetKey(KeyCode::LeftArrow)) keys.x -= 1.0f;
  if (Input::GetKey(KeyCode::RightArrow)) keys.x += 1.0f;
  if (Input::GetKey(KeyCode::DownArrow)) keys.y -= 1.0f;
  if (Input::GetKey(KeyCode::UpArrow)) keys.y += 1.0f;
  if (keys.x != 0.0f || keys.y != 0.0f) {
    _keyed = true;
    // Normalised so that a diagonal is no stronger than a single key: (1, 1) becomes about (0.71,
    // 0.71).
    Direction.SetValue(keys.normalized());
  } else if (_keyed) {
    // Resets once when the keys are let go or cancel out, not on every idle frame.
    _keyed = false;
    Release();
  }
}
