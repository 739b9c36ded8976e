#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/HelperTemplates.h"
#include "actors/HelperUnits.h"
#include "actors/HelperViews.h"
#include "actors/ShooterView.h"
#include "app/Pool.h"
#include "app/PoolData.h"
#include "app/PoolManager.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/actors/MonsterTestSupport.h"
#include "ui/widgets/WorldUIProgress.h"

using namespace actorstest;

namespace {

// The armed kinds on the battle field against one tough monster.
class HelperBattleTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    RegisterShooterTemplate();
    RegisterHelperTemplates();
    RegisterWorldUIProgressTemplates();
    for (const char* name :
         {"Tank", "AITank", "Drone", "AIDrone", "Robot", "AIRobot", "Turret", "AITurret", "AIShooter"})
      PoolManager::UnitPool()->Create(PoolData(name, 0));
    for (const char* bar : {"WorldUI_ProgressBar", "WorldUI_ProgressBar_Star", "WorldUI_ProgressCircle"})
      PoolManager::WorldUIPool()->Create(PoolData(bar, 0));
  }
  void TearDown() override {
    squad->StopFactory();
    BattleFieldTest::TearDown();
  }
};

}  // namespace

// Each fighting kind on the field with one monster: its tree finds the monster and its shots hurt it;
// killed, a helper fades back to its pool and a squad unit waits among the dead until it is reset.
TEST_F(HelperBattleTest, EachFightingKindShootsItsEnemyAndLeavesThroughItsFactory) {
  struct Case {
    const char* key;
    const char* prefab;
    bool helper;
  };
  for (const Case c :
       {Case{"Tank0001", "Tank", false}, Case{"Drone0001", "Drone", false}, Case{"Robot0001", "Robot", false},
        Case{"Turret0001", "Turret", false}, Case{"AITank0001", "AITank", true},
        Case{"AIDrone0001", "AIDrone", true}, Case{"AIRobot0001", "AIRobot", true},
        Case{"AITurret0001", "AITurret", true}, Case{"AIUnit0001", "AIShooter", true}}) {
    const ActorViewRef view = squad->Create(c.key, {0.0f, 0.0f});
    ASSERT_NE(view, nullptr) << c.key;
    const auto unit = std::dynamic_pointer_cast<PlayerViewModel>(view->ActorViewModel());
    const auto monsters = MakeMonsterFactory();
    monsters->CreateWait("Monster0002", {4.0f, 0.0f}, {});
    const std::vector<ActorViewRef> wave = monsters->CreateWaitView(1);
    ASSERT_EQ(wave.size(), 1u);
    const auto monster = UnitOf(wave[0]);
    const int fullHp = monster->CurHpProperty()->Value();
    RunSeconds(3.0f);
    EXPECT_LT(monster->CurHpProperty()->Value(), fullHp) << c.key;

    unit->Damage(100000);
    monster->Damage(100000);
    RunSeconds(0.3f);
    if (c.helper) {
      EXPECT_EQ(squad->ActorAIView().Count(), 0) << c.key;
      // This squad factory reads no unit manager: its helpers fade for the default seven seconds.
      RunSeconds(7.5f);
      EXPECT_EQ(PoolManager::UnitPool()->IdleCount(c.prefab), 1u) << c.key;
    } else {
      // A squad unit waits among the dead for its revival.
      EXPECT_EQ(squad->DeadActorCount(), 1) << c.key;
      squad->ResetDeadActor();
      EXPECT_EQ(PoolManager::UnitPool()->IdleCount(c.prefab), 1u) << c.key;
    }
    RunSeconds(1.0f);
  }
}

// A turret holds its place against an enemy out of its gun's range; a tank closes in. The shipped rows
// see no farther than their guns reach, so both are given a longer sight here.
TEST_F(HelperBattleTest, OutOfRangeATankClosesInAndATurretStands) {
  const auto monsters = MakeMonsterFactory();
  monsters->CreateWait("Monster0002", {0.0f, 13.0f}, {});
  ASSERT_EQ(monsters->CreateWaitView(1).size(), 1u);
  const ActorViewRef tank = squad->Create("Tank0001", {-1.0f, 0.0f});
  const ActorViewRef turret = squad->Create("Turret0001", {1.0f, 0.0f});
  ASSERT_TRUE(tank && turret);
  const auto tankUnit = std::dynamic_pointer_cast<PlayerViewModel>(tank->ActorViewModel());
  const auto turretUnit = std::dynamic_pointer_cast<PlayerViewModel>(turret->ActorViewModel());
  for (const auto& unit : {tankUnit, turretUnit})
    unit->Buff(StatType::DetectRange, 200.0f, AddType::Add, 100.0f);
  RunSeconds(1.0f);
  ASSERT_NE(turretUnit->Target(), nullptr);
  ASSERT_NE(tankUnit->Target(), nullptr);
  EXPECT_GT(tankUnit->Position().y, 0.5f);
  EXPECT_LT(std::abs(turretUnit->Position().y), 0.01f);
  EXPECT_LT(std::abs(turretUnit->Position().x - 1.0f), 0.01f);
}

