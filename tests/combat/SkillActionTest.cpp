/*
 * Runs skill actions, built from small tables that the fixture writes, against actors on a
 * simulated field and reads the results from hit points, buffs, recorded moves and projectile
 * aims. A test makes an action from its row key, calls Execute for a task, and advances frames
 * until the task completes. Bodies have to be placed by a physics step before an action searches
 * an area, which is why a frame is run first. The projectile tests reuse the same tables and add
 * sprites, templates and a pool, in that order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/IWeapon.h"
#include "combat/projectiles/BaseProjectile.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/skills/BaseSkillAction.h"
#include "combat/skills/ProjectileSkillAction.h"
#include "combat/skills/SkillActionKinds.h"
#include "combat/weapons/WeaponFactory.h"
#include "engine/core/Time.h"
#include "tables/TableWeaponData.h"
#include "tables/generated/TableProjectile.h"
#include "tables/generated/TableRange.h"
#include "tables/generated/TableSkillAction.h"
#include "tables/generated/TableStat.h"
#include "tables/generated/TableTarget.h"
#include "tables/generated/TableWeapon.h"
#include "tests/combat/CombatTestSupport.h"

using namespace combattest;

namespace {

// Gives each test the same tables and a Player owner. Many expected numbers in the tests come
// straight from these rows, so a changed row has to be followed through to the assertions.
class SkillActionTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    using namespace Tamborel::Table;
    // The first value of a row is its key and has no entry in the column list, so a row holds one
    // value more than there are columns.
    Write<TableRange>("Range", {"radius", "angle", "posType", "rangeType", "dirBit", "dist"},
                      {{"R_Target", "0", "360", "Target", "Target", "16", "0"},
                       {"R_Circle5", "5", "360", "Mine", "Circle", "16", "0"},
                       {"R_Random", "1", "360", "Random", "Circle", "16", "3"}});
    // T_NoRange names a Range key that has no row on purpose: the test of the build report depends
    // on it.
    Write<TableTarget>("Target", {"range", "tgtCnt", "tgtSort", "tgtCompare", "tgtSelect", "tgtBit"},
                       {{"T_Hit", "R_Target", "1", "None", "None", "Or", "4"},
                        {"T_Ally", "R_Target", "1", "None", "None", "Or", "3"},
                        {"T_Enemies5", "R_Circle5", "10", "Dist", "Lower", "Or", "4"},
                        {"T_SpawnEnemy", "R_Random", "1", "None", "None", "Or", "4"},
                        {"T_NoRange", "R_Missing", "1", "None", "None", "Or", "4"}});
    Write<TableStat>("Stat", {"statType", "addType", "addValue"}, {{"S_Atk", "Atk", "Add", "5"}});
    Write<TableWeapon>("Weapon",
                       {"category", "index", "power", "atkMul", "atkDist", "ammo", "maxAmmo", "rTime",
                        "wType", "wCategory", "skill", "recoil", "rps", "skin", "haptic", "icon"},
                       {{"W_Gun", "0", "0", "0", "1.5", "5", "-1", "10", "1", "Shoot", "None", "", "0", "1",
                         "", "None", ""}});
    // The two rows differ only in cnt, three shots against one. Both keep an angle of 30, which
    // must not bend the single shot.
    Write<TableProjectile>(
        "Projectile",
        {"prefab", "skill", "cnt", "angle", "speed", "height", "dist", "shootType", "colType", "projBit",
         "colBit", "shootEffect", "endEffect", "shootValues", "colValues", "projValues"},
        {{"P_Fan", "Bullet000", "", "3", "30", "0", "0", "5", "Direct", "None", "1", "4", "", "", "", "", ""},
         {"P_One", "Bullet000", "", "1", "30", "0", "0", "5", "Direct", "None", "1", "4", "", "", "", "",
          ""}});
    // The meaning of some columns depends on skillType. subKey names a Stat row for Buff, a Weapon
    // row for Weapon and a Projectile row for Projectile. For the Jump rows, 3 is the reach and 2
    // the lift that the jump test expects.
    Write<TableSkillAction>("SkillAction",
                            {"duration", "atkBase", "atkMul", "skillType", "target", "startEffect",
                             "hitEffect", "sound", "subKey"},
                            {{"A_Hit", "0", "0", "1", "Attack", "T_Hit", "", "", "", ""},
                             {"A_Round", "0", "2.5", "2", "Attack", "T_Hit", "", "", "", ""},
                             {"A_Quarter", "0", "0", "0.25", "Attack", "T_Hit", "", "", "", ""},
                             {"A_Slow", "0.5", "0", "1", "Attack", "T_Hit", "", "", "", ""},
                             {"A_Heal", "0", "0", "1", "Heal", "T_Ally", "", "", "", ""},
                             {"A_HealRate", "0", "0", "1", "HealRate", "T_Ally", "", "", "", ""},
                             {"A_Mp", "0", "0", "1", "Mp", "T_Ally", "", "", "", ""},
                             {"A_Buff", "2", "0", "1", "Buff", "T_Ally", "", "", "", "S_Atk"},
                             {"A_Weapon", "0", "0", "1", "Weapon", "T_Ally", "", "", "", "W_Gun"},
                             {"A_Bash", "0.4", "0", "1", "Bash", "T_Enemies5", "", "", "", ""},
                             {"A_Dash", "0.1", "0", "1", "Dash", "T_Enemies5", "", "", "", ""},
                             {"A_Jump", "0.5", "3", "2", "Jump", "T_Enemies5", "", "", "", ""},
                             {"A_JumpNow", "0", "3", "2", "Jump", "T_Enemies5", "", "", "", ""},
                             {"A_Spawn", "0", "0", "1", "Spawn", "T_SpawnEnemy", "", "", "", "SG_None"},
                             {"A_Fan", "0", "0", "1", "Projectile", "T_Enemies5", "", "", "", "P_Fan"},
                             {"A_One", "0", "0", "1", "Projectile", "T_Enemies5", "", "", "", "P_One"},
                             {"A_NoRange", "0", "0", "1", "Attack", "T_NoRange", "", "", "", ""}});
    // With the owner at the origin, the position of another actor is also its offset and direction
    // from the owner.
    owner = Spawn(Team::Player, {0.0f, 0.0f});
  }
  // Without a weapon no weapon multiplier enters the attack value: A_Quarter at 10 is just 0.25 x
  // 10.
  SkillActionPtr Make(const std::string& key, const WeaponPtr& weapon = nullptr) {
    return SkillFactory::CreateSkillAction(key, owner, weapon);
  }
  // Runs an execution to its end, frame by frame.
  void Run(const SkillActionPtr& action, const ActorViewModelPtr& target, float value,
           engine::Vector2 origin = {}) {
    RunFrames(1);  // the physics step places the bodies
    // The task is held until it completes. An action passed as a temporary also lives until this
    // method returns, so both outlast the execution.
    engine::Task<> task = action->Execute(target, origin, value);
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
  }

  std::shared_ptr<FieldViewModel> owner;
};

}  // namespace

TEST_F(SkillActionTest, AttackValueRoundsEachTermToEven) {
  const WeaponPtr gun = WeaponFactory::CreateWeapon("W_Gun", owner, false);
  ASSERT_NE(gun, nullptr);
  struct Case {
    const char* action;
    bool withWeapon;
    float value;
    int atk;
  };
  // 1.5 x 2 x 10 = 30, atkBase 2.5 rounds to 2; 0.25 x 10 = 2.5 rounds to 2; 0.25 x 14 = 3.5 to 4.
  for (const Case& c : {Case{"A_Round", true, 10.0f, 32}, Case{"A_Quarter", false, 10.0f, 2},
                        Case{"A_Quarter", false, 14.0f, 4}}) {
    // A fresh enemy for each case, so that 1000 minus this one strike is the whole expected
    // result.
    const auto enemy = Spawn(Team::Enemy, {1.0f, 0.0f});
    const SkillActionPtr action = Make(c.action, c.withWeapon ? gun : nullptr);
    Run(action, enemy, c.value);
    // The two A_Quarter cases pin the rounding from both sides: 2.5 gives 2 where rounding half up
    // would give 3, and 3.5 gives 4 where cutting off the fraction would give 3.
    EXPECT_EQ(action->Atk(), c.atk) << c.action << " " << c.value;
    EXPECT_EQ(Hp(enemy), 1000 - c.atk) << c.action;
    action->Dispose();
  }
  gun->Dispose();
}

// An action whose Target row names no Range row can select nobody: the build says so when it makes it.
TEST_F(SkillActionTest, ATargetRowWithoutARangeRowIsReportedWhenTheActionIsMade) {
  ExpectErrors();
  // The row is reported but not refused: the caller still gets an action.
  ASSERT_NE(Make("A_NoRange"), nullptr);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors().front().find("A_NoRange"), std::string::npos) << Errors().front();
  EXPECT_NE(Errors().front().find("no Range row"), std::string::npos) << Errors().front();
  // The log is emptied so that the check below sees only what the good row adds.
  ClearLog();
  ASSERT_NE(Make("A_Hit"), nullptr);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SkillActionTest, EachKindActsOnItsTargets) {
  // One ally goes through all the kinds, so the hit points build on each other: 55 + 20 = 75, then
  // 75 + 45 = 120. Reordering the steps changes the expected numbers.
  const auto ally = Spawn(Team::Player, {1.0f, 0.0f}, 455);
  ally->Damage(400);  // 55 of 455
  Run(Make("A_Heal"), ally, 20.0f);
  EXPECT_EQ(Hp(ally), 75);
  // 10 % of 455 in single precision is 45.499996: it heals 45, not 46.
  Run(Make("A_HealRate"), ally, 10.0f);
  EXPECT_EQ(Hp(ally), 120);
  Run(Make("A_Mp"), ally, 7.0f);
  EXPECT_EQ(ally->CurMp(), 7.0f);
  // The buff takes its stat, add type and value 5 from the Stat row S_Atk and its two seconds from
  // the action's duration. The value 1 given to the execution does not show in it.
  Run(Make("A_Buff"), ally, 1.0f);
  ASSERT_EQ(ally->buffs.size(), 1u);
  EXPECT_EQ(ally->buffs[0].stat, StatType::Atk);
  EXPECT_EQ(ally->buffs[0].value, 5.0f);
  EXPECT_EQ(ally->buffs[0].addType, AddType::Add);
  EXPECT_EQ(ally->buffs[0].duration, 2.0f);
  Run(Make("A_Weapon"), ally, 1.0f);
  ASSERT_NE(ally->Weapon(), nullptr);
  EXPECT_EQ(ally->Weapon()->WeaponData()->Key(), "W_Gun");
  ally->Weapon()->Dispose();
}

TEST_F(SkillActionTest, TheBattleRecordsDamageBySide) {
  // An id without a record gives a default row, so a missing record shows up as a failed
  // comparison and not as a null access.
  const auto record = [this](int id) {
    const StatisticData* row = battle.StatisticDic().TryGet(id);
    return row != nullptr ? *row : StatisticData();
  };
  const auto enemy = Spawn(Team::Enemy, {1.0f, 0.0f});
  owner->SetID(7);
  Run(Make("A_Hit"), enemy, 30.0f);
  EXPECT_EQ(record(7).Damage, 30u);  // dealt by a squad unit

  const auto monster = Spawn(Team::Enemy, {2.0f, 0.0f});
  // A new id keeps the damage taken apart from the damage dealt, which stays under 7.
  owner->SetID(3);
  // The monster strikes here, and the record goes under the id of the Player unit that was hit,
  // not under the attacker's.
  Run(SkillFactory::CreateSkillAction("A_Hit", monster, nullptr), owner, 12.0f);
  EXPECT_EQ(record(3).Tank, 12u);  // taken by the squad unit

  const auto neutral = Spawn(Team::Neutral, {3.0f, 0.0f});
  neutral->SetID(9);
  enemy->SetID(8);
  // Neither side of this strike is on the Player team, so neither the attacker's id 9 nor the
  // victim's id 8 gets a record.
  Run(SkillFactory::CreateSkillAction("A_Hit", neutral, nullptr), enemy, 5.0f);
  EXPECT_FALSE(battle.StatisticDic().ContainsKey(9));
  EXPECT_FALSE(battle.StatisticDic().ContainsKey(8));
}

// Two executions that overlap in the attack wait keep their own target and value, and the wait
// of an owner that dies or leaves the field ends without a strike.
TEST_F(SkillActionTest, AttackWaitKeepsEachExecutionAndEndsWithItsOwner) {
  const auto a = Spawn(Team::Enemy, {1.0f, 0.0f});
  const auto b = Spawn(Team::Enemy, {2.0f, 0.0f});
  const SkillActionPtr slow = Make("A_Slow");
  RunFrames(1);
  engine::Task<> first = slow->Execute(a, {}, 10.0f);
  RunFrames(10);
  // Runs the same action object again while the first execution waits. If target and value were
  // kept in the action, the first strike would land on b with 25 and leave a unhurt.
  engine::Task<> second = slow->Execute(b, {}, 25.0f);
  // The second execution has waited only these 22 frames, about 0.37 s of its 0.5 s.
  RunFrames(22);  // 0.53 s after the first: it has struck, the second still waits
  EXPECT_EQ(Hp(a), 990);
  EXPECT_EQ(Hp(b), 1000);
  ASSERT_TRUE(RunUntil([&] { return second.IsCompleted(); }));
  EXPECT_EQ(Hp(b), 975);
  // The end of the second wait must not strike the first target again.
  EXPECT_EQ(Hp(a), 990);

  // Covers both ways an owner can go: killed by damage beyond its hit points, or disposed while
  // still alive.
  for (const bool dies : {true, false}) {
    const auto monster = Spawn(Team::Enemy, {3.0f, 0.0f});
    const auto victim = Spawn(Team::Player, {3.0f, 1.0f});
    const SkillActionPtr bite = SkillFactory::CreateSkillAction("A_Slow", monster, nullptr);
    auto* ally = dynamic_cast<FieldViewModel*>(victim.get());
    ASSERT_NE(ally, nullptr);
    RunFrames(1);
    engine::Task<> strike = bite->Execute(victim, {}, 50.0f);
    // Five frames are well inside the 0.5 s wait, so the owner goes before the strike is due.
    RunFrames(5);
    if (dies) {
      monster->Damage(5000);
    } else {
      monster->Dispose();
    }
    // The wait has to complete without its strike. A task left hanging would fail here, before the
    // hit points are looked at.
    ASSERT_TRUE(RunUntil([&] { return strike.IsCompleted(); }));
    EXPECT_EQ(Hp(victim), 1000) << (dies ? "dead owner" : "disposed owner");
  }
}

TEST_F(SkillActionTest, BashPushesAwayFromTheActionPointAndJoinsThePushes) {
  const auto near = Spawn(Team::Enemy, {0.0f, 2.0f});
  // Stands exactly on the action point, where there is no direction to push in.
  const auto onPoint = Spawn(Team::Enemy, {0.0f, 0.0f});
  RunFrames(1);
  // The action pointer is a temporary that is gone after this statement, so the running execution
  // must not need its caller to hold the action.
  engine::Task<> task = Make("A_Bash")->Execute(nullptr, {}, 30.0f);
  RunFrames(1);
  EXPECT_FALSE(task.IsCompleted());  // the pushes last 0.4 s
  ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
  auto* pushed = dynamic_cast<FieldViewModel*>(near.get());
  auto* standing = dynamic_cast<FieldViewModel*>(onPoint.get());
  ASSERT_EQ(pushed->bashes.size(), 1u);
  EXPECT_NEAR(pushed->bashes[0].dir.x, 0.0f, 1e-6f);
  // The target is 2 units away, yet the push is 3 and not 6: the offset gives only the direction,
  // and the speed is a tenth of the attack value.
  EXPECT_NEAR(pushed->bashes[0].dir.y, 3.0f, 1e-6f);  // Atk 30 is 3 units per second
  EXPECT_EQ(pushed->bashes[0].time, 0.4f);
  // The push is still recorded, but with a zero vector, not the NaN that dividing by a zero length
  // would give.
  ASSERT_EQ(standing->bashes.size(), 1u);
  EXPECT_EQ(standing->bashes[0].dir.x, 0.0f);
  EXPECT_EQ(standing->bashes[0].dir.y, 0.0f);
}

TEST_F(SkillActionTest, DashMovesTowardsTheFirstTargetThenIdles) {
  Spawn(Team::Enemy, {4.0f, 0.0f});
  // Starts an attack first, so that the Idle state checked at the end has to come from the dash.
  owner->Attack();
  // No target is passed, so the dash finds the enemy through its own Target row.
  Run(Make("A_Dash"), nullptr, 6.0f);
  // 0.1 s is six frames at 60 per second. Each move carries the speed 6 along x, whatever the
  // distance of 4 to the enemy.
  ASSERT_GE(owner->moves.size(), 6u);
  EXPECT_EQ(owner->moves.front().x, 6.0f);
  EXPECT_EQ(owner->moves.front().y, 0.0f);
  EXPECT_EQ(owner->State(), ActorState::Idle);
}

// Runs the same jump with and without a duration. From y = 5 towards the enemy at y = 9 the reach
// of 3 ends the jump at y = 8, short of the target, give or take 0.2 on each axis.
TEST_F(SkillActionTest, JumpLandsWithinReachAndAtOnceWithoutDuration) {
  for (const char* key : {"A_Jump", "A_JumpNow"}) {
    auto unit = Spawn<FieldUnitViewModel>(Team::Player, {0.0f, 5.0f});
    Spawn(Team::Enemy, {0.0f, 9.0f});  // 4 away; the reach is 3
    std::vector<bool> navMesh;
    std::vector<engine::Vector2> warps;
    // Both subscriptions have to exist before the jump runs, or its events are missed. They are
    // declared after the vectors they write to, so they are destroyed before them.
    auto navSub = unit->SetNavMesh().Subscribe([&](bool on) { navMesh.push_back(on); });
    auto warpSub = unit->OnWarp().Subscribe([&](engine::Vector2 p) { warps.push_back(p); });
    const SkillActionPtr jump = SkillFactory::CreateSkillAction(key, unit, nullptr);
    const int64_t start = engine::Time::frameCount();
    Run(jump, nullptr, 1.0f);
    ASSERT_EQ(warps.size(), 1u) << key;
    EXPECT_NEAR(warps[0].x, 0.0f, 0.2f + 1e-5f);
    EXPECT_NEAR(warps[0].y, 8.0f, 0.2f + 1e-5f);
    // The exact sequence matters: the nav mesh is off for the flight, and back on once at the end.
    EXPECT_EQ(navMesh, (std::vector<bool>{false, true}));
    if (std::string(key) == "A_JumpNow") {
      EXPECT_TRUE(unit->moves.empty());
      // One of the two frames is the physics step that Run takes before it executes.
      EXPECT_LE(engine::Time::frameCount() - start, 2);
    } else {
      // Half a second at 60 frames per second gives at least 30 moves.
      EXPECT_GE(unit->moves.size(), 30u);
      EXPECT_GT(unit->moves.front().y, 2.0f);  // rising: the lift of 2 on top of the travel
    }
    EXPECT_EQ(unit->State(), ActorState::Idle);
    unit->Damage(5000);  // off the field for the next round
  }
}

// A spawn point walled in by obstacles is re-placed a bounded number of times per frame and the
// execution still ends.
TEST_F(SkillActionTest, BlockedSpawnPointsAreRetriedOverFramesAndEnd) {
  auto* wall = engine::GameObject::Create("Wall");
  wall->SetLayer(4);
  wall->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);  // the owner stands inside it
  RunFrames(1);
  const SkillActionPtr spawn = Make("A_Spawn");
  engine::Task<> task = spawn->Execute(nullptr, {}, 0.0f);
  // A single frame must not use up all the tries, so the task is still open after it.
  RunFrames(1);
  EXPECT_FALSE(task.IsCompleted());
  int frames = 0;
  // The cap of 200 frames turns an execution that would not end into a failure instead of a hang.
  while (!task.IsCompleted() && frames < 200) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_TRUE(task.IsCompleted());
  // The tries take at least this many frames if no frame casts more than its share of rays. The 2
  // leaves room for the frame run before the counting started and for where in a frame the first
  // and last tries fall.
  EXPECT_GE(frames, SpawnSkillAction::kMaxTries / SpawnSkillAction::kRaysPerFrame - 2);
}

// Adds what projectile actions need on top of the tables. Shots are counted among the children of
// the shared projectile pool, so a test has to release them before it counts a second volley.
class ProjectileActionTest : public SkillActionTest {
 protected:
  void SetUp() override {
    SkillActionTest::SetUp();
    // The order counts: sprites for the templates, templates by name, then a pool for Bullet000,
    // the prefab that both Projectile rows use.
    UseShippedProjectileSprites(tempDir());
    RegisterProjectileTemplates();
    PoolManager::ProjectilePool()->Create(PoolData("Bullet000", 0));
  }
  void TearDown() override {
    // Flights are released while their templates are still registered, and the base fixture goes
    // last.
    PoolManager::ProjectilePool()->ReleaseAll();
    engine::Templates::Clear();
    SkillActionTest::TearDown();
  }
  // The flights in the air, with the angle of each aim from the shoot point, in degrees.
  std::vector<float> AimAngles(engine::Vector2 from) {
    std::vector<float> angles;
    std::vector<BaseProjectile*> all;
    PoolManager::ProjectilePool()->gameObject().GetComponentsInChildren(all);
    for (BaseProjectile* p : all) {
      // Released projectiles can stay under the pool object, and would otherwise be counted as
      // shots in the air.
      if (!p->IsLive()) continue;
      const engine::Vector2 d = p->TargetPos() - from;
      angles.push_back(std::atan2(d.y, d.x) * 57.29578f);
    }
    // Sorted because the order of the pool's children says nothing about the order of firing,
    // while the tests compare by index.
    std::sort(angles.begin(), angles.end());
    return angles;
  }
};

TEST_F(ProjectileActionTest, FansAtEachTargetAndSingleShotsAimAtTheTarget) {
  Spawn(Team::Enemy, {3.0f, 0.0f});
  Spawn(Team::Enemy, {0.0f, 4.0f});
  owner->SetPosition({0.0f, 0.0f});
  RunFrames(1);
  // No frame runs between this call and the count, so the shots have to leave within Execute
  // itself.
  Make("A_Fan")->Execute(nullptr, {}, 10.0f).Forget();
  const std::vector<float> angles = AimAngles(owner->ShootPoint());
  ASSERT_EQ(angles.size(), 6u);
  // The angle of 30 is the whole width of a fan. Three shots stand 15 degrees apart around each
  // target's direction, here 0 and 90 degrees.
  const float expected[] = {-15.0f, 0.0f, 15.0f, 75.0f, 90.0f, 105.0f};
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(angles[i], expected[i], 1e-3f) << i;
  PoolManager::ProjectilePool()->ReleaseAll();

  Make("A_One")->Execute(nullptr, {}, 10.0f).Forget();
  const std::vector<float> single = AimAngles(owner->ShootPoint());
  ASSERT_EQ(single.size(), 2u);  // one each, straight at the target
  EXPECT_NEAR(single[0], 0.0f, 1e-4f);
  EXPECT_NEAR(single[1], 90.0f, 1e-4f);
}

TEST_F(ProjectileActionTest, NoSelectionFiresAlongTheAimOrNothingForAMissedTarget) {
  RunFrames(1);
  // No target, nobody in range, the action point on the owner: a random direction, three of them.
  Make("A_Fan")->Execute(nullptr, {}, 10.0f).Forget();
  // Only the number is checked, because the direction is random.
  EXPECT_EQ(AimAngles(owner->Position()).size(), 3u);
  PoolManager::ProjectilePool()->ReleaseAll();
  // A target given but not selected (out of range): nothing leaves.
  const auto far = Spawn(Team::Enemy, {30.0f, 0.0f});
  // Places the new body, so that the enemy is missed for its distance of 30 against a radius of 5
  // and not for lack of a position.
  RunFrames(1);
  Make("A_Fan")->Execute(far, {}, 10.0f).Forget();
  EXPECT_TRUE(AimAngles(owner->Position()).empty());
}
