/*
 * Assembles a unit's child objects and root components, and picks the art they show.
 * BuildUnitParts comes first; AddHeldWeapon then finds the "Body" child by name and hangs the
 * weapon on it, and UseRowSkeleton later swaps the rig on that body for the one in the unit's
 * table row. Skeletons come from the shared resource store, whose loader is registered on first
 * need by BuildUnitParts and UseRowSkeleton; AddHeldWeapon loads without that check and so depends
 * on the earlier call.
 */
#include "actors/UnitTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "tables/TableUnitData.h"
#include "tables/generated/TableAccess_TableUnit.h"

std::shared_ptr<engine::Sprite> ShadowSprite() {
  if (!engine::Resources::HasLoader<engine::SpriteAtlas>()) engine::RegisterRenderResourceLoaders();
  const auto atlas = engine::Resources::Load<engine::SpriteAtlas>("UI/SceneAtlas");
  const std::shared_ptr<engine::Sprite> disc = atlas ? atlas->GetSprite("disc") : nullptr;
  if (!disc || !disc->texture()) return nullptr;
  // The disc's own pixel width serves as its pixels per unit: a disc 64 pixels wide at 64 per unit
  // is exactly 1 unit, so a shadow's local scale is also its size in units.
  return std::make_shared<engine::Sprite>("shadow", disc->texture(), disc->rect(),
                                          engine::Vector2{0.5f, 0.5f}, disc->rect().width);
}

// A name that already has a layer skips the loop, so repeated calls give the same number. With 8
// and 9 taken, a new name gets 10, and setting found ends the search.
int UnitLayer(const char* name) {
  int found = engine::LayerMask::NameToLayer(name);
  for (int i = 8; found < 0 && i < 32; ++i) {
    if (engine::LayerMask::LayerToName(i).empty()) {
      engine::LayerMask::SetLayerName(i, name);
      found = i;
    }
  }
  return found;
}

void BuildUnitParts(engine::GameObject& root, const std::string& skeletonPath, float colliderRadius,
                    float headHeight) {
  engine::GameObject* shadow = engine::GameObject::Create("Shadow", &root.transform());
  // A radius of 0.5 gives a shadow 1.2 wide and 0.45 high.
  shadow->transform().SetLocalScale({colliderRadius * 2.4f, colliderRadius * 0.9f, 1.0f});
  auto* shadowRenderer = shadow->AddComponent<engine::SpriteRenderer>();
  shadowRenderer->SetSprite(ShadowSprite());
  shadowRenderer->SetColor({0.0f, 0.0f, 0.0f, 0.3803922f});

  engine::GameObject* body = engine::GameObject::Create("Body", &root.transform());
  auto* skeleton = body->AddComponent<engine::SkeletonAnimation>();
  if (!engine::Resources::HasLoader<engine::SkeletonData>()) engine::SkeletonData::RegisterResourceLoader();
  skeleton->SetSkeletonData(engine::Resources::Load<engine::SkeletonData>(skeletonPath));

  engine::GameObject* head = engine::GameObject::Create("UI", &root.transform());
  head->transform().SetLocalPosition({0.0f, headHeight, 0.0f});

  auto* agent = root.AddComponent<engine::NavMeshAgent>();
  agent->SetRadius(colliderRadius);
  root.AddComponent<engine::SortingGroup>()->SetSortingLayerName("Character");
  auto* collider = root.AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(colliderRadius);
  collider->SetIsTrigger(true);
}

void AddHeldWeapon(engine::GameObject& root) {
  engine::Transform* bodyObject = root.transform().FindDeepChild("Body");
  auto* body = bodyObject ? bodyObject->gameObject().GetComponent<engine::SkeletonAnimation>() : nullptr;
  engine::GameObject* weapon = engine::GameObject::Create("Weapon", &root.transform());
  auto* weaponSkeleton = weapon->AddComponent<engine::SkeletonAnimation>();
  weaponSkeleton->SetSkeletonData(engine::Resources::Load<engine::SkeletonData>("Skeleton/weapon"));
  // Without a rigged body the weapon object stays, but it follows no bone and keeps its default
  // sorting order.
  if (!body) return;
  weaponSkeleton->SetSortingOrder(body->sortingOrder() - 1);
  auto* grip = weapon->AddComponent<engine::BoneFollower>();
  grip->SetSkeleton(body);
  grip->SetBone("gun");
}

// A missing row or an empty skeleton name is an ordinary case and returns false silently; only a
// name that fails to load is logged.
bool UseRowSkeleton(engine::SkeletonAnimation& body, const std::string& unitKey) {
  const auto* row = Tamborel::Table::TableAccess::GetTableUnitData(unitKey);
  if (!row || row->skeleton().empty()) return false;
  if (!engine::Resources::HasLoader<engine::SkeletonData>()) engine::SkeletonData::RegisterResourceLoader();
  const auto data = engine::Resources::Load<engine::SkeletonData>("Skeleton/" + row->skeleton());
  if (!data) {
    engine::Debug::LogError("Unit " + unitKey + ": its skeleton \"" + row->skeleton() +
                            "\" is not in content; the template's rig is shown");
    return false;
  }
  // A body that already shows this data is left untouched, and the result is still true.
  if (body.skeletonData() != data) body.SetSkeletonData(data);
  return true;
}
