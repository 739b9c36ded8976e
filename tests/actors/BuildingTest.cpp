#include <gtest/gtest.h>

#include "actors/BaseBuildingModel.h"
#include "actors/BaseBuildingView.h"
#include "actors/BaseBuildingViewModel.h"
#include "actors/BuildingTemplates.h"
#include "combat/skills/SkillFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider2D.h"
#include "tables/TableBuildingData.h"
#include "tests/actors/MonsterTestSupport.h"

using namespace actorstest;

namespace {

// Buildings placed as the building spawner places them, on the battle field of the unit tests.
class BuildingTest : public BattleFieldTest {
 protected:
  void SetUp() override {
    BattleFieldTest::SetUp();
    RegisterBuildingTemplates();
    for (const char* name : {"Hive", "Tower"}) PoolManager::BuildingPool()->Create(PoolData(name, 0));
  }
  void TearDown() override {
    for (BaseBuildingView* view : views) {
      view->Dispose();
      PoolManager::BuildingPool()->Release(view);
    }
    views.clear();
    BattleFieldTest::TearDown();
  }
  std::shared_ptr<BaseBuildingViewModel> Place(const std::string& key, engine::Vector2 pos) {
    std::shared_ptr<BaseBuildingModel> model;
    std::shared_ptr<BaseBuildingViewModel> viewModel;
    if (key == "Building0001") {
      model = ActorModel::Create<HiveModel>(key, ::Team::Enemy);
      viewModel = std::make_shared<HiveViewModel>(model, std::weak_ptr<IActorFactory>());
    } else {
      model = ActorModel::Create<BaseBuildingModel>(key, ::Team::Enemy);
      viewModel = std::make_shared<BaseBuildingViewModel>(model, std::weak_ptr<IActorFactory>());
    }
    viewModel->CreateEquipment();
    const auto* row = model->BuildingData();
    auto* view = PoolManager::BuildingPool()->Get<BaseBuildingView>(row ? row->prefab() : "Tower",
                                                                    engine::Vector3{pos.x, pos.y, 0.0f});
    view->Initialize(viewModel, nullptr);
    views.push_back(view);
    return viewModel;
  }
  std::vector<BaseBuildingView*> views;
};

}  // namespace

// The tower fires its weapon on its attack events: the squad unit in reach loses hit points.
TEST_F(BuildingTest, TowerShootsTheNearestSquadUnitInReach) {
  const auto near = AddSquadUnit("Unit0001", {3.0f, 0.0f});
  const auto far = AddSquadUnit("Unit0001", {-7.0f, 0.0f});
  const auto tower = Place("Building0002", {0.0f, 0.0f});
  RunFrames(2);  // the area reports the tower and starts its loop
  ASSERT_EQ(unitManager->ActiveBuildings.size(), 1u);
  EXPECT_TRUE(tower->IsRunning());
  RunSeconds(3.0f);
  EXPECT_EQ(tower->Target(), near);
  EXPECT_EQ(tower->State(), ActorState::Battle);
  EXPECT_LT(near->CurHpProperty()->Value(), near->GetStat(StatType::Hp));
  EXPECT_EQ(far->CurHpProperty()->Value(), far->GetStat(StatType::Hp));

  // Destroyed, it keeps its ruin on the field with its collider off and its loop still running.
  tower->Damage(100000);
  RunFrames(2);
  EXPECT_EQ(tower->State(), ActorState::Dead);
  EXPECT_FALSE(views[0]->Collider()->enabled());
  EXPECT_EQ(tower->Target(), nullptr);
}

