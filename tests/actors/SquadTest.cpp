#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "actors/PlayerFactory.h"
#include "actors/ShooterView.h"
#include "actors/ShooterViewModel.h"
#include "actors/UnitManager.h"
#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/Util.h"
#include "combat/IWeapon.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/res/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "planet/PlanetBattle.h"
#include "planet/PlanetItem.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetMap.h"
#include "tables/TableUpgradeGroupData.h"
#include "tables/TableWeaponData.h"
#include "tables/TableWeaponPivotData.h"
#include "tables/generated/TableAccess_TableUpgradeGroup.h"
#include "tables/generated/TableAccess_TableWeaponPivot.h"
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

float Distance(engine::Vector2 a, engine::Vector2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(SquadSteering, SpeedAndPullFollowThePlaceInTheFormation) {
  const auto factory = std::make_shared<PlayerFactory>(nullptr);
  struct Case {
    engine::Vector2 offset;  // from the squad centre, travelling along +x at speed 4
    float speed;
  };
  for (const Case c : {Case{{0.0f, 0.0f}, 4.0f}, Case{{5.0f, 0.0f}, 3.5f}, Case{{-5.0f, 0.0f}, 4.5f},
                       Case{{0.0f, 2.0f}, 4.0f}, Case{{12.0f, 0.0f}, 2.0f}, Case{{-12.0f, 0.0f}, 6.0f}}) {
    EXPECT_FLOAT_EQ(factory->CalculateSpeed({4.0f, 0.0f}, c.offset, 4.0f), c.speed)
        << c.offset.x << "," << c.offset.y;
  }
  // The pull points at the centre and grows with the square of the distance.
  const engine::Vector2 pull = factory->CalculateCenterPull({0.0f, 2.0f});
  EXPECT_FLOAT_EQ(pull.x, 0.0f);
  EXPECT_FLOAT_EQ(pull.y, -2.0f);
  EXPECT_FLOAT_EQ(factory->CalculateSidePull({3.0f, 7.0f}, 4.0f).x, 0.0f);

  // Without units the centre is (0, 0): a unit there heads where it is told at the given speed; a zero
  // direction keeps the speed and heads by the pull alone.
  const auto [heading, speed] = factory->CheckMoveDir({0.0f, 0.0f}, {3.0f, 0.0f}, 4.0f);
  EXPECT_FLOAT_EQ(heading.x, 4.0f);
  EXPECT_FLOAT_EQ(heading.y, 0.0f);
  EXPECT_FLOAT_EQ(speed, 4.0f);
  const auto [still, stillSpeed] = factory->CheckMoveDir({0.0f, 2.0f}, {0.0f, 0.0f}, 4.0f);
  EXPECT_FLOAT_EQ(still.y, -2.0f);
  EXPECT_FLOAT_EQ(stillSpeed, 4.0f);
}

class SquadTest : public SquadFieldTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    RegisterShooterTemplate();
    RegisterWorldUIProgressTemplates();
    PoolManager::UnitPool()->Create(PoolData("Shooter", 0));
    BuildField();
  }
  ShooterView* Add(const std::string& key, engine::Vector2 pos) {
    const ActorViewRef view = factory->Create(key, pos);
    return dynamic_cast<ShooterView*>(view.get());
  }
  static std::shared_ptr<ShooterViewModel> ViewModel(ShooterView* view) {
    return view->ShooterActorViewModel();
  }
  // Aims a shooter as its aim routine does (faces the side, turns the aim bone by the folded angle)
  // and holds the attack animation that the angle picks just after the shot, muzzle flash showing.
  void Aim(ShooterView* view, bool faceRight, float angle) {
    view->UpdateDirection(faceRight ? 1.0f : -1.0f);
    view->MoveBone(angle);
    Util::PlayAnimation(view->UnitSkeleton(), view->GetAnimationKey(angle), false, 0)->SetTrackTime(0.07f);
    Util::PlayAnimation(view->WeaponSkeleton(), "attack", false, 0)->SetTrackTime(0.07f);
  }
  static size_t IdleShooters() { return PoolManager::UnitPool()->IdleCount("Shooter"); }
  void SetBattleState(PlanetState state) { field.map->SetBattleState(state); }
  engine::PointerEventData PointerAt(float screenFraction) {
    engine::PointerEventData data;
    data.position = {100.0f, screenFraction * static_cast<float>(engine::Screen::height())};
    return data;
  }
};

}  // namespace

