/*
 * Builds and registers five projectile prefabs, one per motion class. RegisterProjectileTemplates
 * stores a builder for each under its sprite name, and that builder runs BuildProjectile on a root
 * object to add the renderer, collider, trail and motion. The same name therefore serves as
 * template key, sprite file and the value a Projectile row gives as its prefab. ProjectileLayer
 * supplies the layer that builders and the collision setup share.
 */
#include "combat/projectiles/ProjectileTemplates.h"

#include <string>

#include "combat/projectiles/ProjectileMotions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/res/Resources.h"
#include "tables/TableProjectileData.h"
#include "tables/generated/TableAccess_TableProjectile.h"

namespace {

// Copied into the registered builder, so `sprite` must point to text that outlives the
// registration, as the string literals below do.
struct Look {
  const char* sprite;
  float radius;
  engine::Color trailStart;
  float trailTime;
  float trailWidth;
};

template <class Motion>
void BuildProjectile(engine::GameObject& root, const Look& look) {
  if (const int layer = ProjectileLayer(); layer >= 0) root.SetLayer(layer);
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::Resources::Load<engine::Sprite>(std::string("Projectile/") + look.sprite));
  renderer->SetSortingLayerName("Character");
  renderer->SetSortingOrder(20);

  auto* collider = root.AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(look.radius);
  collider->SetIsTrigger(true);
  // Starts disabled, so a newly built projectile touches nothing until its collider is switched
  // on.
  collider->SetEnabled(false);

  // The trail sits on the projectile itself, where a child at its origin would be to the bit: a flight's
  // every step then moves one transform, and the trail reads that one.
  auto* trail = root.AddComponent<engine::TrailRenderer>();
  trail->SetTime(look.trailTime);
  trail->SetStartWidth(look.trailWidth);
  trail->SetEndWidth(0.0f);
  trail->SetStartColor(look.trailStart);
  // Same colour with zero alpha, so the tail fades out without changing hue.
  engine::Color fade = look.trailStart;
  fade.a = 0.0f;
  trail->SetEndColor(fade);
  trail->SetSortingLayerName("Character");
  // One below the sprite's 20, which draws the trail behind it.
  trail->SetSortingOrder(19);

  root.AddComponent<Motion>()->SetParts(collider, {trail});
}

template <class Motion>
void Register(const Look& look) {
  engine::Templates::Register(look.sprite,
                              [look](engine::GameObject& root) { BuildProjectile<Motion>(root, look); });
}

}  // namespace

int ProjectileLayer() {
  // Worked out on the first call and kept, a failure included. An existing "Projectile" layer
  // wins; otherwise the first unnamed one from 8 to 31 is taken, so with 8 and 9 named it becomes
  // 10.
  static int layer = [] {
    int found = engine::LayerMask::NameToLayer("Projectile");
    for (int i = 8; found < 0 && i < 32; ++i) {
      if (engine::LayerMask::LayerToName(i).empty()) {
        engine::LayerMask::SetLayerName(i, "Projectile");
        found = i;
      }
    }
    return found;
  }();
  return layer;
}

void RegisterProjectileTemplates() {
  // Two projectiles never stop each other. The layer's name lives for the process, the collision
  // matrix only as long as its engine, so each registration sets it again.
  if (const int layer = ProjectileLayer(); layer >= 0) engine::Physics2D::IgnoreLayerCollision(layer, layer);
  Register<DirectProjectile>({"Bullet000", 0.08f, {1.0f, 0.89f, 0.48f, 0.9f}, 0.08f, 0.08f});
  Register<GuideProjectile>({"Missile000", 0.12f, {0.85f, 0.85f, 0.9f, 0.8f}, 0.35f, 0.14f});
  Register<ArcProjectile>({"Grenade000", 0.15f, {0.55f, 0.7f, 0.4f, 0.6f}, 0.2f, 0.1f});
  Register<BounceProjectile>({"Bounce000", 0.14f, {0.35f, 0.78f, 0.98f, 0.7f}, 0.25f, 0.12f});
  Register<WobblingProjectile>({"Wisp000", 0.16f, {0.77f, 0.55f, 1.0f, 0.8f}, 0.5f, 0.16f});

  // Checked after the registrations above, because Exists can only find what is already
  // registered.
  const auto* rows = Tamborel::Table::TableAccess::GetTableProjectileDictionary();
  if (rows == nullptr) return;
  for (const auto& [key, row] : *rows) {
    if (!engine::Templates::Exists(row.prefab())) {
      engine::Debug::LogError("Projectile \"" + key + "\": no projectile template \"" + row.prefab() + "\"");
    }
  }
}
