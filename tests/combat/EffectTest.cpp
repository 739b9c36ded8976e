#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/ActorModel.h"
#include "actors/ActorViewModel.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "combat/effects/BaseEffect.h"
#include "combat/effects/EffectFactory.h"
#include "combat/effects/EffectTemplates.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tables/TableEffectData.h"
#include "tables/generated/TableAccess_TableEffect.h"
#include "tables/generated/TableEffect.h"
#include "tests/tables/TableTestSupport.h"

namespace {

class Holder : public ActorModel {
 public:
  Holder() : ActorModel(Team::Player) { Init("Holder"); }
};

class EffectTest : public tablestest::TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    Write<Tamborel::Table::TableEffect>(
        "Effect",
        {"prefab", "duration", "speed", "loopType", "parentType", "posType", "bodyType", "paramBit"},
        {{"Loop", "Hit000001", "2", "1", "Loop", "World", "Mine", "Body", "0"},
         {"Timed", "Hit000001", "0", "1", "Once", "World", "Mine", "Body",
          "28"},  // SkillTime, Range, Rotation
         {"Tinted", "Heal000001", "0", "1", "Once", "World", "Mine", "Body", "0"},
         {"Contact", "Hit000001", "0", "1", "Once", "World", "Contact", "Body", "0"},
         {"OnTarget", "Hit000001", "0", "1", "Once", "World", "Target", "Body", "0"},
         {"Late", "Explosion000001", "0", "1", "Once", "World", "Mine", "Body", "0"}});
    RegisterEffectTemplates();
    PoolManager::EffectPool()->Create(PoolData("Hit000001", 0));
    PoolManager::EffectPool()->Create(PoolData("Heal000001", 0));
    owner = std::make_shared<ActorViewModel>(std::make_shared<Holder>(), std::weak_ptr<IActorFactory>());
  }
  void TearDown() override {
    owner->Dispose();
    engine::Templates::Clear();
    TableFixture::TearDown();
  }
  static const Tamborel::Table::TableEffectData* Row(const char* key) {
    return Tamborel::Table::TableAccess::GetTableEffectData(key);
  }
  BaseEffect* Take(const char* prefab) {
    return PoolManager::EffectPool()->Get<BaseEffect>(prefab, engine::Vector3{});
  }
  static size_t Active() { return PoolManager::EffectPool()->ActiveCount(); }
  // The templates of the effects showing, in the order the pool made them.
  static std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (const auto& child : PoolManager::EffectPool()->gameObject().childObjects()) {
      if (child->activeSelf()) names.push_back(child->name());
    }
    return names;
  }

  std::shared_ptr<ActorViewModel> owner;
};

}  // namespace

TEST_F(EffectTest, LifetimeScaleAndRotationFollowTheRowAndTheRequest) {
  BaseEffect* loop = Take("Hit000001");
  loop->StartEffect(EffectSkillData(Row("Loop"), 5.0f, 2.0f, 90.0f, std::nullopt));
  EXPECT_EQ(loop->Lifetime(), 2.0f);                  // a Loop lives for the row's duration
  EXPECT_EQ(loop->transform().localScale().x, 1.0f);  // without the Range bit the radius plays no part
  EXPECT_EQ(loop->transform().localRotation(), engine::Quaternion::identity());

  BaseEffect* timed = Take("Hit000001");
  timed->StartEffect(EffectSkillData(Row("Timed"), 3.0f, 2.0f, 90.0f, std::nullopt));
  EXPECT_EQ(timed->Lifetime(), 3.0f);
  EXPECT_EQ(timed->transform().localScale().x, 2.0f);
  EXPECT_NEAR(timed->transform().localEulerAngles().z, 90.0f, 1e-3f);

  BaseEffect* plain = Take("Hit000001");
  plain->StartEffect(EffectSkillData(Row("Timed"), 0.0f, 0.0f, 0.0f, std::nullopt));
  EXPECT_EQ(plain->Lifetime(), plain->MainFx()->duration);  // the particle system's own duration
  EXPECT_EQ(plain->transform().localScale().x, 1.0f);

  EXPECT_EQ(Active(), 3u);
  RunFrames(200);  // every lifetime is over: all went back to the pool
  EXPECT_EQ(Active(), 0u);
}