// Between waves each shooter walks back to its own place in the formation, whether or not the player
// holds the stick: the stick regroups the helpers, not the squad.
TEST_F(SquadTest, ShootersWalkBackToTheirOriginsWhateverTheStick) {
  SetBattleState(PlanetState::Create);
  const std::vector<engine::Vector2> origins{{-4.0f, 0.0f}, {0.0f, 0.0f}, {4.0f, 0.0f}};
  const std::vector<engine::Vector2> strays{{-4.0f, 3.0f}, {0.0f, -3.0f}, {4.0f, 3.0f}};
  std::vector<ShooterView*> squad;
  for (size_t i = 0; i < origins.size(); ++i) {
    squad.push_back(Add(i == 1 ? "Unit0002" : "Unit0001", strays[i]));
    ASSERT_NE(squad.back(), nullptr);
  }
  for (const bool held : {false, true}) {
    for (size_t i = 0; i < squad.size(); ++i) {
      ViewModel(squad[i])->OnWarp().Execute(strays[i]);
      ViewModel(squad[i])->SetOrigin(origins[i]);
    }
    if (held) field.joystick->Direction.SetValue({1.0f, 0.0f});
    RunSteps(40);  // four seconds
    for (size_t i = 0; i < squad.size(); ++i) {
      EXPECT_LT(Distance(ViewModel(squad[i])->Position(), origins[i]), 0.3f)
          << "unit " << i << (held ? " with the stick held" : "");
    }
    field.joystick->Release();
  }
}

TEST_F(SquadTest, DragDropAndSell) {
  SetBattleState(PlanetState::Create);
  ShooterView* first = Add("Unit0101", {0.0f, 0.0f});
  ShooterView* second = Add("Unit0001", {2.0f, 0.0f});
  ASSERT_TRUE(first && second);
  ASSERT_GT(engine::Screen::height(), 0);
  EXPECT_EQ(ViewModel(first)->GetSellCost(), 15);  // group 10 x step 3 x rate 0.5
  EXPECT_EQ(ViewModel(second)->GetSellCost(), 5);  // group 10 x rate 0.5
  EXPECT_EQ(ViewModel(first)->OriginKey, "Unit0001");

  const engine::Vector3 rest = first->transform().position();
  const engine::Vector3 scale = first->transform().localScale();
  first->OnPress();
  EXPECT_TRUE(first->IsPick());
  EXPECT_TRUE(field.inGameUI->IsSellFrameActive());
  EXPECT_FALSE(first->NavMeshAgent()->enabled());
  // The held unit's art is lifted over the finger; the unit itself stays where it is.
  EXPECT_GT(first->UnitSkeleton()->transform().position().y, rest.y + 1.0f);
  EXPECT_EQ(first->transform().position().x, rest.x);
  EXPECT_EQ(first->transform().position().y, rest.y);
  // Just above the sell zone: dropped, not sold, and the drop renews the formation origins. The drop
  // buzzes once, however many shooters the origin reset (now and a frame later) passes over.
  int buzzes = 0;
  const engine::LogListenerId haptics = engine::Debug::AddListener([&buzzes](const engine::LogMessage& m) {
    if (m.text.starts_with("Haptics: ")) ++buzzes;
  });
  engine::PointerEventData aboveZone = PointerAt(0.21f);
  first->OnRelease(&aboveZone);
  RunFrames(2);
  engine::Debug::RemoveListener(haptics);
  EXPECT_EQ(buzzes, 1);
  EXPECT_FALSE(first->IsPick());
  // Dropped where it was held, with its size and facing, and its art back on the ground.
  EXPECT_NEAR(first->transform().position().x, rest.x, 0.01f);
  EXPECT_NEAR(first->transform().position().y, rest.y, 0.01f);
  EXPECT_EQ(first->transform().localScale().x, scale.x);
  EXPECT_EQ(first->UnitSkeleton()->transform().position().y, first->transform().position().y);
  EXPECT_FALSE(field.inGameUI->IsSellFrameActive());
  EXPECT_EQ(factory->AliveActorCount(), 2);

  const size_t idle = IdleShooters();
  first->OnPress();
  engine::PointerEventData sellZone = PointerAt(0.2f);
  first->OnRelease(&sellZone);
  EXPECT_EQ(factory->AliveActorCount(), 1);
  EXPECT_EQ(IdleShooters(), idle + 1);
  EXPECT_EQ(item.Cost().Value(), 15);
  EXPECT_EQ(field.battle.CurCapacity().Value(), -1);

  // The last unit cannot be sold.
  second->OnPress();
  second->OnRelease(&sellZone);
  EXPECT_EQ(factory->AliveActorCount(), 1);
  EXPECT_EQ(item.Cost().Value(), 15);

  // Outside the preparation nothing can be picked up.
  SetBattleState(PlanetState::Play);
  second->OnPress();
  EXPECT_FALSE(second->IsPick());
}

