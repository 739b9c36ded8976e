#pragma once

// Registers the map template "Map/Planet/<prefab>" of every prefab that the Planet table names. Each
// is built from the map file of that path (".tmj", the Tiled editor's JSON map format): its tile
// layers ("Ground" drawn, "Range" the placement range with its collider, others drawn between them in
// file order), and the objects of its object layers by class: "PlayerSpawn" points (the squad lands at
// one), "WaveSpawn" points (ordered by their int property "index"; the i-th monster group of a wave
// starts at the i-th), one "ActiveTrigger" rectangle (entering it switches the units on), and the
// map's triggers and placed spawners (PlanetMapObjects.h lists their classes and properties). Objects
// of other classes are left to the systems that read them.
void RegisterPlanetMapTemplates();
