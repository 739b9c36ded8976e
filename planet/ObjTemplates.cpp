/*
 * Registers, by name, the functions that build the planet's world objects; each receives a root
 * object and adds components and children to it. Pickups and the escape marker share BuildObject,
 * the capsule is put together separately, and the drop effects consist of particles alone.
 * RegisterObjTemplates reads the capsule group table while it runs, so a group that is not loaded
 * by then gets no template of its own.
 */
#include "planet/ObjTemplates.h"

#include <memory>
#include <string>

#include "app/PoolManager.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Graphic.h"
#include "planet/ObjViews.h"
#include "planet/SupportCapsule.h"
#include "tables/TableCapsuleGroupData.h"
#include "tables/generated/TableAccess_TableCapsuleGroup.h"

namespace {

// One rig serves every capsule: BuildCapsule loads it whatever prefab name it was registered
// under.
constexpr const char* kCapsuleRig = "Skeleton/Capsule";

// Created on the first call and then shared by all shadows and the escape marker, so tints belong
// on the renderer and not on the sprite.
const std::shared_ptr<engine::Sprite>& DiscSprite() {
  static const std::shared_ptr<engine::Sprite> sprite =
      engine::Sprite::Create("obj_disc", engine::Graphic::WhiteTexture(), {0.5f, 0.5f}, 4.0f);
  return sprite;
}

// A soft dark patch on the ground under an object.
void AddShadow(engine::GameObject& root, float width) {
  engine::GameObject* shadow = engine::GameObject::Create("Shadow", &root.transform());
  shadow->transform().SetLocalPosition({0.0f, -0.18f, 0.0f});
  // Flattened to 35 % of its width to look like a patch lying on the ground: a width of 1.2 gives
  // a height of 0.42.
  shadow->transform().SetLocalScale({width, width * 0.35f, 1.0f});
  auto* renderer = shadow->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(DiscSprite());
  renderer->SetColor({0.0f, 0.0f, 0.0f, 0.3f});
  // Lower than the capsule's skeleton (5) and sparks (6), so the patch is drawn behind them.
  renderer->SetSortingOrder(-2);
}

// The parts every world object has: a sorting group, the trigger collider (off until the object has
// arrived) and the picture.
template <class View>
View* BuildObject(engine::GameObject& root, float pictureScale, float colliderRadius) {
  root.AddComponent<engine::SortingGroup>()->SetSortingLayerName("Character");
  auto* collider = root.AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(colliderRadius);
  collider->SetIsTrigger(true);
  collider->SetEnabled(false);
  AddShadow(root, pictureScale * 1.2f);
  engine::GameObject* picture = engine::GameObject::Create("Sprite", &root.transform());
  // The scale sits on the child and not on the root, so it leaves the collider radius alone. An
  // item has a picture at 0.55, a radius of 0.4 and a shadow 0.55 * 1.2 = 0.66 wide.
  picture->transform().SetLocalScale({pictureScale, pictureScale, 1.0f});
  auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
  // The view is added last, when the sprite and collider it is handed already exist.
  View* view = root.AddComponent<View>();
  view->SetParts(sprite, collider);
  return view;
}

void BuildUnitObj(engine::GameObject& root) {
  UnitObjView* view = BuildObject<UnitObjView>(root, 1.0f, 0.5f);
  engine::GameObject* body = engine::GameObject::Create("Skeleton", &root.transform());
  // Only the empty skeleton component is attached here; its data is not set by the template.
  view->SetSkeleton(body->AddComponent<engine::SkeletonAnimation>());
}

// The shuttle's place until its own view comes: a marker on the ground.
void BuildEscapeObj(engine::GameObject& root) {
  // The trigger radius of 1.5 reaches well beyond the 0.8 picture, so the shuttle's place reacts
  // from further off than a pickup does.
  EscapeObjView* view = BuildObject<EscapeObjView>(root, 0.8f, 1.5f);
  view->ObjSprite()->SetSprite(DiscSprite());
  view->ObjSprite()->SetColor({0.35f, 0.9f, 1.0f, 0.6f});
}

void BuildCapsule(engine::GameObject& root) {
  root.AddComponent<engine::SortingGroup>()->SetSortingLayerName("Character");
  AddShadow(root, 1.3f);
  engine::GameObject* body = engine::GameObject::Create("Skeleton", &root.transform());
  auto* skeleton = body->AddComponent<engine::SkeletonAnimation>();
  // The loader must be registered before the Load below can find the rig; the test keeps a second
  // capsule from registering it again.
  if (!engine::Resources::HasLoader<engine::SkeletonData>()) engine::SkeletonData::RegisterResourceLoader();
  skeleton->SetSkeletonData(engine::Resources::Load<engine::SkeletonData>(kCapsuleRig));
  skeleton->SetSortingOrder(5);

  // The trail of the fall: sparks streaming down onto the landing spot from above.
  engine::GameObject* trail = engine::GameObject::Create("FxDrop", &root.transform());
  // The height matches the sparks' reach: at speed 12 for a lifetime of 0.5 they cover 6 units and
  // die out at the landing spot.
  trail->transform().SetLocalPosition({0.0f, 6.0f, 0.0f});
  auto* fx = trail->AddComponent<engine::ParticleSystem>();
  fx->loop = true;
  fx->playOnAwake = false;
  fx->duration = 1.0f;
  fx->startLifetime = 0.5f;
  fx->startSpeed = 12.0f;
  fx->startSize = 0.22f;
  fx->startColor = {1.0f, 0.78f, 0.35f, 1.0f};
  fx->rateOverTime = 90.0f;
  fx->radius = 0.25f;
  fx->arc = 20.0f;
  fx->direction = -90.0f;
  fx->SetSortingOrder(6);
  // With playOnAwake off as well, activating the trail is not enough to start it; it also has to
  // be played.
  trail->SetActive(false);
  root.AddComponent<SupportCapsule>()->SetParts(skeleton, fx);
}

// A ring of sparks rising in the grade's colour around a pickup.
void BuildDropEffect(engine::GameObject& root, engine::Color color) {
  // Both systems start by themselves, since no view is attached here to play them. At 0.8 for 0.9
  // seconds a spark rises about 0.72, and some 23 are alive at a time (26 * 0.9).
  auto* fx = root.AddComponent<engine::ParticleSystem>();
  fx->loop = true;
  fx->playOnAwake = true;
  fx->duration = 1.0f;
  fx->startLifetime = 0.9f;
  fx->startSpeed = 0.8f;
  fx->startSize = 0.1f;
  fx->startColor = color;
  fx->rateOverTime = 26.0f;
  fx->radius = 0.4f;
  fx->arc = 30.0f;
  fx->direction = 90.0f;
  fx->SetSortingOrder(-1);
  // A soft pulse of light on the ground beneath.
  engine::GameObject* glowObject = engine::GameObject::Create("Glow", &root.transform());
  auto* glow = glowObject->AddComponent<engine::ParticleSystem>();
  glow->loop = true;
  glow->playOnAwake = true;
  glow->duration = 1.0f;
  glow->startLifetime = 1.2f;
  // Without speed the glow stays in place; 2.5 a second living 1.2 seconds keeps about three
  // overlapping, so the light does not go out between pulses.
  glow->startSpeed = 0.0f;
  glow->startSize = 0.95f;
  // Takes the tint but replaces its alpha with 0.3, so the glow stays faint whatever colour is
  // passed.
  glow->startColor = {color.r, color.g, color.b, 0.3f};
  glow->rateOverTime = 2.5f;
  glow->SetSortingOrder(-3);
}

}  // namespace

