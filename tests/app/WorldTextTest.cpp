/*
 * Checks the pooled number texts shown in the world, and when a unit's weapon is visible. The text
 * fixture fills the pool and hands UIManager a canvas; a test then starts a text, finds its widget
 * as the canvas's first child and runs frames to follow it until it is back in the pool. A widget
 * is reused after its release, so the tests look at who owns it as well as at what it shows. The
 * skeleton case at the end has a plain engine fixture and needs neither pool nor canvas.
 */
#include <gtest/gtest.h>

#include "app/PoolManager.h"
#include "app/PoolTemplates.h"
#include "app/ResourceManager.h"
#include "app/UIManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/WorldUIText.h"
#include "ui/widgets/WorldUITextAnim.h"

namespace {

class WorldTextTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterPoolTemplates();
    // Templates are registered before the pool is initialized. The initialization is a task nobody
    // awaits, so the ten frames give it time to finish before a test takes a widget.
    PoolManager::Instance()->Initialize().Forget();
    RunFrames(10);
    canvas = engine::GameObject::Create("WorldCanvas")->AddComponent<engine::Canvas>();
    UIManager::Instance()->SetCanvas(canvas);
  }
  void TearDown() override {
    // The templates are static and would otherwise be carried into the next test.
    engine::Templates::Clear();
    EngineTest::TearDown();
  }
  static std::string Shown(WorldUIText* w) { return w->TextWidget()->text(); }

  engine::Canvas* canvas = nullptr;
};

TEST_F(WorldTextTest, FlowCountsThroughTheStepsAndReturnsTheWidget) {
  UIManager::Instance()->WorldUITextFlowAsync(1, 12, {2, 3, 0}, 1).Forget();
  ASSERT_EQ(canvas->transform().childCount(), 1);
  WorldUIText* w = canvas->transform().GetChild(0)->gameObject().GetComponent<WorldUIText>();
  ASSERT_NE(w, nullptr);
  // No frame has run yet: the first value and the position are set within the call itself.
  EXPECT_EQ(Shown(w), "X1");
  EXPECT_EQ(w->transform().position(), engine::Vector3(2, 3, 0));
  RunUntil([&] { return Shown(w) == "X9"; });
  EXPECT_FLOAT_EQ(w->transform().localScale().x, 1.25f);
  RunUntil([&] { return Shown(w) == "X12"; });
  EXPECT_FLOAT_EQ(w->transform().localScale().x, 1.25f);
  EXPECT_NEAR(w->TextWidget()->color().g, 235.0f / 255.0f, 1e-5f);
  // After the last value the widget stays for more than 25 frames and is gone by 35, roughly half
  // a second.
  RunFrames(25);
  EXPECT_TRUE(w->gameObject().activeSelf());
  RunFrames(10);
  EXPECT_FALSE(w->gameObject().activeSelf());
  // An inactive object alone could merely be hidden; the count of 0 shows that it was given back.
  EXPECT_EQ(PoolManager::WorldUIPool()->ActiveCount(), 0u);
}

TEST_F(WorldTextTest, ShortAndLongFlowsEndOnTheirLastValue) {
  // With equal ends there is nothing to count, yet the value is held as long as after a real
  // count.
  UIManager::Instance()->WorldUITextFlowAsync(5, 5, {0, 0, 0}, 1).Forget();
  WorldUIText* w = canvas->transform().GetChild(0)->gameObject().GetComponent<WorldUIText>();
  EXPECT_EQ(Shown(w), "X5");
  RunFrames(25);
  EXPECT_TRUE(w->gameObject().activeSelf());
  RunFrames(10);
  EXPECT_FALSE(w->gameObject().activeSelf());

  UIManager::Instance()->WorldUITextFlowAsync(1, 60, {0, 0, 0}, 1).Forget();
  // `w` is still valid because the pool hands out the same widget again. The longer count gets a
  // limit of 600 frames, 10 s, and ends at scale 5 where 12 ended at 1.25.
  RunUntil([&] { return Shown(w) == "X60"; }, 60 * 10);
  EXPECT_FLOAT_EQ(w->transform().localScale().x, 5.0f);
  EXPECT_NEAR(w->TextWidget()->color().g, 0x5D / 255.0f, 1e-5f);
}

