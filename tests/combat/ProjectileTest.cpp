#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/projectiles/BaseProjectile.h"
#include "combat/projectiles/ProjectileMotions.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/skills/BaseSkill.h"
#include "combat/skills/BaseSkillAction.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "tables/TableProjectileData.h"
#include "tables/generated/TableAccess_TableProjectile.h"
#include "tables/generated/TableProjectile.h"
#include "tables/generated/TableRange.h"
#include "tables/generated/TableSkill.h"
#include "tables/generated/TableSkillAction.h"
#include "tables/generated/TableTarget.h"
#include "tests/combat/CombatTestSupport.h"

using namespace combattest;

namespace {

const std::vector<std::string> kProjectileColumns = {
    "prefab",  "skill",   "cnt",    "angle",       "speed",     "height",      "dist",      "shootType",
    "colType", "projBit", "colBit", "shootEffect", "endEffect", "shootValues", "colValues", "projValues"};

// A Projectile row: prefab, skill, angle, speed, height, dist, colType, projBit, shootValues,
// colValues, projValues; one bullet, enemies only, no effects.
std::vector<std::string> Row(const std::string& key, const std::string& prefab, const std::string& skill,
                             const std::string& angle, const std::string& speed, const std::string& height,
                             const std::string& dist, const std::string& colType, const std::string& projBit,
                             const std::string& shootValues, const std::string& colValues,
                             const std::string& projValues) {
  return {key,     prefab,  skill, "1", angle, speed,       height,    dist,      "Direct",
          colType, projBit, "4",   "",  "",    shootValues, colValues, projValues};
}

class ProjectileTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    using namespace Tamborel::Table;
    Write<TableRange>("Range", {"radius", "angle", "posType", "rangeType", "dirBit", "dist"},
                      {{"R_Target", "0", "360", "Target", "Target", "16", "0"},
                       {"R_Around", "0.5", "360", "Target", "Circle", "16", "0"},
                       {"R_All", "0", "360", "Mine", "Global", "16", "0"}});
    Write<TableTarget>("Target", {"range", "tgtCnt", "tgtSort", "tgtCompare", "tgtSelect", "tgtBit"},
                       {{"T_Hit", "R_Target", "1", "None", "None", "Or", "4"},
                        {"T_Around", "R_Around", "5", "None", "None", "Or", "4"},
                        {"T_Squad", "R_All", "10", "None", "None", "Or", "3"}});
    Write<TableSkillAction>("SkillAction",
                            {"duration", "atkBase", "atkMul", "skillType", "target", "startEffect",
                             "hitEffect", "sound", "subKey"},
                            {{"A_Hit", "0", "0", "1", "Attack", "T_Hit", "", "", "", ""},
                             {"A_Area", "0", "0", "1", "Attack", "T_Around", "", "", "", ""},
                             {"A_Mana", "0", "0", "1", "Mp", "T_Squad", "", "", "", ""}});
    // The chain search follows the side rule of the skill's first action, whose row targets enemies.
    Write<TableSkill>("Skill",
                      {"icon", "mp", "atkMul", "target", "conditions", "duration", "interval", "startEffect",
                       "executeEffect", "sound", "castType", "actionType", "actions"},
                      {{"Sk_Hit", "", "0", "1", "", "", "0", "0", "", "", "", "Instant", "All", "A_Hit"},
                       {"Sk_Area", "", "0", "1", "", "", "0", "0", "", "", "", "Instant", "All", "A_Area"},
                       {"Sk_Mana", "", "0", "1", "", "", "0", "0", "", "", "", "Instant", "All", "A_Mana"},
                       {"Sk_Slow", "", "0", "1", "", "", "0.1", "0", "", "", "", "Casting", "All", "A_Hit"}});
    Write<TableProjectile>(
        "Projectile", kProjectileColumns,
        {Row("P_Pierce", "Bullet000", "Sk_Hit", "0", "20", "0", "8", "Pierce", "1", "", "1,0.5,2", ""),
         Row("P_Once", "Bullet000", "Sk_Hit", "0", "20", "0", "8", "Pierce", "1", "", "0,1,0", ""),
         Row("P_Through", "Bullet000", "Sk_Hit", "0", "20", "0", "8", "Pierce", "1", "", "1,1,0", ""),
         Row("P_Chain", "Bullet000", "Sk_Hit", "0", "12", "0", "6", "Chain", "1", "", "1,1,0,5,0", ""),
         Row("P_EndChain", "Bullet000", "Sk_Mana", "0", "4", "0", "2", "Chain", "12", "", "1,1,0,5,0",
             "0.25"),
         Row("P_Range", "Bullet000", "", "0", "20", "0", "6", "None", "1", "", "", ""),
         Row("P_Slow", "Bullet000", "Sk_Slow", "0", "20", "0", "6", "None", "1", "", "", ""),
         Row("P_Guide", "Missile000", "Sk_Hit", "0", "10", "0", "12", "None", "2", "", "", ""),
         Row("P_Arc", "Grenade000", "Sk_Hit", "0", "10", "2", "4", "None", "1", "", "", ""),
         Row("P_Bounce", "Bounce000", "Sk_Hit", "0", "10", "2", "10", "Pierce", "1", "0.5,0.8", "1,1,0", ""),
         Row("P_BounceChain", "Bounce000", "Sk_Hit", "30", "10", "1", "10", "Chain", "1", "0.5,0.8",
             "1,1,1,5,0", ""),
         Row("P_Wisp", "Wisp000", "Sk_Area", "0", "10", "1", "2", "None", "5", "0,0,0", "", "")});
    UseShippedProjectileSprites(tempDir());
    RegisterProjectileTemplates();
    for (const char* name : {"Bullet000", "Missile000", "Grenade000", "Bounce000", "Wisp000"})
      PoolManager::ProjectilePool()->Create(PoolData(name, 0));
    owner = Spawn(Team::Player, {0.0f, 0.0f});
  }
  void TearDown() override {
    PoolManager::ProjectilePool()->ReleaseAll();
    engine::Templates::Clear();
    CombatFixture::TearDown();
  }
  BaseProjectile* Fire(const std::string& key, engine::Vector2 at, float value = 40.0f) {
    const auto* row = Tamborel::Table::TableAccess::GetTableProjectileData(key);
    BaseProjectile* projectile =
        PoolManager::ProjectilePool()->Get<BaseProjectile>(row->prefab(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NE(projectile, nullptr);
    projectile->Initialize(key, owner, nullptr, {}, {}, value);
    RunFrames(1);  // the bodies placed
    projectile->Shoot(at, nullptr).Forget();
    return projectile;
  }
  // Runs until the projectile is back in its pool; its last position in flight.
  engine::Vector2 FlyOut(BaseProjectile* projectile, int maxFrames = 600) {
    engine::Vector2 last;
    const engine::Ref<BaseProjectile> ref(projectile);
    for (int i = 0; i < maxFrames && ref && ref->IsLive(); ++i) {
      const engine::Vector3 p = ref->transform().position();
      last = {p.x, p.y};
      RunFrames(1);
    }
    EXPECT_FALSE(ref && ref->IsLive()) << "still flying";
    return last;
  }

  std::shared_ptr<FieldViewModel> owner;
};

}  // namespace

