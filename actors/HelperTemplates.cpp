/*
 * Registers a template for each helper prefab, driven by a list that pairs a rig and its measures
 * with the view class to attach. A running template builds the common unit parts, sets the layer,
 * adds the optional weapon or spark child and attaches the view last. A plain kind and its AI
 * variant share rig and measures, and differ in the view and, for the miner, in the spark effect.
 */
#include "actors/HelperTemplates.h"

#include <functional>
#include <memory>

#include "actors/HelperViews.h"
#include "actors/UnitTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace {

using AddView = std::function<void(engine::GameObject&)>;

// Wraps the view type in a function, so that rows with different view classes fit in one list; the
// component is created only when the function is called with a root.
template <class View>
AddView ViewOf() {
  return [](engine::GameObject& root) { root.AddComponent<View>(); };
}

struct HelperKind {
  const char* prefab;
  const char* rig;
  float colliderRadius;
  // Height of the anchor the bars hang from; it may be negative, as for the drones.
  float headHeight;
  AddView addView;
  bool handWeapon = false;  // a weapon skeleton in the hands, as the shooters carry
  bool miningEffect = false;
};

const std::shared_ptr<engine::Sprite>& SparkSprite() {
  // Created at the first call and kept for the life of the program, so all miners share one sprite
  // and the returned reference stays valid.
  static const std::shared_ptr<engine::Sprite> sprite =
      engine::Sprite::Create("mining_spark", engine::Graphic::WhiteTexture(), {0.5f, 0.5f}, 16.0f);
  return sprite;
}

void AddMiningEffect(engine::GameObject& root) {
  // Sparks at the pick while the miner works.
  engine::GameObject* effect = engine::GameObject::Create("IdleEffect", &root.transform());
  effect->transform().SetLocalPosition({-0.5f, 0.45f, 0.0f});
  auto* renderer = effect->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(SparkSprite());
  renderer->SetColor({1.0f, 0.85f, 0.35f, 0.9f});
  renderer->SetSortingLayerName("Character");
  renderer->SetSortingOrder(25);
}

// The rows hold std::function, which a constexpr table cannot, so the list is built afresh for
// each registration.
std::vector<HelperKind> Kinds() {
  return {
      {"Tank", "Skeleton/Tank0001", 0.45f, 1.3f, ViewOf<TankView>()},
      {"AITank", "Skeleton/Tank0001", 0.45f, 1.3f, ViewOf<AITankView>()},
      // The drone's bars hang 2.15 and 2.25 above its anchor: a low anchor puts them just over the
      // hovering body.
      {"Drone", "Skeleton/Drone0001", 0.3f, -0.7f, ViewOf<DroneView>()},
      {"AIDrone", "Skeleton/Drone0001", 0.3f, -0.7f, ViewOf<AIDroneView>()},
      {"Robot", "Skeleton/Robot0001", 0.35f, 1.35f, ViewOf<RobotView>()},
      {"AIRobot", "Skeleton/Robot0001", 0.35f, 1.35f, ViewOf<AIRobotView>()},
      {"Turret", "Skeleton/Turret0001", 0.4f, 1.3f, ViewOf<TurretView>()},
      {"AITurret", "Skeleton/Turret0001", 0.4f, 1.3f, ViewOf<AITurretView>()},
      {"Wagon", "Skeleton/Wagon0001", 0.45f, 1.25f, ViewOf<WagonView>()},
      {"AIWagon", "Skeleton/Wagon0001", 0.45f, 1.25f, ViewOf<AIWagonView>()},
      {"Citizen", "Skeleton/Citizen0001", 0.3f, 1.25f, ViewOf<CitizenView>()},
      {"AICitizen", "Skeleton/Citizen0001", 0.3f, 1.25f, ViewOf<AICitizenView>()},
      {"Miner", "Skeleton/Miner0001", 0.3f, 1.25f, ViewOf<MinerView>()},
      {"AIMiner", "Skeleton/Miner0001", 0.3f, 1.25f, ViewOf<AIMinerView>(), false, true},
      {"AIShooter", "Skeleton/shooter", 0.3f, 1.25f, ViewOf<AIShooterView>(), true},
  };
}

}  // namespace

void RegisterHelperTemplates() {
  // Helpers fight on the squad's side; the layer is named now, before a battle reads it.
  UnitLayer("Player");
  for (const HelperKind& kind : Kinds()) {
    // The copy matters: the list is a temporary that ends with the loop, while the template runs
    // later, and a captured reference would dangle.
    engine::Templates::Register(kind.prefab, [kind](engine::GameObject& root) {
      BuildUnitParts(root, kind.rig, kind.colliderRadius, kind.headHeight);
      if (const int layer = UnitLayer("Player"); layer >= 0) root.SetLayer(layer);
      if (kind.handWeapon) AddHeldWeapon(root);
      if (kind.miningEffect) AddMiningEffect(root);
      // Last, so the view is attached to a root whose rig, weapon and spark children already
      // exist.
      kind.addView(root);
    });
  }
}
