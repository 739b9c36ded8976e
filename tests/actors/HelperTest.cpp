#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "actors/HelperTemplates.h"
#include "actors/HelperUnits.h"
#include "actors/HelperViews.h"
#include "actors/PlayerFactory.h"
#include "actors/ShooterView.h"
#include "actors/UnitManager.h"
#include "app/CameraManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "combat/IWeapon.h"
#include "combat/effects/EffectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/TargetGroup.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/SquadFieldTest.h"
#include "tests/actors/UnitTestSupport.h"
#include "tests/support/golden/GoldenImage.h"
#include "ui/screens/InGameUI.h"
#include "ui/widgets/VirtualJoystick.h"
#include "ui/widgets/WorldUIProgress.h"
#include "userdata/UserDataItem.h"

using namespace actorstest;

namespace {

// The squad factory of a battle in its Play phase, with every helper template in the unit pool.
class HelperTest : public SquadFieldTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    RegisterShooterTemplate();
    RegisterHelperTemplates();
    RegisterEffectTemplates();
    RegisterWorldUIProgressTemplates();
    for (const char* name : {"Tank", "AITank", "Drone", "AIDrone", "Robot", "AIRobot", "Turret", "AITurret",
                             "Wagon", "AIWagon", "Citizen", "AICitizen", "Miner", "AIMiner", "AIShooter"})
      PoolManager::UnitPool()->Create(PoolData(name, 0));
    for (const char* name : {"Miner000000", "Miner000002"})
      PoolManager::EffectPool()->Create(PoolData(name, 0));
    BuildField();
  }
  BaseUnitView* Add(const std::string& key, engine::Vector2 pos = {}) {
    return dynamic_cast<BaseUnitView*>(factory->Create(key, pos).get());
  }
  template <class T>
  static std::shared_ptr<T> ViewModelOf(BaseUnitView* view) {
    return view ? std::dynamic_pointer_cast<T>(view->UnitViewModel()) : nullptr;
  }
};

}  // namespace

// Every shipped helper row gives its kind: the view of its template, the view model of its kind, the
// AI list for AI keys, and the side (the AI drone has none).
TEST_F(HelperTest, EachRowMakesItsKind) {
  struct Case {
    const char* key;
    std::function<bool(BaseUnitView*)> isView;
    std::function<bool(const std::shared_ptr<IUnitViewModel>&)> isViewModel;
    ::Team team;
  };
  const auto view = [](auto* tag) {
    using View = std::remove_pointer_t<decltype(tag)>;
    return [](BaseUnitView* v) { return dynamic_cast<View*>(v) != nullptr; };
  };
  const auto model = [](auto* tag) {
    using ViewModel = std::remove_pointer_t<decltype(tag)>;
    return [](const std::shared_ptr<IUnitViewModel>& vm) {
      return std::dynamic_pointer_cast<ViewModel>(vm) != nullptr;
    };
  };
  const Case cases[] = {
      {"Tank0001", view((TankView*)nullptr), model((TankViewModel*)nullptr), ::Team::Player},
      {"AITank0001", view((AITankView*)nullptr), model((AITankViewModel*)nullptr), ::Team::Player},
      {"Drone0001", view((DroneView*)nullptr), model((DroneViewModel*)nullptr), ::Team::Player},
      {"AIDrone0001", view((AIDroneView*)nullptr), model((AIDroneViewModel*)nullptr), ::Team::None},
      {"Robot0001", view((RobotView*)nullptr), model((RobotViewModel*)nullptr), ::Team::Player},
      {"AIRobot0001", view((AIRobotView*)nullptr), model((AIRobotViewModel*)nullptr), ::Team::Player},
      {"Turret0001", view((TurretView*)nullptr), model((TurretViewModel*)nullptr), ::Team::Player},
      {"AITurret0001", view((AITurretView*)nullptr), model((AITurretViewModel*)nullptr), ::Team::Player},
      {"Wagon0001", view((WagonView*)nullptr), model((WagonViewModel*)nullptr), ::Team::Player},
      {"AIWagon0001", view((AIWagonView*)nullptr), model((AIWagonViewModel*)nullptr), ::Team::Player},
      {"Citizen0001", view((CitizenView*)nullptr), model((CitizenViewModel*)nullptr), ::Team::Player},
      {"AICitizen0001", view((AICitizenView*)nullptr), model((AICitizenViewModel*)nullptr), ::Team::Player},
      {"Miner0001", view((MinerView*)nullptr), model((MinerViewModel*)nullptr), ::Team::Player},
      {"AIMiner0001", view((AIMinerView*)nullptr), model((AIMinerViewModel*)nullptr), ::Team::Player},
      {"AIUnit0001", view((AIShooterView*)nullptr), model((AIShooterViewModel*)nullptr), ::Team::Player},
  };
  int ai = 0;
  for (const Case& c : cases) {
    BaseUnitView* made = Add(c.key, {static_cast<float>(ai % 5), static_cast<float>(ai / 5)});
    ASSERT_NE(made, nullptr) << c.key;
    EXPECT_TRUE(c.isView(made)) << c.key;
    EXPECT_TRUE(c.isViewModel(made->UnitViewModel())) << c.key;
    EXPECT_EQ(made->UnitViewModel()->Team(), c.team) << c.key;
    if (std::string(c.key).rfind("AI", 0) == 0) ++ai;
  }
  EXPECT_EQ(factory->ActorAIView().Count(), ai);
}

