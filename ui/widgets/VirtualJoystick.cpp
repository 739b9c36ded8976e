#include "ui/widgets/VirtualJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/IObjectResolver.h"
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
  const float radius = area->rect().width * 0.5f * area->transform().lossyScale().x;
  if (radius <= 0) return;
  engine::Vector2 offset{(world.x - centre.x) / radius, (world.y - centre.y) / radius};
  if (offset.magnitude() > 1.0f) offset = offset.normalized();
  Direction.SetValue(offset);
  if (engine::RectTransform* knob = _knob.get())
    knob->SetAnchoredPosition({offset.x * area->rect().width * 0.5f, offset.y * area->rect().height * 0.5f});
}

void VirtualJoystick::Release() {
  Direction.SetValue({0, 0});
  if (engine::RectTransform* knob = _knob.get()) knob->SetAnchoredPosition({0, 0});
}
