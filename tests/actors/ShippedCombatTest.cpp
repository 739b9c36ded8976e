// What a player sees of the shipped combat rows on the field: where shots leave and what their hits
// and heals show, and what the special skills leave behind.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/PlayerViewModel.h"
#include "actors/ShooterView.h"
#include "actors/UnitTemplates.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "combat/ISkill.h"
#include "combat/effects/BaseEffect.h"
#include "combat/effects/EffectTemplates.h"
#include "combat/projectiles/BaseProjectile.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tables/TableEffectData.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tests/actors/BattleField.h"
#include "tests/actors/MonsterTestSupport.h"
#include "ui/widgets/WorldUIProgress.h"

using namespace actorstest;

namespace {

class ShippedCombatTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    // The sides' layers are named before the unit manager reads them, as the battle's pools do by
    // building their units first.
    UnitLayer("Player");
    UnitLayer("Monster");
    BattleFieldTest::SetUp();
    RegisterShooterTemplate();
    RegisterEffectTemplates();
    RegisterWorldUIProgressTemplates();
    PoolManager::UnitPool()->Create(PoolData("Shooter", 0));
    CreateRegisteredPools({PoolManager::Kind::Effect, PoolManager::Kind::WorldUI});
  }
  void TearDown() override {
    squad->StopFactory();
    BattleFieldTest::TearDown();
  }

  // Every live object of the scene that carries a T, with the T.
  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> found;
    const std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& object) {
      if (!object.activeInHierarchy()) return;
      if (T* t = object.GetComponent<T>()) found.push_back(t);
      for (const auto& child : object.childObjects()) walk(*child);
    };
    engine().Scenes().ForEachRoot(walk);
    return found;
  }
  static bool Under(const engine::Transform& node, const engine::Transform& ancestor) {
    for (const engine::Transform* t = node.parent(); t != nullptr; t = t->parent()) {
      if (t == &ancestor) return true;
    }
    return false;
  }
  std::shared_ptr<PlayerViewModel> Squad(const char* key, engine::Vector2 pos) {
    const ActorViewRef view = squad->Create(key, pos);
    EXPECT_NE(view, nullptr) << key;
    return view ? std::dynamic_pointer_cast<PlayerViewModel>(view->ActorViewModel()) : nullptr;
  }
  std::shared_ptr<IUnitViewModel> Monster(const char* key, engine::Vector2 pos) {
    const auto monsters = MakeMonsterFactory();
    monsters->CreateWait(key, pos, {});
    const std::vector<ActorViewRef> wave = monsters->CreateWaitView(1);
    EXPECT_EQ(wave.size(), 1u);
    return wave.empty() ? nullptr : UnitOf(wave[0]);
  }
};

// A squad gunner against a monster: each shot starts at the gun's muzzle, its flash shows there, and
// its spark shows on the monster it hits, not on the monster's own target (the gunner).
TEST_F(ShippedCombatTest, ShotsLeaveTheMuzzleAndSparksShowOnTheMonsterHit) {
  const auto gunner = Squad("Unit0001", {0.0f, 0.0f});
  const auto monster = Monster("Monster0003", {5.0f, 0.0f});
  ASSERT_TRUE(gunner && monster);
  std::map<int, engine::Vector2> shotStarts;
  std::vector<std::pair<engine::Vector2, engine::Vector2>> flashes;  // (flash, muzzle)
  std::vector<std::pair<engine::Vector2, engine::Vector2>> sparks;   // (spark, monster)
  std::map<int, bool> seenEffects;
  engine::Vector2 muzzle;
  for (int frame = 0; frame < 60 * 3; ++frame) {
    RunFrames(1);
    muzzle = gunner->ShootPoint();
    for (BaseProjectile* shot : Live<BaseProjectile>()) {
      const engine::Vector3 p = shot->transform().position();
      shotStarts.try_emplace(
          shot->gameObject().GetInstanceID() * 1000 + static_cast<int>(Pool::Generation(*shot)),
          engine::Vector2{p.x, p.y});
    }
    for (BaseEffect* effect : Live<BaseEffect>()) {
      const int id =
          effect->gameObject().GetInstanceID() * 1000 + static_cast<int>(Pool::Generation(*effect));
      if (!seenEffects.try_emplace(id, true).second) continue;
      const engine::Vector3 p = effect->transform().position();
      const std::string& name = effect->gameObject().name();
      if (name == "Muzzle000001") flashes.emplace_back(engine::Vector2{p.x, p.y}, muzzle);
      if (name == "Hit000001") sparks.emplace_back(engine::Vector2{p.x, p.y}, monster->Position());
    }
  }
  ASSERT_FALSE(shotStarts.empty());
  ASSERT_FALSE(flashes.empty());
  ASSERT_FALSE(sparks.empty());
  // A bullet covers a third of a unit in a frame; the gunner's root is farther from the muzzle.
  ASSERT_GT(Distance(muzzle, gunner->Position()), 0.5f);
  for (const auto& [id, start] : shotStarts) EXPECT_LT(Distance(start, muzzle), 0.4f);
  for (const auto& [flash, at] : flashes) EXPECT_LT(Distance(flash, at), 0.05f);
  for (const auto& [spark, at] : sparks) EXPECT_LT(Distance(spark, at), 0.05f);
}

