#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "planet/PlanetState.h"

// A loaded planet map: its battle state, its playable range and its placement range.
class PlanetMap : public engine::Behaviour {
 public:
  // Create while a wave is prepared, Play while it is fought.
  ::PlanetState BattleState() const { return _battleState; }
  void SetBattleState(::PlanetState state) { _battleState = state; }

  // Whether the position lies inside the playable range.
  bool IsRange(engine::Vector2 pos) const;
  // True when the position lies on a tile of the placement range (tints the range when shown).
  bool SetRange(bool range, engine::Vector3 pos);
  // The nearest point of the placement range's outline, z 0.
  engine::Vector3 GetNearestTilePosition(engine::Vector3 pos) const;

 private:
  ::PlanetState _battleState = ::PlanetState::Ready;
};
