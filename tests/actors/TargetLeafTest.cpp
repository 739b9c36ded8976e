/*
 * Runs the leaves of the combat behaviour tree against one player shooter and hand-placed
 * monsters, with no spawning or battle behind them. Monsters go into a list factory that the unit
 * manager holds as active, the search leaf picks among them, and its result is read back from the
 * shooter's target and target count. Searches share the shooter, the lists and the ring answers of
 * a tick, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/ActorFactory.h"
#include "actors/UnitManager.h"
#include "combat/ai/BehaviourActions.h"
#include "combat/ai/TargetActions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "tables/TableWeaponData.h"
#include "tests/actors/ActorTestSupport.h"
#include "tests/actors/UnitTestSupport.h"

using namespace actorstest;

namespace {

// Opens the living list to the tests, so views built by hand are offered to the search in the
// order they are added.
class ListFactory : public ActorFactory {
 public:
  ListFactory() : ActorFactory(nullptr) {}
  void Add(const ActorViewRef& view) { AddLivingView(view); }
};

class TargetLeafTest : public ActorTest {
 protected:
  // The manager must be activated and must hold the spawner, because a search fails while units
  // are disabled and finds monsters through the active factories.
  void SetUp() override {
    ActorTest::SetUp();
    unitManager = engine::GameObject::Create("UnitManager")->AddComponent<UnitManager>();
    unitManager->ActiveUnit();
    spawner = std::make_shared<ListFactory>();
    unitManager->ActiveFactories.push_back(spawner);
    weapon = std::make_shared<FakeWeapon>();
    weapon->atkDist = 4.0f;  // in weapon range within 2
    // The shooter stays at the origin during searches, so a monster's coordinates are also its
    // offset from the shooter.
    shooter = MakeTestUnit("Unit0001", ::Team::Player);
    shooter->SetWeaponForTest(weapon);
    shooter->SetRadius(0.3f);
    shooter->SetStatForTest(StatType::DetectRange, 100.0f);  // 10, squared
  }
  void TearDown() override {
    for (auto& unit : units) unit->Destroy();
    shooter->Destroy();
    unitManager->ActiveFactories.clear();
    spawner->Dispose();
    ActorTest::TearDown();
  }
  // The unit is also kept in units so that TearDown destroys it. Later moves through the returned
  // view model alone are enough for a search to see them.
  std::shared_ptr<TestUnitViewModel> AddMonster(engine::Vector2 pos, bool blocked = false) {
    auto monster = MakeTestUnit("Monster0001", ::Team::Enemy);
    monster->SetPosition(pos);
    units.push_back(monster);
    engine::GameObject* object = engine::GameObject::Create("Monster");
    object->transform().SetPosition({pos.x, pos.y, 0.0f});
    object->AddComponent<StubView>()->Initialize(monster, nullptr);
    if (blocked) {
      // A wall round the monster: no spot at weapon range is free.
      engine::GameObject* wall = engine::GameObject::Create("Wall");
      wall->transform().SetPosition({pos.x, pos.y, 0.0f});
      wall->AddComponent<engine::CircleCollider2D>()->SetRadius(12.0f);
    }
    spawner->Add(object->GetComponent<StubView>());
    return monster;
  }
  // Each call builds a new leaf, so whatever carries over between searches lives in the shooter or
  // the factories.
  bool Find() {
    FindEnemyAction finder(shooter.get());
    return finder.Execute();
  }

  UnitManager* unitManager = nullptr;
  std::shared_ptr<ListFactory> spawner;
  std::shared_ptr<FakeWeapon> weapon;
  std::shared_ptr<TestUnitViewModel> shooter;
  std::vector<std::shared_ptr<TestUnitViewModel>> units;
};

}  // namespace

TEST_F(TargetLeafTest, DetectionRangeIsInclusiveAndTiesGoToTheFirstOffered) {
  const auto edge = AddMonster({10.0f, 0.0f});  // d2 exactly 100
  // 10.01 squared is 100.2001, just over the limit of 100, so the count stays 1.
  AddMonster({10.01f, 0.0f});
  ASSERT_TRUE(Find());
  EXPECT_EQ(shooter->Target(), edge);
  EXPECT_EQ(shooter->TargetCnt(), 1);

  // Both newcomers have a squared distance of 1, so list order decides. The count of 3 is these
  // two plus the edge monster.
  const auto first = AddMonster({0.0f, 1.0f});
  AddMonster({1.0f, 0.0f});
  ASSERT_TRUE(Find());
  EXPECT_EQ(shooter->Target(), first);
  EXPECT_EQ(shooter->TargetCnt(), 3);
}

// A spawner's positions are read from rows kept between searches: moves and changes of the list
// between two searches of one frame are seen by the second.
TEST_F(TargetLeafTest, ASearchSeesMovesAndListChangesSinceTheLastOne) {
  const auto near = AddMonster({1.0f, 0.0f});
  const auto far = AddMonster({20.0f, 0.0f});
  ASSERT_TRUE(Find());
  EXPECT_EQ(shooter->Target(), near);
  near->SetPosition({30.0f, 0.0f});  // out of detection range
  far->SetPosition({2.0f, 0.0f});    // into it
  ASSERT_TRUE(Find());
  EXPECT_EQ(shooter->Target(), far);
  EXPECT_EQ(shooter->TargetCnt(), 1);
  // Index 1 is the second monster added. The one left stands at 30, so the failed search must also
  // clear the old target and count.
  spawner->RemoveActor(1);  // the one in range leaves the list
  EXPECT_FALSE(Find());
  EXPECT_EQ(shooter->Target(), nullptr);
  EXPECT_EQ(shooter->TargetCnt(), 0);
}

TEST_F(TargetLeafTest, AReachableCandidateWinsOverANearerBlockedOne) {
  const auto blocked = AddMonster({-4.0f, 0.0f}, true);
  ASSERT_TRUE(Find());
  EXPECT_EQ(shooter->Target(), blocked) << "the only candidate is used although blocked";
  EXPECT_EQ(shooter->TargetCnt(), 1);

  // Distances 4 and 8 are both within detection range 10, yet the count is 1: blocked candidates
  // are left out once a reachable one exists.
  const auto reachable = AddMonster({0.0f, 8.0f});
  RunFrames(1);  // a new tick: the ring answers are asked again
  ASSERT_TRUE(Find());
  EXPECT_EQ(shooter->Target(), reachable);
  EXPECT_EQ(shooter->TargetCnt(), 1);
}

TEST_F(TargetLeafTest, FindersSkipTheDeadTheirOwnSideAndStopWhileInactive) {
  const auto dead = AddMonster({1.0f, 0.0f});
  dead->SetState(ActorState::Dead);
  auto ally = MakeTestUnit("Unit0002", ::Team::Player);
  units.push_back(ally);
  engine::GameObject* object = engine::GameObject::Create("Ally");
  object->AddComponent<StubView>()->Initialize(ally, nullptr);
  spawner->Add(object->GetComponent<StubView>());
  EXPECT_FALSE(Find());
  EXPECT_EQ(shooter->Target(), nullptr);

  // A casting actor keeps its branch without a target.
  auto skill = std::make_shared<FakeSkill>();
  skill->playing = true;
  shooter->SetSkillForTest(skill);
  EXPECT_TRUE(Find());

  // This monster is a valid target and the skill is still playing, so the failure comes from the
  // disabled manager alone, which outranks the casting exception. The target is set by hand to
  // show that it gets cleared.
  const auto monster = AddMonster({2.0f, 0.0f});
  unitManager->DisableUnit();
  shooter->SetTarget(monster);
  EXPECT_FALSE(Find());
  EXPECT_EQ(shooter->Target(), nullptr);
}

TEST_F(TargetLeafTest, WeaponDistanceCountsTheBodiesEdges) {
  const float range = weapon->WeaponData()->atkDist();
  const auto monster = AddMonster({0.0f, 0.0f});
  monster->SetRadius(0.5f);
  shooter->SetRadius(0.5f);
  shooter->SetTarget(monster);
  WeaponDistCondition condition(shooter.get());
  // The limit is the weapon range plus both radii, range + 0.5 + 0.5, and is itself still in
  // range.
  shooter->SetPosition({range + 1.0f, 0.0f});
  EXPECT_TRUE(condition.Execute());
  shooter->SetPosition({range + 1.01f, 0.0f});
  EXPECT_FALSE(condition.Execute());
}

TEST_F(TargetLeafTest, SkillAndPassiveLeaves) {
  ActorSkillAction cast(shooter.get());
  EXPECT_FALSE(cast.Execute()) << "no skill";
  auto skill = std::make_shared<FakeSkill>();
  shooter->SetSkillForTest(skill);
  skill->available = false;
  EXPECT_FALSE(cast.Execute());
  // The skill is still unavailable here, so playing alone makes the leaf succeed.
  skill->playing = true;
  EXPECT_TRUE(cast.Execute());
  EXPECT_EQ(skill->casts, 0) << "a playing skill is not cast again";

  PassiveAction passive(shooter.get());
  // A non-zero start shows that the leaf resets the count itself.
  shooter->SetTargetCnt(4);
  EXPECT_TRUE(passive.Execute());
  EXPECT_EQ(shooter->TargetCnt(), 0);
}