// v, v x 0.5, v x 0.25 for a limit of 2 (n + 1 hits); a continue chance of 0 ends at the first hit;
// a limit of 0 leaves only the chance.
TEST_F(ProjectileTest, PierceHitsFollowChanceFactorAndLimit) {
  struct Case {
    const char* key;
    std::vector<int> hp;
  };
  for (const Case& c : {Case{"P_Pierce", {960, 980, 990, 1000}}, Case{"P_Once", {960, 1000, 1000, 1000}},
                        Case{"P_Through", {960, 960, 960, 960}}}) {
    std::vector<ActorViewModelPtr> line;
    for (int i = 1; i <= 4; ++i) line.push_back(Spawn(Team::Enemy, {static_cast<float>(i), 0.0f}));
    FlyOut(Fire(c.key, {8.0f, 0.0f}));
    for (size_t i = 0; i < line.size(); ++i) {
      EXPECT_EQ(Hp(line[i]), c.hp[i]) << c.key << " #" << i;
      line[i]->Damage(5000);  // out of the next round
    }
  }
}

// The shots of one owner carry one skill of the row, and each starts as a fresh projectile with a fresh
// skill would: the full value, no hit counted, nobody passed over, and no target held by the skill.
TEST_F(ProjectileTest, AnOwnersShotsShareASkillThatKeepsNothingOfAFlight) {
  std::vector<ActorViewModelPtr> line;
  for (int i = 1; i <= 4; ++i) line.push_back(Spawn(Team::Enemy, {static_cast<float>(i), 0.0f}));
  BaseProjectile* first = Fire("P_Pierce", {8.0f, 0.0f});
  ASSERT_TRUE(first->SkillShared());
  const SkillPtr skill = first->Skill();
  FlyOut(first);
  EXPECT_EQ(first->Skill(), nullptr);
  const auto* shared = dynamic_cast<const BaseSkill*>(skill.get());
  ASSERT_NE(shared, nullptr);
  EXPECT_FALSE(shared->IsPlaying());
  EXPECT_EQ(shared->LastCast(), nullptr);
  const auto* action = dynamic_cast<const BaseSkillAction*>(shared->SkillActions().front().get());
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->Targets().empty());

  BaseProjectile* second = Fire("P_Pierce", {8.0f, 0.0f});
  EXPECT_EQ(second, first);  // the same pooled instance
  EXPECT_EQ(second->Skill(), skill);
  EXPECT_EQ(second->ColCnt(), 0);
  EXPECT_EQ(second->Value(), 40.0f);
  FlyOut(second);
  const std::vector<int> twice = {920, 960, 980, 1000};
  for (size_t i = 0; i < line.size(); ++i) EXPECT_EQ(Hp(line[i]), twice[i]) << i;

  // Another owner has its own; a timed cast keeps state between casts, so each shot makes its own; a
  // new scope makes the shared skills anew.
  const auto keep = owner;
  owner = Spawn(Team::Player, {0.0f, -3.0f});
  BaseProjectile* theirs = Fire("P_Once", {-8.0f, -3.0f});
  EXPECT_TRUE(theirs->SkillShared());
  EXPECT_NE(theirs->Skill(), skill);
  FlyOut(theirs);
  owner = keep;
  BaseProjectile* slow = Fire("P_Slow", {-8.0f, 0.0f});
  EXPECT_FALSE(slow->SkillShared());
  EXPECT_NE(slow->Skill(), nullptr);
  FlyOut(slow);
  SkillFactory::Inject(container->Handle());
  BaseProjectile* renewed = Fire("P_Once", {-8.0f, 0.0f});
  EXPECT_TRUE(renewed->SkillShared());
  EXPECT_NE(renewed->Skill(), skill);
  FlyOut(renewed);
}