// A squad or planet manager kept past the battle scope that injected it (a routine still holding
// it) must not reach into the freed scope: what it would read of the battle reads as missing.
TEST_F(SquadTest, NothingReachesIntoAGoneBattleScope) {
  SetBattleState(PlanetState::Create);
  ShooterView* first = Add("Unit0101", {0.0f, 0.0f});
  ASSERT_TRUE(first);
  EXPECT_EQ(ViewModel(first)->GetSellCost(), 15);
  field.planetManager->Inject(*container);
  field.planetManager->PlanetState = PlanetState::Play;
  container.reset();

  EXPECT_EQ(ViewModel(first)->GetSellCost(), 0);  // no battle, no sell rate
  EXPECT_FALSE(ViewModel(first)->IsStopped());
  ViewModel(first)->ActiveSellFrame(true);
  EXPECT_FALSE(field.inGameUI->IsSellFrameActive());
  // A unit made afterwards is made, just not injected.
  ASSERT_TRUE(Add("Unit0001", {2.0f, 0.0f}));
  EXPECT_EQ(factory->AliveActorCount(), 2);

  bool cleared = false;
  const auto clearSubscription = field.planetManager->OnClearPlanet().Subscribe(
      [&cleared](const std::pair<bool, bool>&) { cleared = true; });
  field.planetManager->EndCreate();  // no planet scope to make
  EXPECT_EQ(field.planetManager->PlanetState, PlanetState::Play);
  field.planetManager->Escape();
  EXPECT_EQ(field.planetManager->PlanetState, PlanetState::Boarding);
  EXPECT_FALSE(field.unitManager->IsPause());
  field.planetManager->EndPlanet(PlanetResultType::Exit, 0.0f);
  RunFrames(10);
  EXPECT_FALSE(cleared);
}

TEST_F(SquadTest, MergeQueriesAndUpgrade) {
  const auto* group = Tamborel::Table::TableAccess::GetTableUpgradeGroupData("Unit0001");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(factory->IsUpgradeStep(group), 0) << "a first step of cost 3 needs 2 units";
  std::vector<ShooterView*> views;
  for (int i = 0; i < 4; ++i) views.push_back(Add("Unit0001", {static_cast<float>(i), 0.0f}));
  EXPECT_EQ(factory->IsUpgradeStep(group), 1) << "the second step's units are missing";
  EXPECT_EQ(factory->IsUpgradeOneStep(group), 1);
  EXPECT_EQ(factory->GetUpgradeUnit(group, 1).size(), 3u);
  EXPECT_TRUE(factory->GetUpgradeUnit(group, 0).empty());
  EXPECT_TRUE(factory->GetUpgradeUnit(group, 9).empty());
  factory->UpgradeActor(group, 1);
  ASSERT_EQ(factory->AliveActorCount(), 1);
  EXPECT_EQ(factory->ActorViews()[0].get(), views[0]) << "the units added last are merged away";
}

TEST_F(SquadTest, AWipedOutSquadRevivesWhole) {
  std::vector<ShooterView*> squad{Add("Unit0001", {-1.0f, 0.0f}), Add("Unit0002", {1.0f, 2.0f})};
  RunSteps(1);
  const engine::Vector2 centre = factory->GetCenterPos();
  for (ShooterView* view : squad) ViewModel(view)->SetState(ActorState::Dead);
  RunSteps(2);
  EXPECT_EQ(factory->AliveActorCount(), 0);
  EXPECT_EQ(factory->DeadActorCount(), 2);
  EXPECT_EQ(factory->GetCenterPos().x, centre.x) << "a wiped-out squad keeps its last centre";
  factory->StopBt();

  factory->ReviveAll();
  EXPECT_EQ(factory->AliveActorCount(), 2);
  EXPECT_EQ(factory->DeadActorCount(), 0);
  EXPECT_TRUE(factory->IsRunning());
  for (ShooterView* view : squad) {
    EXPECT_EQ(ViewModel(view)->State(), ActorState::Idle);
    EXPECT_FLOAT_EQ(ViewModel(view)->HpRate(), 1.0f);
  }
  EXPECT_GT(factory->Power().Value(), 0);
}