// The AI tank, drone, robot and turret arrive with a full bar although their rows start at 0, and die
// when it is spent; the AI shooter starts at its initMp and lives on.
TEST_F(HelperTest, FullManaHelpersLiveAsLongAsTheirMana) {
  const auto drone = ViewModelOf<PlayerViewModel>(Add("AIDrone0001"));
  const auto turret = ViewModelOf<PlayerViewModel>(Add("AITurret0001", {1.0f, 0.0f}));
  const auto shooter = ViewModelOf<PlayerViewModel>(Add("AIUnit0001", {2.0f, 0.0f}));
  ASSERT_TRUE(drone && turret && shooter);
  EXPECT_FLOAT_EQ(drone->CurMp(), 100.0f);
  EXPECT_FLOAT_EQ(turret->CurMp(), 100.0f);
  EXPECT_FLOAT_EQ(shooter->CurMp(), 0.0f);
  RunSteps(10);
  EXPECT_NE(drone->State(), ActorState::Dead);
  EXPECT_LT(drone->CurMp(), 100.0f);
  // 5 a second from 100: gone after 20 s.
  RunSteps(200);
  EXPECT_EQ(drone->State(), ActorState::Dead);
  EXPECT_EQ(turret->State(), ActorState::Dead);
  EXPECT_NE(shooter->State(), ActorState::Dead);
}

// What each kind does when its weapon is spent or missing.
TEST_F(HelperTest, SpentWeaponsAsEachKindHandlesThem) {
  const auto tank = ViewModelOf<TankViewModel>(Add("Tank0001"));
  const auto drone = ViewModelOf<DroneViewModel>(Add("Drone0001", {1.0f, 0.0f}));
  const auto wagon = ViewModelOf<WagonViewModel>(Add("Wagon0001", {2.0f, 0.0f}));
  ASSERT_TRUE(tank && drone && wagon);
  // Without a weapon: the tank stands, the drone falls.
  tank->ChangeWeapon("");
  drone->ChangeWeapon("");
  tank->Reload();
  drone->Reload();
  wagon->Reload();
  EXPECT_NE(tank->State(), ActorState::Dead);
  EXPECT_EQ(drone->State(), ActorState::Dead);
  EXPECT_NE(wagon->State(), ActorState::Dead);
}

TEST_F(HelperTest, RobotAlternatesItsMuzzlesAndStartsEachBurstAtTheFirst) {
  auto* robot = dynamic_cast<RobotView*>(Add("Robot0001"));
  ASSERT_NE(robot, nullptr);
  const auto fire = [robot] {
    auto entry = robot->UnitSkeleton()->animationState()->SetAnimation(0, "attack", false);
    robot->Shoot(*entry, engine::Event{});
  };
  fire();
  fire();
  fire();
  EXPECT_EQ(robot->ShootIndex(), 3);
  robot->OnIdle();
  EXPECT_EQ(robot->ShootIndex(), 0);
}

// The AI miner stays where it was put: bashes and pushes move nothing.
TEST_F(HelperTest, AIMinerStaysOnItsSpot) {
  BaseUnitView* miner = Add("AIMiner0001", {3.0f, 3.0f});
  ASSERT_NE(miner, nullptr);
  const engine::Vector3 start = miner->transform().position();
  const auto viewModel = miner->UnitViewModel();
  viewModel->Bash({5.0f, 0.0f}, 1.0f).Forget();
  viewModel->ForceMove({5.0f, 0.0f});
  viewModel->Move({-3.0f, -3.0f}, false);
  RunSteps(10);
  const engine::Vector3 now = miner->transform().position();
  EXPECT_NEAR(now.x, start.x, 0.01f);
  EXPECT_NEAR(now.y, start.y, 0.01f);
}

