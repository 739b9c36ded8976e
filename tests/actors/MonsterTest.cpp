#include <gtest/gtest.h>

#include "actors/MonsterModel.h"
#include "actors/MonsterView.h"
#include "actors/MonsterViewModel.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/actors/MonsterTestSupport.h"

using namespace actorstest;

namespace {

class MonsterTest : public BattleFieldTest {
 protected:
  static std::shared_ptr<MonsterViewModel> MonsterOf(const ActorViewRef& view) {
    return std::dynamic_pointer_cast<MonsterViewModel>(view->ActorViewModel());
  }
  static size_t Idle(const char* kind) { return PoolManager::UnitPool()->IdleCount(kind); }
};

}  // namespace

// A small wave against one squad unit that does not fight back: who finds whom, who walks and who
// shoots from afar, what the squad unit loses, and how the dead go back to the pool.
TEST_F(MonsterTest, WaveAgainstAFixedTarget) {
  const auto target = AddSquadUnit("Unit0001", {0.0f, 0.0f});
  const int fullHp = target->CurHpProperty()->Value();
  const auto factory = MakeMonsterFactory();
  // Two biters and a spitter within detection range (6 and 7); the brute starts beyond its 6 and
  // only learns of the target from the others.
  factory->CreateWait("Monster0001", {4.0f, 1.0f}, {});
  factory->CreateWait("Monster0001", {4.0f, -1.0f}, {});
  factory->CreateWait("Monster0004", {-5.0f, 0.0f}, {});
  factory->CreateWait("Monster0002", {0.0f, 10.0f}, {});
  const std::vector<ActorViewRef> views = factory->CreateWaitView(10);
  ASSERT_EQ(views.size(), 4u);
  EXPECT_EQ(factory->WaitViewModel().Count(), 0);
  EXPECT_EQ(unitManager->MonsterCount(), 4);
  const engine::Vector2 bruteStart = UnitOf(views[3])->Position();

  RunSeconds(0.5f);
  // Inside the area the spawner joins the active factories once and its loop runs.
  ASSERT_EQ(unitManager->ActiveFactories.size(), 1u);
  EXPECT_EQ(unitManager->ActiveFactories[0], factory);
  EXPECT_TRUE(factory->IsRunning());

  // Still beyond its own detection range, the brute follows the target the others found, walking to
  // where it stands (not to the offset between the two, which would lead it to (0, -10)).
  RunSeconds(0.5f);
  const auto* bruteView = dynamic_cast<BaseUnitView*>(views[3].get());
  EXPECT_EQ(UnitOf(views[3])->Target(), target);
  const engine::Vector3 goal = bruteView->NavMeshAgent()->destination();
  EXPECT_LT(Distance({goal.x, goal.y}, target->Position()), 0.5f);

  RunSeconds(3.5f);
  for (const ActorViewRef& view : views) EXPECT_EQ(UnitOf(view)->Target(), target) << UnitOf(view)->Key();
  EXPECT_LT(Distance(UnitOf(views[3])->Position(), target->Position()),
            Distance(bruteStart, target->Position()) - 3.0f);
  // The biters close in to bite; the spitter keeps its distance.
  EXPECT_LT(Distance(UnitOf(views[0])->Position(), target->Position()), 2.2f);
  EXPECT_GT(Distance(UnitOf(views[2])->Position(), target->Position()), 2.5f);
  const int hp = target->CurHpProperty()->Value();
  EXPECT_LT(hp, fullHp);

  for (const ActorViewRef& view : views) UnitOf(view)->Damage(100000);
  RunSeconds(0.3f);
  const int hpAtTheEnd = target->CurHpProperty()->Value();
  EXPECT_EQ(factory->AliveActorCount(), 0);
  EXPECT_EQ(factory->DeadActorCount(), 4);
  // The last active monster died: the loop stopped and the area dropped the spawner.
  EXPECT_FALSE(factory->IsRunning());
  EXPECT_TRUE(unitManager->ActiveFactories.empty());
  RunSeconds(unitManager->FadeTime + 0.5f);
  EXPECT_EQ(factory->DeadActorCount(), 0);
  EXPECT_EQ(unitManager->MonsterCount(), 0);
  EXPECT_EQ(Idle("Monster0001"), 2u);
  EXPECT_EQ(Idle("Monster0004"), 1u);
  EXPECT_EQ(Idle("Monster0002"), 1u);
  // Nothing bit the squad unit once the wave was dead.
  EXPECT_EQ(target->CurHpProperty()->Value(), hpAtTheEnd);
}