// A walker heading straight through a standing tower steers round it; through its ruin it walks on.
TEST_F(BuildingTest, WalkersSteerRoundAStandingBuildingButNotItsRuin) {
  const auto tower = Place("Building0002", {0.0f, 0.0f});
  ASSERT_NE(views[0]->NavObstacle(), nullptr);
  EXPECT_FLOAT_EQ(views[0]->NavObstacle()->radius(), tower->Radius());
  engine::GameObject* walker = engine::GameObject::Create("Walker");
  auto* agent = walker->AddComponent<engine::NavMeshAgent>();
  agent->SetRadius(0.3f);
  const auto closestPass = [&] {
    agent->Warp({-4.0f, 0.0f, 0.0f});
    agent->SetDestination({4.0f, 0.0f, 0.0f});
    float closest = 100.0f;
    for (int frame = 0; frame < 300 && walker->transform().position().x < 3.5f; ++frame) {
      RunFrames(1);
      const engine::Vector3 p = walker->transform().position();
      closest = std::min(closest, Distance({p.x, p.y}, {0.0f, 0.0f}));
    }
    EXPECT_GE(walker->transform().position().x, 3.5f) << "the walker did not get past";
    return closest;
  };
  EXPECT_GT(closestPass(), tower->Radius());

  tower->Damage(100000);
  RunFrames(2);
  ASSERT_EQ(tower->State(), ActorState::Dead);
  EXPECT_FALSE(views[0]->NavObstacle()->enabled());
  EXPECT_LT(closestPass(), 0.1f);
  engine::Object::Destroy(walker);
}

TEST_F(BuildingTest, PauseStopsAndRestartsEachLiveBuildingOnce) {
  unitManager->SetIsPause(true);
  const auto tower = Place("Building0002", {2.0f, 2.0f});
  const auto hive = Place("Building0001", {-2.0f, 2.0f});
  RunFrames(2);
  // Listed while paused, but no loop starts until the pause ends.
  ASSERT_EQ(unitManager->ActiveBuildings.size(), 2u);
  EXPECT_FALSE(tower->IsRunning());
  unitManager->SetIsPause(false);
  unitManager->SetIsPause(false);
  EXPECT_TRUE(tower->IsRunning());
  EXPECT_TRUE(hive->IsRunning());
  unitManager->SetIsPause(true);
  EXPECT_FALSE(tower->IsRunning());

  // A disposed building's loop stays stopped, whatever the pause does afterwards.
  hive->Dispose();
  unitManager->SetIsPause(false);
  EXPECT_FALSE(hive->IsRunning());
  EXPECT_TRUE(tower->IsRunning());
  tower->Dispose();
  EXPECT_FALSE(tower->IsRunning());

  // A finished planet empties the lists: nothing of it is restarted by a later unpause.
  const auto other = Place("Building0002", {4.0f, -2.0f});
  RunFrames(2);
  EXPECT_TRUE(other->IsRunning());
  unitManager->EndPlanet();
  EXPECT_TRUE(unitManager->ActiveBuildings.empty());
  EXPECT_FALSE(other->IsRunning());
  unitManager->SetIsPause(true);
  unitManager->SetIsPause(false);
  EXPECT_FALSE(other->IsRunning());
}

TEST_F(BuildingTest, HiveLeavesTheSkillStateAfterItsSkillOnlyWhenStillInIt) {
  // Close enough to be found: the hive casts its spawn (8 s) at once.
  AddSquadUnit("Unit0001", {2.0f, 0.0f});
  const auto hive = Place("Building0001", {0.0f, 0.0f});
  int idles = 0;
  const engine::Subscription counting = hive->OnIdle().Subscribe([&idles] { ++idles; });
  RunFrames(2);
  RunSeconds(0.5f);
  EXPECT_EQ(hive->State(), ActorState::Skill);
  RunSeconds(7.0f);
  EXPECT_EQ(idles, 0);
  // Back to Idle when the spawn is over (and at the next step it casts again).
  RunSeconds(1.0f);
  EXPECT_EQ(idles, 1);

  const auto second = Place("Building0001", {-4.0f, 0.0f});
  RunSeconds(0.5f);
  ASSERT_EQ(second->State(), ActorState::Skill);
  second->Damage(100000);
  RunSeconds(8.0f);
  EXPECT_EQ(second->State(), ActorState::Dead);
}