TEST_F(SquadTest, AStrayWalksToTheSquadNotTheMapOrigin) {
  SetBattleState(PlanetState::Create);
  Add("Unit0001", {0.0f, 0.0f});
  Add("Unit0002", {0.0f, 1.0f});
  ShooterView* stray = Add("Unit0003", {18.0f, 0.0f});
  RunFrames(2);
  const auto vm = ViewModel(stray);
  ASSERT_TRUE(vm->IsCenterBack());
  const engine::Vector2 centre = factory->GetCenterPos();
  NodePtr control = factory->CreateControlNode(vm.get(), &vm->GetPlayerModel());
  EXPECT_TRUE(control->Execute());
  EXPECT_EQ(vm->State(), ActorState::MoveTarget);
  EXPECT_NEAR(stray->NavMeshAgent()->destination().x, centre.x, 0.3f);
  EXPECT_NEAR(stray->NavMeshAgent()->destination().y, centre.y, 0.3f);
}

TEST_F(SquadTest, TheEscapeTimeScaleIsRestoredWhenThePlanetEnds) {
  Add("Unit0001", {0.0f, 0.0f});
  RunFrames(2);
  auto escape = factory->EscapeUnit({15.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f);
  factory->MoveTarget({15.0f, 0.0f, 0.0f});
  RunFrames(10);
  factory->StopFactory();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(factory->IsEscaping());
}

TEST_F(SquadTest, ReloadShowsTheCircleAndGuardsAMissingWeapon) {
  ShooterView* view = Add("Unit0001", {0.0f, 0.0f});
  const auto vm = ViewModel(view);
  ASSERT_NE(vm->Weapon(), nullptr);
  const float reloadTime = vm->Weapon()->ReloadTime();
  ASSERT_GT(reloadTime, 0.0f);
  vm->Reload();
  EXPECT_TRUE(vm->IsReloading());
  RunFrames(2);
  ASSERT_NE(view->ReloadUI(), nullptr);
  EXPECT_LT(view->ReloadUI()->FillAmount(), 1.0f);
  RunFrames(static_cast<int>(reloadTime * 60.0f) + 5);
  EXPECT_FALSE(vm->IsReloading());
  EXPECT_EQ(view->ReloadUI(), nullptr);

  // A remaining time without a weapon to divide by shows nothing and fails nothing.
  vm->ChangeWeapon("");
  view->Reload(0.3f);
  EXPECT_EQ(view->ReloadUI(), nullptr);
}

TEST_F(SquadTest, TheWeaponPivotPlacesTheMuzzle) {
  ShooterView* view = Add("Unit0001", {0.0f, 0.0f});
  const auto vm = ViewModel(view);
  ASSERT_NE(vm->Weapon(), nullptr);
  const auto* pivot =
      Tamborel::Table::TableAccess::GetTableWeaponPivotData(vm->Weapon()->WeaponData()->skin());
  ASSERT_NE(pivot, nullptr);
  const engine::Bone* muzzle = view->WeaponSkeleton()->skeleton()->FindBone("gun_point");
  ASSERT_NE(muzzle, nullptr);
  EXPECT_FLOAT_EQ(muzzle->x, pivot->x());
  EXPECT_FLOAT_EQ(muzzle->y, pivot->y());
}

// Every shipped shooter holds its gun in the hand and fires from the gun's muzzle, facing either way
// and aiming anywhere from straight down to straight up.
TEST_F(SquadTest, EveryShooterFiresFromTheMuzzleOfTheGunInItsHand) {
  engine::Time::SetTimeScale(0);  // hold the poses
  for (int index = 1; index <= 6; ++index) {
    const std::string key = "Unit000" + std::to_string(index);
    ShooterView* view = Add(key, {static_cast<float>(index) * 2.0f - 7.0f, 0.0f});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->UnitSkeleton()->skeletonData()->name(), "Shooter000" + std::to_string(index));
    const engine::Bone* grip = view->UnitSkeleton()->skeleton()->FindBone("gun");
    ASSERT_NE(grip, nullptr);
    for (const bool faceRight : {false, true}) {
      for (const float angle : {-90.0f, -55.0f, -20.0f, 0.0f, 20.0f, 55.0f, 90.0f}) {
        Aim(view, faceRight, angle);
        RunFrames(1);
        const engine::Vector3 hand = view->UnitSkeleton()->BoneWorldPoint(*grip);
        const engine::Vector3 weapon = view->WeaponSkeleton()->transform().position();
        const engine::Vector3 muzzle = view->GetShootBonePos();
        const float radians = angle * 3.14159265f / 180.0f;
        const float dirX = (faceRight ? 1.0f : -1.0f) * std::cos(radians), dirY = std::sin(radians);
        const float dx = muzzle.x - hand.x, dy = muzzle.y - hand.y;
        const std::string where = key + (faceRight ? " right " : " left ") + std::to_string(angle);
        EXPECT_LT(Distance({weapon.x, weapon.y}, {hand.x, hand.y}), 0.01f)
            << where << ": the gun is in the hand";
        EXPECT_GT(dx * dirX + dy * dirY, 0.2f) << where << ": the muzzle is ahead of the hand";
        EXPECT_LT(std::fabs(dx * dirY - dy * dirX), 0.12f) << where << ": the gun points where it aims";
      }
    }
  }
}