TEST_F(ProjectileTest, ChainGoesToTheUnhitActorNearestTheOwnerAndHitsEachOnce) {
  const auto first = Spawn(Team::Enemy, {3.0f, 0.0f});
  const auto far = Spawn(Team::Enemy, {3.0f, 2.5f});
  const auto near = Spawn(Team::Enemy, {1.0f, 1.5f});
  std::vector<ActorViewModelPtr> order;
  std::vector<engine::Subscription> subs;
  for (const auto& actor : {first, far, near}) {
    subs.push_back(actor->OnHit().Subscribe([&order, actor](int) { order.push_back(actor); }));
  }
  FlyOut(Fire("P_Chain", {3.0f, 0.0f}));
  EXPECT_EQ(order, (std::vector<ActorViewModelPtr>{first, near, far}));
  for (const auto& actor : {first, far, near}) EXPECT_EQ(Hp(actor), 960);
}

// An End-bit chain that finds nobody goes back to its pool, and its Continuous casts stop.
TEST_F(ProjectileTest, EndChainWithNowhereToGoReturnsToThePool) {
  BaseProjectile* projectile = Fire("P_EndChain", {2.0f, 0.0f}, 1.0f);
  EXPECT_EQ(owner->CurMp(), 1.0f);  // the first Continuous cast goes at once
  FlyOut(projectile);
  const float mana = owner->CurMp();
  EXPECT_GE(mana, 3.0f);  // Continuous every 250 ms of a 0.5 s flight, and the End cast
  RunFrames(60);
  EXPECT_EQ(owner->CurMp(), mana);
  EXPECT_EQ(PoolManager::ProjectilePool()->ActiveCount(), 0u);
}