// A walk just ordered has not begun (its path takes a frame to find): a tree that ticks at once does
// not take the monster for arrived, and it does arrive once it has walked there.
TEST_F(MonsterTest, AWalkJustOrderedIsNotTakenForArrived) {
  const auto factory = MakeMonsterFactory();
  factory->CreateWait("Monster0001", {-8.0f, -8.0f}, {});
  const std::vector<ActorViewRef> views = factory->CreateWaitView(1);
  ASSERT_EQ(views.size(), 1u);
  const auto monster = UnitOf(views[0]);
  RunFrames(2);
  monster->MoveTarget({-8.0f, -5.0f, 0.0f}, false);
  for (int frame = 0; frame < 3; ++frame) {
    monster->BT_Play();
    EXPECT_EQ(monster->State(), ActorState::MoveTarget) << "frame " << frame;
    RunFrames(1);
  }
  RunSeconds(5.0f);
  EXPECT_EQ(monster->State(), ActorState::Idle);
  EXPECT_LT(Distance(monster->Position(), {-8.0f, -5.0f}), 1.0f);
}

TEST_F(MonsterTest, WaitQueueHandsOutViewsOnce) {
  const auto factory = MakeMonsterFactory();
  factory->CreateWait("Monster0001", {1.0f, 1.0f}, {});
  factory->CreateWait("Missing", {1.0f, 1.0f}, {});
  ExpectErrors();
  EXPECT_EQ(factory->WaitViewModel().Count(), 1);
  factory->CreateWait("Monster0004", {1.0f, 1.0f}, {});
  // Queued monsters count in the power before any has a view.
  const int queuedPower = factory->Power().Value();
  EXPECT_EQ(queuedPower,
            factory->WaitViewModel()[0]->Power().Value() + factory->WaitViewModel()[1]->Power().Value());

  EXPECT_TRUE(factory->CreateWaitView(0).empty());
  EXPECT_TRUE(factory->CreateWaitView(-1).empty());
  EXPECT_EQ(factory->WaitViewModel().Count(), 2);

  // The pool has no view for the first one: it keeps waiting, the second leaves the queue with its view.
  const auto first = factory->WaitViewModel()[0];
  const auto second = factory->WaitViewModel()[1];
  engine::Templates::Register("Monster0001", [](engine::GameObject&) {});
  const std::vector<ActorViewRef> views = factory->CreateWaitView(1 + 1);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->ActorViewModel(), second);
  ASSERT_EQ(factory->WaitViewModel().Count(), 1);
  EXPECT_EQ(factory->WaitViewModel()[0], first);
  EXPECT_EQ(factory->Power().Value(), queuedPower);

  // Waiting view models go with the factory.
  factory->Dispose();
  EXPECT_TRUE(std::dynamic_pointer_cast<ActorViewModel>(first)->IsDisposed());
  EXPECT_EQ(unitManager->MonsterCount(), 0);
}