// The six shipped shooters with their weapons, as a player sees them fire: facing left and right,
// aiming level, up and down.
TEST_F(SquadTest, TheSixShootersAimingMatchTheGoldenImage) {
  ASSERT_TRUE(RenderTheFieldOffscreen(720, 600));

  engine::Time::SetTimeScale(0);  // hold the poses
  const float angles[] = {0.0f, 40.0f, -40.0f};
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 6; ++column) {
      const engine::Vector2 at{(static_cast<float>(column) - 2.5f) * 1.75f + (column < 3 ? -0.1f : 0.1f),
                               (2.5f - static_cast<float>(row)) * 1.55f - 0.55f};
      ShooterView* view = Add("Unit000" + std::to_string(row + 1), at);
      ASSERT_NE(view, nullptr);
      Aim(view, column >= 3, angles[column % 3]);
    }
  }
  RunFrames(2);
  const auto frame = engine::RenderSystem::Get().device().ReadPixels();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(wvtest::MatchesGolden(*frame, "actors_shooters_aiming"));
}

// A row that names a rig content lacks still shows a shooter (the template's rig), and a weapon skin
// the weapon rig lacks is no silent bare hand: both are reported with the name at fault.
TEST_F(SquadTest, ARigOrWeaponSkinThatContentLacksIsReported) {
  ExpectErrors();
  const std::filesystem::path content = tempDir() / "content";
  std::filesystem::copy(engine::Resources::Root(), content, std::filesystem::copy_options::recursive);
  std::filesystem::remove(content / "Skeleton" / "Shooter0003.json");
  engine::Resources::SetRoot(content);
  ShooterView* view = Add("Unit0003", {0.0f, 0.0f});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->UnitSkeleton()->skeletonData()->name(), "shooter");
  view->SetSkin("Bayonet", true);
  std::string said;
  for (const std::string& error : Errors()) said += error + "\n";
  EXPECT_NE(said.find("Unit0003: its skeleton \"Shooter0003\""), std::string::npos) << said;
  EXPECT_NE(said.find("no skin \"Bayonet\""), std::string::npos) << said;
}

namespace {
// Stands in for a projectile: a trigger on the projectiles' layer that lists what it touches.
class ProjectileProbe : public engine::Behaviour, public engine::ITriggerHandler2D {
 public:
  std::vector<std::string> touched;
  void OnTriggerEnter2D(engine::Collider2D& other) override { touched.push_back(other.gameObject().name()); }
};
}  // namespace

// A projectile stops at any collider that is not an actor; the shooter's pick circle is a touch target
// around the body, so a bullet leaving the muzzle must pass it (it used to end there, unfired).
TEST_F(SquadTest, ProjectilesPassThroughTheShootersPickCircle) {
  ShooterView* view = Add("Unit0001", {0.0f, 0.0f});
  ASSERT_NE(view, nullptr);
  engine::GameObject* probe = engine::GameObject::Create("Bullet");
  probe->SetLayer(ProjectileLayer());
  auto* circle = probe->AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(0.1f);
  circle->SetIsTrigger(true);
  auto* listener = probe->AddComponent<ProjectileProbe>();
  probe->transform().SetPosition({0.3f, 0.0f, 0.0f});
  RunFrames(3);
  EXPECT_EQ(std::count(listener->touched.begin(), listener->touched.end(), "PickCircle"), 0);
  EXPECT_FALSE(listener->touched.empty()) << "the probe should still meet the shooter's body";
}
