#pragma once

namespace wv::scenes {

// Registers the map template "Map/Planet/<prefab>" of every prefab that the Planet table names. A map
// is a ground plate with its PlanetMap; what stands on it comes with the waves.
void RegisterMapTemplates();

}  // namespace wv::scenes
