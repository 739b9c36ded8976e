#include "actors/BaseUnitModel.h"

// The roster of owned units is not part of the user data yet: no unit is owned, so no unit grows.
std::optional<ShooterLevels> FindShooterLevels(engine::IObjectResolver& /*container*/,
                                               const std::string& /*key*/) {
  return std::nullopt;
}
