#pragma once

// Registers every template a battle spawns from: the pools' plain views first, then the effects, the
// world bars, the shooter, the projectiles, the monsters, the buildings and the helpers, each of which
// replaces the plain view of its names. The game's start-up and the whole-battle tests both use it, so
// they cannot drift apart.
void RegisterBattleTemplates();