TEST_F(EffectTest, AnEndedOrRestartedLifetimeNoLongerEndsTheEffect) {
  // Returned early and taken again for a longer life: the first life's end (2 s) passes it by.
  BaseEffect* reused = Take("Hit000001");
  reused->StartEffect(EffectSkillData(Row("Loop"), 0.0f, 0.0f, 0.0f, std::nullopt));
  reused->Dispose();
  ASSERT_EQ(Active(), 0u);
  ASSERT_EQ(Take("Hit000001"), reused);  // the pool's only idle instance
  reused->StartEffect(EffectSkillData(Row("Timed"), 4.0f, 0.0f, 0.0f, std::nullopt));
  // Restarted a second into a 2 s life for 4 s more.
  BaseEffect* restarted = Take("Hit000001");
  restarted->StartEffect(EffectSkillData(Row("Loop"), 0.0f, 0.0f, 0.0f, std::nullopt));
  RunFrames(60);
  restarted->StartEffect(EffectSkillData(Row("Timed"), 4.0f, 0.0f, 0.0f, std::nullopt));

  RunFrames(150);  // 3.5 s in: both first lives are over, neither second one
  EXPECT_EQ(Active(), 2u);
  RunFrames(120);  // 5.5 s in: both second lives are over
  EXPECT_EQ(Active(), 0u);
}

TEST_F(EffectTest, ColourKeepsEachSystemsAlphaAndRestartsFromTheTemplate) {
  EffectFactory::CreateEffect(
      EffectSkillData(Row("Tinted"), 0.0f, 0.0f, 0.0f, engine::Color(1.0f, 0.0f, 0.0f, 1.0f)),
      engine::Vector3{});
  ASSERT_EQ(Active(), 1u);
  auto* effect = dynamic_cast<ColorEffect*>(Take("Heal000001"));
  ASSERT_NE(effect, nullptr);
  effect->StartEffect(EffectSkillData(Row("Tinted"), 0.0f, 0.0f, 0.0f, std::nullopt));
  const float alpha = effect->MainFx()->startColor.a;
  effect->SetColor(engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(effect->MainFx()->startColor.b, 1.0f);
  EXPECT_EQ(effect->MainFx()->startColor.a, alpha);
}

// A request its caller keeps (a skill's hit effect) shows the template of the row it names at the
// time: once the pool has that template, and another row's once the request names another.
TEST_F(EffectTest, AKeptRequestShowsTheTemplateOfItsRowOnceThePoolHasIt) {
  EffectSkillData request(Row("Late"), 0.0f, 0.0f, 0.0f, std::nullopt);
  EffectFactory::CreateEffect(request, engine::Vector3{});
  EXPECT_TRUE(Shown().empty());  // the pool has no such template yet
  PoolManager::EffectPool()->Create(PoolData("Explosion000001", 0));
  EffectFactory::CreateEffect(request, engine::Vector3{});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Explosion000001"}));
  request.EffectData = Row("Tinted");
  EffectFactory::CreateEffect(request, engine::Vector3{});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Explosion000001", "Heal000001"}));
}

TEST_F(EffectTest, ActorEffectsByPositionKind) {
  EffectFactory::CreateEffect(EffectSkillData(Row("OnTarget"), 0.0f, 0.0f, 0.0f, std::nullopt), owner);
  EXPECT_EQ(Active(), 0u);  // a Target effect without a target shows nothing
  EffectFactory::CreateEffect(EffectSkillData(Row("Contact"), 0.0f, 0.0f, 0.0f, std::nullopt), owner);
  EXPECT_EQ(Active(), 1u);  // at the owner's own position
  EffectFactory::CreateEffect(EffectSkillData(nullptr, 0.0f, 0.0f, 0.0f, std::nullopt), engine::Vector3{});
  EXPECT_EQ(Active(), 1u);
}
