#include "ui/widgets/LobbyShooter.h"

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableUnit.h"

namespace {
// Walking speed in canvas units per second, and the pause between two walks.
constexpr float kSpeed = 120.0f;
constexpr float kMinWait = 1.0f;
constexpr float kMaxWait = 3.0f;

// One colour per unit category, so the squad reads apart at a glance.
engine::Color CategoryColor(int category) {
  static const engine::Color kColors[] = {
      {0.36f, 0.66f, 0.96f}, {0.96f, 0.55f, 0.30f}, {0.50f, 0.84f, 0.42f}, {0.86f, 0.42f, 0.80f},
      {0.96f, 0.82f, 0.30f}, {0.40f, 0.86f, 0.84f}, {0.90f, 0.36f, 0.40f}, {0.66f, 0.60f, 0.95f},
  };
  const int count = static_cast<int>(std::size(kColors));
  return kColors[((category % count) + count) % count];
}
}  // namespace

void LobbyShooter::SetSceneObjects(engine::Image* body, engine::Text* nameText) {
  _body = body;
  _nameText = nameText;
}

void LobbyShooter::Initialize(const std::string& key) {
  _unitKey = key;
  const auto* unit = Tamborel::Table::TableAccess::GetTableUnitData(key);
  if (engine::Image* body = _body.get()) body->SetColor(CategoryColor(unit ? unit->category() : 0));
  if (engine::Text* name = _nameText.get()) name->SetText(key);
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(RandomFloorPoint());
  _target = RandomFloorPoint();
  _waitTime = engine::Random::Range(kMinWait, kMaxWait);
}

engine::Vector2 LobbyShooter::RandomFloorPoint() const {
  const auto* parent = transform().parent()
                           ? transform().parent()->gameObject().GetComponent<engine::RectTransform>()
                           : nullptr;
  if (!parent) return {0, 0};
  const engine::Rect floor = parent->rect();
  return {engine::Random::Range(-floor.width * 0.5f, floor.width * 0.5f),
          engine::Random::Range(-floor.height * 0.5f, floor.height * 0.5f)};
}

void LobbyShooter::Update() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect || _unitKey.empty()) return;
  // The lobby walks in real time: a popup that holds the game time does not freeze the squad.
  const float dt = engine::Time::unscaledDeltaTime();
  if (_waitTime > 0) {
    _waitTime -= dt;
    return;
  }
  const engine::Vector2 position = rect->anchoredPosition();
  const engine::Vector2 toTarget = _target - position;
  const float step = kSpeed * dt;
  if (toTarget.magnitude() <= step) {
    rect->SetAnchoredPosition(_target);
    _target = RandomFloorPoint();
    _waitTime = engine::Random::Range(kMinWait, kMaxWait);
    return;
  }
  rect->SetAnchoredPosition(position + toTarget.normalized() * step);
}
