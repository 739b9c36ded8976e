#pragma once

// Registers the projectile templates, one per motion kind, each with its sprite, trigger and trail:
// "Bullet000" (Direct), "Missile000" (Guide), "Grenade000" (Arc), "Bounce000" (Bounce) and
// "Wisp000" (Wobbling). Also names the "Projectile" layer, whose colliders never touch each other.
// Then reports every Projectile row whose `prefab` names no registered template, so a missing one
// shows at start-up rather than as a shot that never leaves.
void RegisterProjectileTemplates();

// The layer of every projectile; -1 when no layer is free to name.
int ProjectileLayer();
