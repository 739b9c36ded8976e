#pragma once
#include <cstdint>

// The state of a planet battle and of its current wave.
enum class PlanetState : int32_t {
  Ready = 0,
  Create = 1,
  Play = 2,
  Escape = 3,
  Boarding = 4,
  End = 5,
  Destroy = 6
};