// A projectile destroyed in flight ends that flight with it: its Continuous casts stop and no End cast
// follows. The instance's second flight is the one destroyed, so the first one's end left it bound too.
TEST_F(ProjectileTest, DestroyingAProjectileInFlightEndsTheFlight) {
  BaseProjectile* first = Fire("P_EndChain", {2.0f, 0.0f}, 1.0f);
  FlyOut(first);
  const float before = owner->CurMp();
  BaseProjectile* again = Fire("P_EndChain", {2.0f, 0.0f}, 1.0f);
  ASSERT_EQ(again, first);                   // the same pooled instance
  EXPECT_EQ(owner->CurMp(), before + 1.0f);  // its first Continuous cast
  engine::Object::Destroy(&again->gameObject());
  RunFrames(60);  // past the next casts and the end of its range
  EXPECT_EQ(owner->CurMp(), before + 1.0f);
}

TEST_F(ProjectileTest, EachMotionEndsWhereItShould) {
  // Direct: past the target point to its range; a shot at its own position ends at once.
  engine::Vector2 end = FlyOut(Fire("P_Range", {2.0f, 0.0f}));
  EXPECT_NEAR(end.x, 6.0f, 20.0f / 60.0f + 1e-4f);
  EXPECT_NEAR(end.y, 0.0f, 1e-4f);
  BaseProjectile* still = Fire("P_Range", {0.0f, 0.0f});
  RunFrames(1);
  EXPECT_FALSE(still->IsLive());

  // Arc: a point beyond the range lands exactly at the range; the trigger opens only there.
  const auto under = Spawn(Team::Enemy, {2.0f, 0.0f});
  const auto landing = Spawn(Team::Enemy, {4.0f, 0.0f});
  end = FlyOut(Fire("P_Arc", {10.0f, 0.0f}));
  EXPECT_NEAR(end.x, 4.0f, 1e-4f);
  EXPECT_NEAR(end.y, 0.0f, 1e-4f);
  EXPECT_EQ(Hp(under), 1000);
  EXPECT_EQ(Hp(landing), 960);
  under->Damage(5000);
  landing->Damage(5000);

  // Bounce: lands at 0.5, 0.8 and 1 of the way, faster at every hop (÷ 1, ÷ 0.6, ÷ 0.36).
  const auto hop = Spawn(Team::Enemy, {5.0f, 0.0f});
  const auto between = Spawn(Team::Enemy, {3.0f, 0.0f});
  auto* bounce = dynamic_cast<BounceProjectile*>(Fire("P_Bounce", {10.0f, 0.0f}));
  ASSERT_NE(bounce, nullptr);
  const std::vector<engine::Vector2> points = bounce->Points();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_NEAR(points[1].x, 5.0f, 1e-4f);
  EXPECT_NEAR(points[2].x, 8.0f, 1e-4f);
  EXPECT_NEAR(points[3].x, 10.0f, 1e-4f);
  end = FlyOut(bounce);
  EXPECT_NEAR(end.x, 10.0f, 1e-4f);
  EXPECT_NEAR(bounce->Speed(), 10.0f / 0.216f, 1e-2f);
  EXPECT_EQ(bounce->HopIndex(), 3);
  EXPECT_EQ(Hp(hop), 960);
  EXPECT_EQ(Hp(between), 1000);
  hop->Damage(5000);
  between->Damage(5000);

  // Wobbling without control points flies the straight line and ends on its target point, beyond
  // its range; it never opens its trigger and acts through its End cast there.
  const auto passed = Spawn(Team::Enemy, {4.0f, 0.0f});
  const auto atEnd = Spawn(Team::Enemy, {8.0f, 0.0f});
  auto* wisp = dynamic_cast<WobblingProjectile*>(Fire("P_Wisp", {8.0f, 0.0f}));
  ASSERT_NE(wisp, nullptr);
  EXPECT_EQ(wisp->RandomPoints().size(), 2u);
  EXPECT_NEAR(wisp->WobblingDist(), 8.0f, 0.1f);
  FlyOut(wisp);
  EXPECT_EQ(Hp(passed), 1000);
  EXPECT_EQ(Hp(atEnd), 960);
}

