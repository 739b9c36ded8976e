/*
 * Registers one object template for each row of a small table and, when a template runs, assembles
 * the building on the given root. The children come first, then sorting, layer, collider and
 * obstacle, and the view component last. What differs between the buildings is read from the row,
 * so a new kind needs a row and no new build code.
 */
#include "actors/BuildingTemplates.h"

#include <memory>

#include "actors/BaseBuildingView.h"
#include "actors/UnitTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

struct BuildingKind {
  const char* prefab;
  const char* rig;
  // Also sets the obstacle's radius and the size of the shadow.
  float colliderRadius;
  float headHeight;
  bool hive;
};

constexpr BuildingKind kKinds[] = {
    {"Hive", "Skeleton/Hive0001", 0.45f, 1.0f, true},
    {"Tower", "Skeleton/Tower0001", 0.35f, 1.0f, false},
};

void BuildBuilding(engine::GameObject& root, const BuildingKind& kind) {
  engine::GameObject* shadow = engine::GameObject::Create("Shadow", &root.transform());
  // The shadow grows with the collider: radius 0.45 gives a flat 1.17 by 0.405, radius 0.35 gives
  // 0.91 by 0.315.
  shadow->transform().SetLocalScale({kind.colliderRadius * 2.6f, kind.colliderRadius * 0.9f, 1.0f});
  auto* shadowRenderer = shadow->AddComponent<engine::SpriteRenderer>();
  shadowRenderer->SetSprite(ShadowSprite());
  shadowRenderer->SetColor({0.0f, 0.0f, 0.0f, 0.35f});

  engine::GameObject* body = engine::GameObject::Create("Body", &root.transform());
  auto* skeleton = body->AddComponent<engine::SkeletonAnimation>();
  // The typed load below relies on a loader for skeleton data, so the first building built
  // registers one if nothing else has.
  if (!engine::Resources::HasLoader<engine::SkeletonData>()) engine::SkeletonData::RegisterResourceLoader();
  skeleton->SetSkeletonData(engine::Resources::Load<engine::SkeletonData>(kind.rig));

  engine::GameObject* head = engine::GameObject::Create("UI", &root.transform());
  head->transform().SetLocalPosition({0.0f, kind.headHeight, 0.0f});

  root.AddComponent<engine::SortingGroup>()->SetSortingLayerName("Character");
  // Buildings are the enemy's: the squad's skills find them on the monsters' layer.
  if (const int layer = UnitLayer("Monster"); layer >= 0) root.SetLayer(layer);
  auto* collider = root.AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(kind.colliderRadius);
  // A trigger reports overlaps without pushing bodies; keeping units out is left to the obstacle.
  collider->SetIsTrigger(true);
  // Units steer round a standing building; its ruin no longer stands in their way.
  root.AddComponent<engine::NavMeshObstacle>()->SetRadius(kind.colliderRadius);
  if (kind.hive) {
    root.AddComponent<HiveView>();
  } else {
    root.AddComponent<BaseBuildingView>();
  }
}

}  // namespace

void RegisterBuildingTemplates() {
  // Called for its effect, not its result: the builder asks again and leaves the layer alone when
  // the answer is negative.
  UnitLayer("Monster");
  for (const BuildingKind& kind : kKinds) {
    // The row is copied into the lambda; its pointers name string literals, so they stay valid
    // however late the template runs.
    engine::Templates::Register(kind.prefab, [kind](engine::GameObject& root) { BuildBuilding(root, kind); });
  }
}