// The spawner's power is the living monsters' sum (views and queue) as it stood at the latest spawn,
// sweep or power change, however many of those come in one frame before it is read: a monster that
// dies still counts until the sweep takes it out of the living list.
TEST_F(MonsterTest, PowerReadAfterManySpawnsAndADeathInOneFrame) {
  const auto factory = MakeMonsterFactory();
  factory->CreateWait("Monster0001", {4.0f, 1.0f}, {});
  factory->CreateWait("Monster0004", {4.0f, -1.0f}, {});
  factory->CreateWait("Monster0002", {-4.0f, 0.0f}, {});
  std::vector<ActorViewRef> views = factory->CreateWaitView(2);
  for (int i = 0; i < 4; ++i) views.push_back(factory->Create("Monster0001", {-2.0f, -3.0f + 1.5f * i}));
  ASSERT_EQ(views.size(), 6u);
  const auto queued = factory->WaitViewModel()[0];
  int living = queued->Power().Value();
  for (const ActorViewRef& view : views) living += MonsterOf(view)->Power().Value();
  EXPECT_EQ(factory->Power().Value(), living);

  const auto a = MonsterOf(views[0]);
  const auto b = MonsterOf(views[1]);
  const int powerA = a->Power().Value();
  const int powerB = b->Power().Value();
  b->Buff(StatType::Atk, 10.0f, AddType::Add, 5.0f);
  const int buffedB = b->Power().Value();
  ASSERT_NE(buffedB, powerB);
  a->Damage(1000000);
  ASSERT_EQ(a->State(), ActorState::Dead);
  living += buffedB - powerB;
  EXPECT_EQ(factory->Power().Value(), living);
  RunSeconds(0.5f);
  EXPECT_EQ(factory->Power().Value(), living - powerA);
  // The queued monster gets its view and is still counted once.
  EXPECT_EQ(factory->CreateWaitView(1).size(), 1u);
  EXPECT_EQ(factory->Power().Value(), living - powerA);
  factory->Dispose();
  EXPECT_EQ(factory->Power().Value(), 0);
}

TEST_F(MonsterTest, ReloadTimeGivesAnAttackDelay) {
  const auto factory = MakeMonsterFactory();
  struct Case {
    const char* key;
    int delay;
  };
  // The boss's smash reloads for 1.5 s, the spitter's spit for 1.2 s; a bite has no reload.
  for (const Case c : {Case{"Monster0003", 1500}, Case{"Monster0004", 1200}, Case{"Monster0001", 0}}) {
    const ActorViewRef view = factory->Create(c.key, {2.0f, 2.0f});
    ASSERT_TRUE(view) << c.key;
    const auto monster = MonsterOf(view);
    monster->SetTarget(AddSquadUnit("Unit0001", {3.0f, 2.0f}));
    monster->Shoot(monster->Position());
    EXPECT_EQ(monster->AtkDelay(), c.delay) << c.key;
    RunSeconds(c.delay / 1000.0f + 0.1f);
    EXPECT_EQ(monster->AtkDelay(), 0) << c.key;
  }
}

TEST_F(MonsterTest, EveryKindHasItsRigAndParts) {
  for (const char* kind : kMonsterKinds) {
    const ActorViewRef view = MakeMonsterFactory()->Create(kind, {0.0f, 0.0f});
    ASSERT_TRUE(view) << kind;
    auto* monsterView = dynamic_cast<MonsterView*>(view.get());
    ASSERT_NE(monsterView, nullptr) << kind;
    const auto data = monsterView->UnitSkeleton()->skeletonData();
    ASSERT_TRUE(data) << kind;
    for (const char* animation : {"idle", "move", "attack", "die"})
      EXPECT_NE(data->FindAnimation(animation), nullptr) << kind << " " << animation;
    EXPECT_FALSE(data->FindAnimation("attack")->events.empty()) << kind;
    EXPECT_NE(monsterView->UnitSkeleton()->skeleton()->FindBone("gun_point"), nullptr) << kind;
    EXPECT_NE(monsterView->NavMeshAgent(), nullptr) << kind;
    EXPECT_NE(monsterView->SortingGroup(), nullptr) << kind;
    EXPECT_NE(monsterView->UnitSkeleton()->sharedMaterial(), nullptr) << kind;
  }
  // The boss is elite: it glows.
  const ActorViewRef boss = MakeMonsterFactory()->Create("Monster0003", {1.0f, 0.0f});
  EXPECT_TRUE(dynamic_cast<MonsterView*>(boss.get())->IsEliteGlowing());
}