void RegisterObjTemplates() {
  engine::Templates::Register("ItemObj",
                              [](engine::GameObject& root) { BuildObject<ItemObjView>(root, 0.55f, 0.4f); });
  engine::Templates::Register("WeaponObj",
                              [](engine::GameObject& root) { BuildObject<WeaponObjView>(root, 0.7f, 0.5f); });
  engine::Templates::Register("SkillObj",
                              [](engine::GameObject& root) { BuildObject<SkillObjView>(root, 0.6f, 0.5f); });
  engine::Templates::Register("UnitObj", BuildUnitObj);
  engine::Templates::Register("EscapeObj", BuildEscapeObj);
  engine::Templates::Register("Capsule_00", BuildCapsule);
  // Capsule_00 is registered above in any case, so one capsule template exists even when there is
  // no group table. Groups without a prefab name are skipped.
  if (const auto* groups = Tamborel::Table::TableAccess::GetTableCapsuleGroupDictionary()) {
    for (const auto& [key, group] : *groups) {
      if (!group.prefab().empty()) engine::Templates::Register(group.prefab(), BuildCapsule);
    }
  }
  struct DropLook {
    const char* name;
    engine::Color color;
  };
  for (const DropLook& look : {DropLook{"Fx_ObjDrop_01", {1.0f, 0.9f, 0.3f, 1.0f}},
                               DropLook{"Fx_ObjDrop_02", {0.3f, 0.65f, 1.0f, 1.0f}},
                               DropLook{"Fx_ObjDrop_03", {0.4f, 0.9f, 0.35f, 1.0f}},
                               DropLook{"Fx_ObjDrop_04", {0.8f, 0.95f, 0.9f, 1.0f}}}) {
    // Copied, then captured by value: look refers to an element of a temporary list that is gone
    // after the loop, while the registered function is called later.
    const engine::Color color = look.color;
    engine::Templates::Register(look.name,
                                [color](engine::GameObject& root) { BuildDropEffect(root, color); });
  }
}
