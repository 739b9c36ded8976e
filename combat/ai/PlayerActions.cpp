// The leaves that work for player-side units (they need the squad's view model and factory).
#include "actors/PlayerFactory.h"
#include "actors/PlayerViewModel.h"
#include "combat/ai/BehaviourActions.h"
#include "engine/core/Random.h"

bool CenterDistCondition::Execute() {
  return _playerViewModel != nullptr && _playerViewModel->IsCenterBack();
}

bool CenterIdleCondition::Execute() {
  return _playerViewModel != nullptr && _playerViewModel->IsCenterIdle();
}

// The wait counts ticks, not seconds: each tick near the goal adds 0.1, so about ten in a row pass
// before a new spot is picked. Every path succeeds, even for a unit of another kind.
bool AIIdleAction::Execute() {
  auto* unit = dynamic_cast<PlayerViewModel*>(_unitViewModel());
  if (unit == nullptr) return true;
  if (unit->RemainDistance() < 1.0f) {
    _waitTimer += 0.1f;
    unit->Idle();
    if (_waitTimer <= 1.0f) return true;
    const std::shared_ptr<PlayerFactory> factory = unit->PlayerFactory();
    const engine::Vector2 center = factory ? factory->GetCenterPos() : engine::Vector2();
    const float r1 = engine::Random::Range(-1.0f, 1.0f);
    const float r2 = engine::Random::Range(-1.0f, 1.0f);
    // A spot in a square reaching 4 units each way from the centre: centre (10, 5) with r1 0.5 and
    // r2 -1 gives (12, 1).
    _targetPos = {center.x + r1 * 4.0f, center.y + r2 * 4.0f};
    unit->MoveTarget({_targetPos.x, _targetPos.y, 0.0f}, false);
    _waitTimer = 0.0f;
  } else {
    // Still walking, so the next wait starts from zero.
    _waitTimer = 0.0f;
  }
  return true;
}