// A plain building with a skill returns to its fight when the skill's time is over; it does not stay
// in the Skill state until target finding stops.
TEST_F(BuildingTest, PlainBuildingWithASkillLeavesTheSkillState) {
  AddSquadUnit("Unit0001", {3.0f, 0.0f});
  // The tower's row has no skill: this one is given a 5 s buff as its skill.
  class SkilledTower : public BaseBuildingViewModel {
   public:
    using BaseBuildingViewModel::BaseBuildingViewModel;
    void GiveSkill(const std::string& key) {
      SetSkillValue(SkillFactory::CreateSkill(
          key, std::static_pointer_cast<IActorViewModel>(shared_from_this()), nullptr));
    }
  };
  auto model = ActorModel::Create<BaseBuildingModel>("Building0002", ::Team::Enemy);
  auto tower = std::make_shared<SkilledTower>(model, std::weak_ptr<IActorFactory>());
  tower->CreateEquipment();
  tower->GiveSkill("Skill_Rage");
  auto* view = PoolManager::BuildingPool()->Get<BaseBuildingView>("Tower", engine::Vector3{0.0f, 0.0f, 0.0f});
  view->Initialize(tower, nullptr);
  views.push_back(view);
  int idles = 0;
  const engine::Subscription counting = tower->OnIdle().Subscribe([&idles] { ++idles; });
  RunFrames(2);
  RunSeconds(0.5f);
  EXPECT_EQ(tower->State(), ActorState::Skill);
  RunSeconds(5.0f);
  EXPECT_GE(idles, 1);
}

TEST_F(BuildingTest, MissingRowsAreReported) {
  ExpectErrors();
  const auto model = ActorModel::Create<BaseBuildingModel>("Building9999", ::Team::Enemy);
  EXPECT_TRUE(Logged(engine::LogType::Error, "Building9999"));
  EXPECT_EQ(model->BuildingStatData(), nullptr);
  auto viewModel = std::make_shared<BaseBuildingViewModel>(model, std::weak_ptr<IActorFactory>());
  viewModel->CreateEquipment();
  EXPECT_EQ(viewModel->Weapon(), nullptr);
  viewModel->Dispose();
}

// The area lists enemy spawners once and never the squad's own factory; after the planet ends new
// entries are ignored while leaving ones are still handled.
TEST_F(BuildingTest, AreaListsEnemiesOnlyUntilThePlanetEnds) {
  AddSquadUnit("Unit0001", {0.0f, 0.0f});
  const auto factory = MakeMonsterFactory();
  factory->Create("Monster0001", {5.0f, 5.0f});
  factory->Create("Monster0001", {5.0f, -5.0f});
  RunFrames(2);
  ASSERT_EQ(unitManager->ActiveFactories.size(), 1u);
  EXPECT_EQ(unitManager->ActiveFactories[0], factory);

  planetManager->PlanetState = PlanetState::End;
  const auto late = MakeMonsterFactory();
  late->Create("Monster0001", {-5.0f, 5.0f});
  RunFrames(2);
  EXPECT_EQ(unitManager->ActiveFactories.size(), 1u);
  unitManager->EndPlanet();
  EXPECT_TRUE(unitManager->ActiveFactories.empty());
}

TEST_F(BuildingTest, NearPosKeepsItsDistanceFromTheSquad) {
  const auto unit = AddSquadUnit("Unit0001", {0.0f, 0.0f});
  EXPECT_EQ(unitManager->GetNearPos({3.0f, 3.0f}, 1.5f, 0.0f), engine::Vector2(0.0f, 0.0f));
  for (int i = 0; i < 50; ++i) {
    const engine::Vector2 p = unitManager->GetNearPos({0.5f, 0.0f}, 1.5f, 0.5f);
    EXPECT_GE(Distance(p, unit->Position()), 0.5f);
    EXPECT_LE(std::abs(p.x - 0.5f), 1.5f + 0.01f);
  }
}