// The citizen's farewell belongs to the citizen it was started for: a view released and bound to
// another citizen meanwhile does not fade.
TEST_F(HelperTest, CitizenFarewellActsOnlyOnItsOwnCitizen) {
  auto* view = dynamic_cast<AICitizenView*>(Add("AICitizen0001"));
  ASSERT_NE(view, nullptr);
  bool faded = false;
  const auto watch = [](AICitizenView* citizen, bool* done) -> engine::Task<> {
    co_await citizen->FadeView(0.1f, 1.0f, 0.0f);
    *done = true;
  };
  watch(view, &faded).Forget();
  RunFrames(30);
  // Rebound before the two seconds are over.
  auto model = ActorModel::Create<AICitizenModel>("AICitizen0001", ::Team::Player);
  auto next = std::make_shared<AICitizenViewModel>(model, std::weak_ptr<IActorFactory>(factory));
  container->Inject(*next);
  view->Initialize(next, nullptr);
  RunFrames(150);
  EXPECT_TRUE(faded);
  EXPECT_FALSE(next->IsDisposed());
  next->Dispose();
  next->Destroy();
}

// The unit manager's direct creation: the unit joins the squad near the point, and effect 1 to 3 shows
// its evolution there (0 shows nothing).
TEST_F(HelperTest, CreateUnitShowsTheEvolutionItIsAskedFor) {
  PoolManager::UnitPool()->Create(PoolData("Shooter", 0));
  for (const char* name : {"Evolution000001", "Evolution000002", "Evolution000003"})
    PoolManager::EffectPool()->Create(PoolData(name, 0));
  const size_t effects = PoolManager::EffectPool()->ActiveCount();
  const ActorViewRef plain = field.unitManager->CreateUnit("Unit0001", {2.0f, 2.0f}, 0, 0.5f);
  ASSERT_TRUE(plain);
  EXPECT_EQ(PoolManager::EffectPool()->ActiveCount(), effects);
  const ActorViewRef evolved = field.unitManager->CreateUnit("Unit0002", {-2.0f, 2.0f}, 2, 0.5f);
  ASSERT_TRUE(evolved);
  EXPECT_EQ(PoolManager::EffectPool()->ActiveCount(), effects + 1);
  EXPECT_EQ(factory->AliveActorCount(), 2);
  EXPECT_LE(engine::Vector2::Distance(evolved->ActorViewModel()->Position(), {-2.0f, 2.0f}), 0.75f);
  EXPECT_FALSE(field.unitManager->CreateUnit("NoSuchUnit", {0.0f, 0.0f}, 1, 0.5f));
}

TEST_F(HelperTest, EachKindFramesTheCameraByItsWeight) {
  auto* group = engine::GameObject::Create("Group")->AddComponent<engine::TargetGroup>();
  auto* camera = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  camera->Initialize(group);
  struct Case {
    const char* key;
    float weight;
  };
  for (const Case c : {Case{"Tank0001", 1.0f}, Case{"Drone0001", 1.0f}, Case{"Robot0001", 1.0f},
                       Case{"Wagon0001", 1.0f}, Case{"AIUnit0001", 0.5f}, Case{"AITank0001", 0.5f},
                       Case{"AIRobot0001", 0.5f}, Case{"AIWagon0001", 0.4f}, Case{"AIDrone0001", 0.0f},
                       Case{"Turret0001", 0.0f}, Case{"AITurret0001", 0.0f}}) {
    BaseUnitView* view = Add(c.key);
    ASSERT_NE(view, nullptr) << c.key;
    const int member = group->FindMember(&view->transform());
    ASSERT_GE(member, 0) << c.key;
    EXPECT_FLOAT_EQ(group->members()[member].weight, c.weight) << c.key;
  }
}

// With more than 2.2 still to walk the AI wagon lets the walk go on; closer it stops.
TEST_F(HelperTest, AIWagonLetsAWalkRunOutAndStopsNearItsEnd) {
  const auto wagon = ViewModelOf<PlayerViewModel>(Add("AIWagon0001"));
  ASSERT_NE(wagon, nullptr);
  RunSteps(1);
  for (const float remaining : {2.3f, 2.2f}) {
    wagon->MoveTarget({5.0f, 0.0f, 0.0f}, false);
    wagon->SetRemainDistance(remaining);
    wagon->BT_Play();
    EXPECT_EQ(wagon->State(), remaining > 2.2f ? ActorState::MoveTarget : ActorState::Idle) << remaining;
  }
}

// Every stick change marks the AI helpers far from the squad for regrouping, except the AI turret.
TEST_F(HelperTest, AIHelpersButTheTurretRegroupUnderTheStick) {
  ASSERT_NE(Add("Tank0001"), nullptr);  // the squad, whose centre is the origin
  struct Case {
    const char* key;
    bool follows;
  };
  std::vector<std::pair<std::shared_ptr<PlayerViewModel>, bool>> helpers;
  for (const Case c : {Case{"AITank0001", true}, Case{"AIDrone0001", true}, Case{"AIRobot0001", true},
                       Case{"AIUnit0001", true}, Case{"AIWagon0001", true}, Case{"AITurret0001", false}}) {
    helpers.emplace_back(ViewModelOf<PlayerViewModel>(Add(c.key, {7.0f, 0.0f})), c.follows);
    ASSERT_NE(helpers.back().first, nullptr) << c.key;
  }
  field.joystick->Direction.SetValue({1.0f, 0.0f});
  for (const auto& [helper, follows] : helpers) {
    const engine::Vector2 dir = helper->GetPlayerModel().MoveDir;
    EXPECT_EQ(dir.x != 0.0f, follows) << helper->Key();
  }
}