// The grenade's extension enrages the thrower once the grenade has gone off.
TEST_F(ShippedCombatTest, TheGrenadeEnragesItsThrower) {
  const auto thrower = Squad("Unit0001", {0.0f, 0.0f});
  const auto monster = Monster("Monster0003", {3.0f, 0.0f});
  ASSERT_TRUE(thrower && monster);
  const float atk = thrower->GetStat(StatType::Atk);
  ASSERT_TRUE(thrower->Skill());
  thrower->Skill()->ExecuteSkill(monster, atk, ConditionType::NoneCheck).Forget();
  RunFrames(3);
  EXPECT_NEAR(thrower->GetStat(StatType::Atk), atk * 1.3f, 0.01f);
}

// The heal's cast glows where the healed unit stands and the healed one glows itself.
TEST_F(ShippedCombatTest, TheHealShowsItsCastAndAGlowOnTheHealed) {
  const auto medic = Squad("Unit0002", {0.0f, 0.0f});
  const auto hurt = Squad("Unit0001", {2.0f, 0.0f});
  ASSERT_TRUE(medic && hurt);
  hurt->Damage(60);
  const int hp = hurt->CurHpProperty()->Value();
  ASSERT_TRUE(medic->Skill());
  medic->Skill()
      ->ExecuteSkill(engine::Vector2{0.0f, 0.0f}, medic->GetStat(StatType::Atk), ConditionType::NoneCheck)
      .Forget();
  BaseEffect* cast = nullptr;
  BaseEffect* glow = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (BaseEffect* effect : Live<BaseEffect>()) {
          if (effect->gameObject().name() == "HealCast000001") cast = effect;
          if (effect->gameObject().name() == "Heal000001") glow = effect;
        }
        return cast && glow;
      },
      120));
  EXPECT_GT(hurt->CurHpProperty()->Value(), hp);
  const engine::Vector3 castAt = cast->transform().position();
  EXPECT_LT(Distance({castAt.x, castAt.y}, hurt->Position()), 0.05f);
  const auto& healedView = dynamic_cast<const engine::Component&>(*squad->ActorViews()[1]);
  EXPECT_TRUE(Under(glow->transform(), healedView.transform()));
}

// An effect that a unit carries goes back to the effect pool when the unit's view is disabled.
TEST_F(ShippedCombatTest, AnEffectOnADisabledViewGoesBackToItsPool) {
  const auto unit = Squad("Unit0001", {0.0f, 0.0f});
  ASSERT_TRUE(unit);
  unit->OnEffect().Execute(EffectSkillData(Tamborel::Table::TableAccess::GetTableEffectData("Heal000001"),
                                           0.0f, 0.0f, 0.0f, std::nullopt));
  std::vector<BaseEffect*> carried = Live<BaseEffect>();
  ASSERT_EQ(carried.size(), 1u);
  engine::GameObject& effect = carried.front()->gameObject();
  engine::GameObject& view = dynamic_cast<engine::Component&>(*squad->ActorViews()[0]).gameObject();
  ASSERT_TRUE(Under(effect.transform(), view.transform()));
  view.SetActive(false);
  EXPECT_FALSE(PoolManager::EffectPool()->IsTaken(effect));
  EXPECT_FALSE(Under(effect.transform(), view.transform()));
  view.SetActive(true);
  EXPECT_FALSE(effect.activeSelf());
}

}  // namespace