TEST_F(WorldTextTest, AWidgetReleasedAndRetakenDuringTheFlowIsLeftToItsNewOwner) {
  UIManager::Instance()->WorldUITextFlowAsync(1, 60, {0, 0, 0}, 1).Forget();
  RunFrames(7);
  WorldUIText* w = canvas->transform().GetChild(0)->gameObject().GetComponent<WorldUIText>();
  // The widget is taken away while the flow is still between two steps.
  PoolManager::Instance()->ReleaseAll();
  WorldUIText* again = PoolManager::WorldUIPool()->Get<WorldUIText>("WorldUI_Text");
  // If the pool gave out another object, the old flow could not disturb it and the rest would
  // prove nothing.
  ASSERT_EQ(again, w);
  again->SetText("mine");
  RunFrames(400);
  // A flow that still held the widget would overwrite this text or release the widget under its
  // new owner.
  EXPECT_EQ(Shown(again), "mine");
  EXPECT_TRUE(again->gameObject().activeSelf());
}

// The number pops, holds, fades out over its last 0.2 s and goes back to the pool.
TEST_F(WorldTextTest, DamageTextPlaysFadesAndReturnsItselfAtTheEndOfItsAnimation) {
  UIManager::Instance()->WorldUITextAnim("123", "damage", {1, 1, 0}, 2);
  auto* pool = PoolManager::WorldUIPool();
  ASSERT_EQ(pool->ActiveCount(), 1u);
  WorldUIText* w = canvas->transform().GetChild(0)->gameObject().GetComponent<WorldUIText>();
  ASSERT_NE(w, nullptr);
  RunFrames(18);  // 0.3 s: shown in full
  EXPECT_FLOAT_EQ(w->TextWidget()->color().a, 1.0f);
  RunFrames(12);  // 0.5 s: half way out
  EXPECT_NEAR(w->TextWidget()->color().a, 0.5f, 0.05f);
  // The fade runs from 0.4 s to 0.6 s, so at 1 s the text must have returned itself.
  RunFrames(30);
  EXPECT_EQ(pool->ActiveCount(), 0u);
  EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

}  // namespace

namespace {

class UnitSkeletonTest : public wvtest::EngineTest {};

TEST_F(UnitSkeletonTest, TheWeaponShowsOnlyOnASkeletonWithAGunBone) {
  // The loader has to be known before the first SkeletonData is loaded below.
  engine::SkeletonData::RegisterResourceLoader();
  auto* rm = engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
  const auto make = [](const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::SkeletonAnimation>();
  };
  engine::SkeletonAnimation* unit = make("Unit");
  engine::SkeletonAnimation* weapon = make("Weapon");
  weapon->SetSkeletonData(engine::Resources::Load<engine::SkeletonData>("Skeleton/weapon"));
  auto* follower = engine::GameObject::Create("Follower")->AddComponent<engine::BoneFollower>();

  rm->_skeletonDictionary["Shooter0001"] = engine::Resources::Load<engine::SkeletonData>("Skeleton/shooter");
  UIManager::Instance()->SetUnitSkeleton("Unit0001", unit, weapon, follower, "idle");
  EXPECT_TRUE(weapon->gameObject().activeSelf());
  EXPECT_EQ(follower->boneName(), "gun");

  // The call names Unit0001 but depends on this Shooter0001 entry. Replacing it with a skeleton
  // that has no gun bone must hide the weapon that the first call left visible.
  rm->_skeletonDictionary["Shooter0001"] = engine::Resources::Load<engine::SkeletonData>("Skeleton/monster");
  UIManager::Instance()->SetUnitSkeleton("Unit0001", unit, weapon, follower, "idle");
  EXPECT_FALSE(weapon->gameObject().activeSelf());
}

}  // namespace