// Drones are drawn over the ground units, with their bars above the hovering body.
TEST_F(HelperTest, DroneDrawsOverTheGroundUnitsWithItsBarsAboveIt) {
  BaseUnitView* view = Add("Drone0001", {1.0f, 2.0f});
  auto* drone = dynamic_cast<DroneView*>(view);
  ASSERT_NE(drone, nullptr);
  RunFrames(2);
  EXPECT_EQ(drone->SortingGroup()->sortingOrder(), 21);
  drone->PlayerActorViewModel()->OnWarp().Execute({3.0f, 1.0f});
  RunFrames(2);
  ASSERT_NE(drone->HpUI(), nullptr);
  const engine::Vector3 anchor = drone->UITrans()->position();
  EXPECT_NEAR(drone->HpUI()->transform().position().x, anchor.x, 1e-4f);
  EXPECT_NEAR(drone->HpUI()->transform().position().y, anchor.y + 2.25f, 1e-4f);
  if (WorldUIProgress* mana = drone->MpUI())
    EXPECT_NEAR(mana->transform().position().y, anchor.y + 2.15f, 1e-4f);
}

// Only the fast walker's rig walks faster; the same rig under another name walks at the usual pace.
TEST_F(HelperTest, RobotWalksByItsRig) {
  auto* robot = dynamic_cast<RobotView*>(Add("Robot0001"));
  ASSERT_NE(robot, nullptr);
  engine::SkeletonAnimation* body = robot->UnitSkeleton();
  robot->OnMove();
  EXPECT_FLOAT_EQ(body->animationState()->timeScale(), 1.4f);

  std::ifstream file(std::string(std::getenv("WV_SOURCE_DIR")) + "/content/Skeleton/Robot0001.json");
  std::string rig((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string fastWalker = "robot_01_SkeletonData";
  ASSERT_NE(rig.find(fastWalker), std::string::npos);
  rig.replace(rig.find(fastWalker), fastWalker.size(), "robot_02");
  std::string error;
  body->SetSkeletonData(engine::SkeletonData::Parse(rig, "robot_02", error));
  ASSERT_TRUE(error.empty()) << error;
  robot->Initialize(robot->PlayerActorViewModel(), nullptr);
  robot->OnIdle();
  robot->OnMove();
  EXPECT_FLOAT_EQ(body->animationState()->timeScale(), 1.0f);
}

// Every helper kind as a player sees it on the field: the squad kinds on the top row, their AI variants
// below, standing; the last row fires and falls (the tank, robot and turret lie in their death loop).
TEST_F(HelperTest, TheHelperKindsMatchTheGoldenImage) {
  ASSERT_TRUE(RenderTheFieldOffscreen(840, 600));

  const char* rows[3][7] = {
      {"Tank0001", "Drone0001", "Robot0001", "Turret0001", "Wagon0001", "Citizen0001", "Miner0001"},
      {"AITank0001", "AIDrone0001", "AIRobot0001", "AITurret0001", "AIWagon0001", "AICitizen0001",
       "AIUnit0001"},
      {"Tank0001", "Robot0001", "Turret0001", "Drone0001", "", "", ""},
  };
  std::vector<BaseUnitView*> falling;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 7; ++column) {
      if (std::string(rows[row][column]).empty()) continue;
      const engine::Vector2 at{(static_cast<float>(column) - 3.0f) * 1.85f,
                               (1.0f - static_cast<float>(row)) * 2.9f};
      BaseUnitView* view = Add(rows[row][column], at);
      ASSERT_NE(view, nullptr) << rows[row][column];
      if (row == 2) falling.push_back(view);
    }
  }
  RunFrames(2);
  // The first two of the last row die, the other two stand in their attack pose.
  for (size_t i = 0; i < falling.size(); ++i) {
    if (i < 3) {
      falling[i]->UnitViewModel()->Damage(100000);
    } else {
      falling[i]->PlayAnimation("attack", false, 0);
    }
  }
  RunFrames(90);
  engine::Time::SetTimeScale(0);
  RunFrames(2);
  const auto frame = engine::RenderSystem::Get().device().ReadPixels();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(wvtest::MatchesGolden(*frame, "actors_helper_kinds"));
  engine::Time::SetTimeScale(1);
}