// A hit at a landing chains the bounce on from there: the new flight hops from its own first
// point again instead of going on from the hop index of the flight it replaced.
// Straight flights step once a frame, from the frame after the shot; a projectile shot again in flight
// (its first flight cancelled) follows only its new flight, neither moved twice nor ended by the old one.
TEST_F(ProjectileTest, AStraightFlightStepsOnceAFrameAndARefiredOneOnlyFliesItsNewFlight) {
  const float step = 20.0f / 60.0f;
  BaseProjectile* bullet = Fire("P_Range", {5.0f, 0.0f});
  const auto at = [bullet] {
    const engine::Vector3 p = bullet->transform().position();
    return engine::Vector2{p.x, p.y};
  };
  EXPECT_NEAR(at().x, step, 1e-4f);  // the first step, where it was shot
  RunFrames(3);
  EXPECT_NEAR(at().x, 4.0f * step, 1e-4f);
  bullet->Shoot(at() + engine::Vector2{0.0f, 1.0f}, nullptr).Forget();
  const engine::Vector2 turned = at();
  RunFrames(2);
  EXPECT_NEAR(at().x, turned.x, 1e-4f);
  EXPECT_NEAR(at().y, turned.y + 2.0f * step, 1e-4f);
  // The new flight's range counts from where it turned.
  const engine::Vector2 end = FlyOut(bullet);
  EXPECT_NEAR(end.y - (turned.y - step), 6.0f, step + 1e-4f);
}

// Most of the straight flights end at once (back to the pool), so the list closes ranks; then a kept
// flight is refired and another flies on: each is still found where the list moved it.
TEST_F(ProjectileTest, StraightFlightsKeptWhileMostEndKeepTheirOwnCourse) {
  const float step = 20.0f / 60.0f;
  std::vector<BaseProjectile*> bullets;
  for (int i = 0; i < 6; ++i) bullets.push_back(Fire("P_Range", {5.0f, static_cast<float>(i)}));
  for (int i = 0; i < 4; ++i) bullets[static_cast<size_t>(i)]->Dispose();
  BaseProjectile* refired = bullets[4];
  BaseProjectile* flying = bullets[5];
  const auto at = [](BaseProjectile* bullet) {
    const engine::Vector3 p = bullet->transform().position();
    return engine::Vector2{p.x, p.y};
  };
  RunFrames(1);  // the ended ones are dropped, the two kept ones move up
  const engine::Vector2 before = at(flying);
  refired->Shoot(at(refired) + engine::Vector2{0.0f, -1.0f}, nullptr).Forget();
  const engine::Vector2 turned = at(refired);
  RunFrames(2);
  EXPECT_NEAR((at(flying) - before).magnitude(), 2.0f * step, 1e-4f);
  EXPECT_NEAR(at(refired).x, turned.x, 1e-4f);
  EXPECT_NEAR(at(refired).y, turned.y - 2.0f * step, 1e-4f);
  const engine::Vector2 end = FlyOut(refired);
  EXPECT_NEAR(turned.y + step - end.y, 6.0f, step + 1e-4f);
  FlyOut(flying);
}

