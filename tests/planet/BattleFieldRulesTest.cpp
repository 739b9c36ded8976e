/*
 * Checks two rules of the battle field through collision layers. One test builds the active area
 * on a bare object, reads the layer it was given, then asks the physics layer matrix and the
 * free-spot query how that area behaves. The other instantiates registered templates and compares
 * each unit's layer with its side's. Both rely on the fixture having registered the templates
 * first.
 */
#include <gtest/gtest.h>

#include "actors/MonsterTemplates.h"
#include "actors/ShooterView.h"
#include "actors/UnitManager.h"
#include "app/Util.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/RenderResources.h"
#include "tests/actors/ActorTestSupport.h"

namespace {

class BattleFieldRulesTest : public actorstest::ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    engine::RegisterRenderResourceLoaders();
    RegisterProjectileTemplates();
    RegisterShooterTemplate();
    RegisterMonsterTemplates();
  }
  void TearDown() override {
    // Empties the static template registry, so the next test's SetUp registers into a clean one.
    engine::Templates::Clear();
    ActorTest::TearDown();
  }
};

// The active area covers the field without getting in anybody's way: projectiles fly through it, a
// spot inside it is free, and a unit's body still takes its spot.
TEST_F(BattleFieldRulesTest, TheActiveAreaIsNeitherAWallNorABody) {
  engine::GameObject* managerObject = engine::GameObject::Create("UnitManager");
  UnitManager::AddActiveArea(*managerObject, {20.0f, 20.0f});
  const int area = managerObject->layer();
  ASSERT_EQ(area, engine::LayerMask::NameToLayer("ActiveArea"));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(area, ProjectileLayer()));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(area, engine::LayerMask::NameToLayer("Monster")));

  engine::GameObject* body = engine::GameObject::Create("Body");
  body->transform().SetPosition({3.0f, 0.0f, 0.0f});
  auto* circle = body->AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(0.3f);
  // The body is a trigger, so the occupied result below shows that being a trigger does not by
  // itself free a spot.
  circle->SetIsTrigger(true);
  RunFrames(1);
  // The body's centre is about 2.24 away here, beyond the two 0.3 radii together; at x 3.2 it is
  // only 0.2 away.
  EXPECT_TRUE(Util::IsAvailablePosition({-5.0f, 0.0f}, {1.0f, 1.0f}, 0.3f))
      << "inside the area, nobody there";
  EXPECT_FALSE(Util::IsAvailablePosition({-5.0f, 0.0f}, {3.2f, 0.0f}, 0.3f)) << "beside a body";
}

// Skills and projectiles find their targets by layer: every unit stands on its side's.
TEST_F(BattleFieldRulesTest, UnitsStandOnTheirSidesLayer) {
  struct Case {
    const char* templateName;
    const char* layer;
  };
  for (const Case& c :
       {Case{"Shooter", "Player"}, Case{"Monster0001", "Monster"}, Case{"Monster0004", "Monster"}}) {
    const auto* found = engine::Templates::Find(c.templateName);
    ASSERT_NE(found, nullptr) << c.templateName;
    engine::GameObject* unit = engine::Templates::Instantiate(*found, engine::Vector3{0, 0, 0});
    EXPECT_EQ(unit->layer(), engine::LayerMask::NameToLayer(c.layer)) << c.templateName;
    // Equality alone would also pass if unit and lookup agreed on a low number.
    EXPECT_GE(unit->layer(), 8) << c.templateName;
    engine::Object::Destroy(unit);
  }
}

}  // namespace
