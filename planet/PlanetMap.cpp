#include "planet/PlanetMap.h"

bool PlanetMap::IsRange(engine::Vector2 /*pos*/) const {
  return true;
}

bool PlanetMap::SetRange(bool /*range*/, engine::Vector3 /*pos*/) {
  return true;
}

engine::Vector3 PlanetMap::GetNearestTilePosition(engine::Vector3 pos) const {
  return {pos.x, pos.y, 0.0f};
}
