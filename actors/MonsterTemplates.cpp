#include "actors/MonsterTemplates.h"

#include <memory>
#include <string>

#include "actors/MonsterView.h"
#include "actors/UnitTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

struct MonsterKind {
  const char* prefab;
  const char* rig;
  float colliderRadius;
  float headHeight;
};

// Radii and heads in the rig's own units; the Unit row's scale enlarges both (the boss's is 2).
constexpr MonsterKind kKinds[] = {
    {"Monster0001", "Skeleton/Monster0001", 0.24f, 0.8f},   // small and fast
    {"Monster0002", "Skeleton/Monster0002", 0.32f, 0.9f},   // tough
    {"Monster0003", "Skeleton/Monster0003", 0.32f, 0.95f},  // boss
    {"Monster0004", "Skeleton/Monster0004", 0.28f, 0.85f},  // ranged
};

const std::shared_ptr<engine::Material>& GlowMaterial() {
  // One material for every monster: each view writes its glow into its own property block.
  static const std::shared_ptr<engine::Material> material =
      std::make_shared<engine::Material>("UnitGlow", "Sprites/Fill");
  return material;
}

}  // namespace

void RegisterMonsterTemplates() {
  // Named now: the unit manager reads the layers when a battle begins, before any unit is made.
  UnitLayer("Monster");
  for (const MonsterKind& kind : kKinds) {
    engine::Templates::Register(kind.prefab, [kind](engine::GameObject& root) {
      BuildUnitParts(root, kind.rig, kind.colliderRadius, kind.headHeight);
      if (const int layer = UnitLayer("Monster"); layer >= 0) root.SetLayer(layer);
      if (auto* skeleton = root.GetComponentInChildren<engine::SkeletonAnimation>())
        skeleton->SetSharedMaterial(GlowMaterial());
      root.AddComponent<MonsterView>();
    });
  }
}