TEST_F(ProjectileTest, AChainedBounceStartsItsHopsAgain) {
  const auto firstLanding = Spawn(Team::Enemy, {5.0f, 0.0f});
  const auto chainedLanding = Spawn(Team::Enemy, {8.0f, 0.0f});  // the chained flight's first landing
  auto* bounce = dynamic_cast<BounceProjectile*>(Fire("P_BounceChain", {10.0f, 0.0f}));
  ASSERT_NE(bounce, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Hp(firstLanding) < 1000; }));
  ASSERT_EQ(bounce->Points().size(), 4u);
  EXPECT_NEAR(bounce->Points().front().x, 5.0f, 1e-3f);
  EXPECT_NEAR(bounce->Points().back().x, 11.0f, 1e-3f);  // 10 x 0.6 on from the hit
  FlyOut(bounce);
  EXPECT_EQ(Hp(chainedLanding), 960);
}

TEST_F(ProjectileTest, GuideFollowsItsLiveTargetAndHitsOnlyIt) {
  const auto target = Spawn(Team::Enemy, {4.0f, 0.0f});
  const auto bystander = Spawn(Team::Enemy, {0.8f, 0.0f});  // on its first line: the Target bit passes it by
  const auto* row = Tamborel::Table::TableAccess::GetTableProjectileData("P_Guide");
  BaseProjectile* missile =
      PoolManager::ProjectilePool()->Get<BaseProjectile>(row->prefab(), engine::Vector3());
  missile->Initialize("P_Guide", owner, nullptr, {}, {}, 40.0f);
  RunFrames(1);
  missile->Shoot(target).Forget();
  RunFrames(6);
  MoveTo(target, {4.0f, 3.0f});  // it steps aside; the missile turns after it
  FlyOut(missile);
  EXPECT_EQ(Hp(target), 960);
  EXPECT_EQ(Hp(bystander), 1000);
}

TEST_F(ProjectileTest, ShortValueListsAreReportedWhenTheTableLoads) {
  ExpectErrors();
  Write<Tamborel::Table::TableProjectile>(
      "Projectile", kProjectileColumns,
      {Row("P_Short", "Bullet000", "Sk_Hit", "0", "20", "0", "8", "Chain", "9", "", "1,1", "")});
  Tamborel::Table::TableCache::ResetAll();
  engine::Resources::UnloadUnusedAssets();
  ASSERT_NE(Tamborel::Table::TableAccess::GetTableProjectileData("P_Short"), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "colValues has 2 entries"));
  EXPECT_TRUE(Logged(engine::LogType::Error, "Continuous row needs its interval"));
}

// A new flight cancels the running one where it is: the wisp does not jump to the old target
// point first, so the next flight starts from where the wisp was.
TEST_F(ProjectileTest, ACancelledWobblingFlightStopsWhereItIs) {
  auto* wisp = dynamic_cast<WobblingProjectile*>(Fire("P_Wisp", {8.0f, 0.0f}));
  ASSERT_NE(wisp, nullptr);
  RunFrames(10);
  const engine::Vector3 here = wisp->transform().position();
  ASSERT_GT(here.x, 0.5f);
  ASSERT_LT(here.x, 7.0f);
  wisp->Shoot(engine::Vector2(0.0f, 5.0f), nullptr).Forget();
  ASSERT_FALSE(wisp->RandomPoints().empty());
  EXPECT_NEAR(wisp->RandomPoints().front().x, here.x, 1e-4f);
  EXPECT_NEAR(wisp->RandomPoints().front().y, here.y, 1e-4f);
  FlyOut(wisp);
}