// The shots themselves leave from the robot's muzzles in turn, and each burst starts at the first.
TEST_F(HelperBattleTest, RobotShotsLeaveFromItsMuzzlesInTurn) {
  auto* robot = dynamic_cast<RobotView*>(squad->Create("Robot0001", {0.0f, 0.0f}).get());
  ASSERT_NE(robot, nullptr);
  const auto unit = robot->PlayerActorViewModel();
  const auto monsters = MakeMonsterFactory();
  monsters->CreateWait("Monster0003", {5.0f, 0.0f}, {});
  ASSERT_EQ(monsters->CreateWaitView(1).size(), 1u);
  RunSeconds(0.5f);
  ASSERT_NE(unit->Target(), nullptr);

  engine::SkeletonAnimation* body = robot->UnitSkeleton();
  const auto muzzle = [body](const char* bone) {
    const engine::Vector3 p = body->BoneWorldPoint(*body->skeleton()->FindBone(bone));
    return engine::Vector2(p.x, p.y);
  };
  // Each shot with the muzzle it should have left from, read in the pose of that shot.
  const auto fire = [&](const char* bone) {
    const auto entry = body->animationState()->SetAnimation(0, "attack", false);
    robot->Shoot(*entry, engine::Event{});
    return std::pair{unit->ShootPoint(), muzzle(bone)};
  };
  std::vector<std::pair<engine::Vector2, engine::Vector2>> shots{fire("gun_point_1"), fire("gun_point_2"),
                                                                 fire("gun_point_1")};
  robot->OnIdle();
  shots.push_back(fire("gun_point_1"));
  ASSERT_GT(engine::Vector2::Distance(muzzle("gun_point_1"), muzzle("gun_point_2")), 0.05f);
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_NEAR(shots[i].first.x, shots[i].second.x, 1e-4f) << i;
    EXPECT_NEAR(shots[i].first.y, shots[i].second.y, 1e-4f) << i;
  }
}

// The AI shooter's tree is dead, battle, idle: a stick change that marks it far from the squad does not
// pull it away from an enemy in its range.
TEST_F(HelperBattleTest, AIShooterFightsEvenWhenTheStickMarksItFarFromTheSquad) {
  ASSERT_NE(squad->Create("Tank0001", {-8.0f, 0.0f}), nullptr);  // the squad's centre
  const ActorViewRef view = squad->Create("AIUnit0001", {0.0f, 0.0f});
  ASSERT_NE(view, nullptr);
  const auto shooter = std::dynamic_pointer_cast<PlayerViewModel>(view->ActorViewModel());
  const auto monsters = MakeMonsterFactory();
  monsters->CreateWait("Monster0003", {3.0f, 0.0f}, {});
  ASSERT_EQ(monsters->CreateWaitView(1).size(), 1u);
  shooter->ControlAI(40.0f);
  ASSERT_NE(shooter->GetPlayerModel().MoveDir.x, 0.0f);
  RunSeconds(0.5f);
  EXPECT_EQ(shooter->State(), ActorState::Battle);
  EXPECT_GT(shooter->Position().x, -1.0f);
}

// A helper of no team (the AI drone) walking in the active area is one of the squad: it never takes
// the squad for an enemy, and fights the monsters alone.
TEST_F(HelperBattleTest, AHelperOfNoTeamNeverTargetsTheSquad) {
  const ActorViewRef tank = squad->Create("Tank0001", {1.0f, 0.0f});
  const ActorViewRef drone = squad->Create("AIDrone0001", {0.0f, 0.0f});
  ASSERT_TRUE(tank && drone);
  const auto tankUnit = UnitOf(tank);
  const auto droneUnit = std::dynamic_pointer_cast<PlayerViewModel>(drone->ActorViewModel());
  ASSERT_EQ(droneUnit->Team(), Team::None);
  const int fullHp = tankUnit->CurHpProperty()->Value();
  RunSeconds(2.0f);
  EXPECT_EQ(droneUnit->Target(), nullptr);
  EXPECT_EQ(tankUnit->CurHpProperty()->Value(), fullHp);

  const auto monsters = MakeMonsterFactory();
  monsters->CreateWait("Monster0003", {4.0f, 0.0f}, {});
  ASSERT_EQ(monsters->CreateWaitView(1).size(), 1u);
  RunSeconds(1.0f);
  ASSERT_NE(droneUnit->Target(), nullptr);
  EXPECT_EQ(droneUnit->Target()->Team(), Team::Enemy);
}

// The squad's power is a value to subscribe to: a unit joining the fight raises it for subscribers.
TEST_F(HelperBattleTest, TheSquadsPowerReachesItsSubscribers) {
  std::vector<int> seen;
  const auto subscription =
      unitManager->PlayerPower().Subscribe([&seen](int power) { seen.push_back(power); });
  ASSERT_NE(squad->Create("Tank0001", {0.0f, 0.0f}), nullptr);
  RunSeconds(0.5f);
  ASSERT_FALSE(seen.empty());
  EXPECT_GT(seen.back(), 0);
  EXPECT_EQ(seen.back(), unitManager->PlayerPower().Value());
}
