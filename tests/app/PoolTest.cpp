#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "app/Pool.h"
#include "app/PoolManager.h"
#include "app/WorldUIPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "tables/TableManager.h"
#include "tests/support/EngineTest.h"

namespace {

// Counts how often its object was switched on, to see GetFunc's side effects.
class Marker : public engine::Behaviour {
 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};
class Other : public engine::Behaviour {};

class PoolTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Templates::Register("Thing", [](engine::GameObject& root) { root.AddComponent<Marker>(); });
    holder = engine::GameObject::Create("Pools");
    pool = holder->AddComponent<Pool>();
    pool->SpawnList = {PoolData("Thing", 4)};
    pool->Init();
  }
  void TearDown() override {
    engine::Templates::Clear();
    EngineTest::TearDown();
  }
  engine::GameObject* holder = nullptr;
  Pool* pool = nullptr;
};

TEST_F(PoolTest, TakeReturnTakeHandsOutTheSameInstanceActiveAgain) {
  Marker* first = pool->Get<Marker>("Thing");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "Thing");  // no copy suffix: the name is the pool key
  const uint32_t generation = Pool::Generation(*first);
  pool->Release(first);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(first->transform().parent(), &holder->transform());
  pool->Release(first);  // a second return does nothing
  EXPECT_EQ(pool->IdleCount("Thing"), 1u);

  Marker* again = pool->Get<Marker>("Thing", {3, 4, 0});
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->gameObject().activeSelf());
  EXPECT_EQ(again->enables, 2);
  EXPECT_EQ(again->transform().position(), engine::Vector3(3, 4, 0));
  EXPECT_NE(Pool::Generation(*again), generation);  // a stale owner can tell it is no longer theirs
  EXPECT_EQ(pool->Get<Marker>("Nothing"), nullptr);
  // A template that went away after its pool was made gives null and an error, not a crash.
  engine::Templates::Clear();
  pool->Get<Marker>("Thing");
  EXPECT_EQ(pool->Get<Marker>("Thing"), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "no longer registered"));
}

// Over rounds of takes and returns (a double return among them) the taken set names exactly the
// instances out, and ReleaseAll brings every one of them home.
TEST_F(PoolTest, TheTakenSetFollowsRoundsOfTakesAndReturns) {
  std::vector<Marker*> out;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) out.push_back(pool->Get<Marker>("Thing"));
    Marker* back = out[out.size() - 2];
    pool->Release(back);
    pool->Release(back);
    out.erase(out.end() - 2);
    EXPECT_FALSE(pool->IsTaken(back->gameObject())) << round;
    EXPECT_EQ(pool->ActiveCount(), out.size()) << round;
    for (Marker* taken : out) EXPECT_TRUE(pool->IsTaken(taken->gameObject())) << round;
  }
  pool->ReleaseAll();
  EXPECT_EQ(pool->ActiveCount(), 0u);
  EXPECT_EQ(pool->IdleCount("Thing"), out.size() + 1);
  for (Marker* taken : out) EXPECT_FALSE(taken->gameObject().activeSelf());
}

// A template found once hands out what its name does; an instance goes home by its tag, whatever it is
// called by then, and an instance of another pool's template of the same name is left alone.
TEST_F(PoolTest, TakingByTemplateIdAndReturningWithoutTheName) {
  const Pool::TemplateId id = pool->FindTemplate("Thing");
  ASSERT_TRUE(id.IsValid());
  EXPECT_FALSE(pool->FindTemplate("Nothing").IsValid());
  EXPECT_EQ(pool->GetById<Marker>(Pool::TemplateId{}), nullptr);
  Marker* byId = pool->GetById<Marker>(id, {1, 2, 0});
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(byId->transform().position(), engine::Vector3(1, 2, 0));
  byId->gameObject().SetName("Renamed");
  pool->Release(byId);
  EXPECT_EQ(pool->ActiveCount(), 0u);
  EXPECT_EQ(pool->IdleCount("Thing"), 1u);
  EXPECT_EQ(pool->Get<Marker>("Thing"), byId);

  Pool* other = engine::GameObject::Create("Other")->AddComponent<Pool>();
  other->SpawnList = {PoolData("Thing", 1)};
  other->Init();
  Marker* theirs = other->Get<Marker>("Thing");
  pool->Release(theirs);
  EXPECT_TRUE(other->IsTaken(theirs->gameObject()));
  EXPECT_TRUE(theirs->gameObject().activeSelf());
}

// A kept template id takes from the template as registered now, and the home tag of an instance that
// outlived its pool does not make it one of a pool made afterwards in the same place.
TEST_F(PoolTest, AKeptTemplateIdFollowsAReloadAndAnOrphanIsNotTakenIn) {
  const Pool::TemplateId id = pool->FindTemplate("Thing");
  engine::Templates::Register("Thing", [](engine::GameObject& root) {
    root.AddComponent<Marker>();
    root.AddComponent<Other>();
  });
  EXPECT_NE(pool->GetById<Other>(id), nullptr);

  Marker* orphan = pool->Get<Marker>("Thing");
  ASSERT_NE(orphan, nullptr);
  engine::Object::DestroyImmediate(pool);
  Pool* next = holder->AddComponent<Pool>();
  next->SpawnList = {PoolData("Thing", 1)};
  next->Init();
  next->Release(orphan);
  EXPECT_EQ(next->IdleCount("Thing"), 0u);
  EXPECT_TRUE(orphan->gameObject().activeSelf());
  Marker* fresh = next->Get<Marker>("Thing");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, orphan);
  next->Release(fresh);
  EXPECT_EQ(next->IdleCount("Thing"), 1u);
}

TEST_F(PoolTest, WrongTypeGoesBackToThePoolInsteadOfStayingTaken) {
  EXPECT_EQ(pool->Get<Other>("Thing"), nullptr);
  EXPECT_EQ(pool->ActiveCount(), 0u);
  EXPECT_EQ(pool->IdleCount("Thing"), 1u);
}

TEST_F(PoolTest, KeepsAtMost200IdleAndDropsTheSurplus) {
  std::vector<Marker*> taken;
  for (int i = 0; i < 205; ++i) taken.push_back(pool->Get<Marker>("Thing"));
  std::vector<engine::Ref<Marker>> refs(taken.begin(), taken.end());
  for (Marker* m : taken) pool->Release(m);
  EXPECT_EQ(pool->IdleCount("Thing"), 200u);
  RunFrames(1);
  int alive = 0;
  for (const auto& r : refs) alive += r ? 1 : 0;
  EXPECT_EQ(alive, 200);
}

TEST_F(PoolTest, ForeignComponentIsDestroyedAndReleaseAllSkipsDestroyedInstances) {
  engine::GameObject* stranger = engine::GameObject::Create("Stranger");
  Marker* foreign = stranger->AddComponent<Marker>();
  const engine::Ref<Marker> foreignRef(foreign);
  pool->Release(foreign);
  RunFrames(1);
  EXPECT_FALSE(foreignRef);

  Marker* a = pool->Get<Marker>("Thing");
  Marker* b = pool->Get<Marker>("Thing");
  engine::GameObject* scene = engine::GameObject::Create("Placed");
  b->transform().SetParent(&scene->transform(), true);
  engine::Object::Destroy(scene);
  RunFrames(1);
  pool->ReleaseAll();
  EXPECT_EQ(pool->ActiveCount(), 0u);
  EXPECT_EQ(pool->IdleCount("Thing"), 1u);
  EXPECT_EQ(pool->Get<Marker>("Thing"), a);
}

// An instance ReleaseAll leaves out (its destroy is pending) is no longer taken: its return is refused,
// and the instance taken after it stays the only one out.
TEST_F(PoolTest, AnInstanceLeftOutOfReleaseAllIsNoLongerTaken) {
  Marker* leaving = pool->Get<Marker>("Thing");
  Marker* other = pool->Get<Marker>("Thing");
  engine::Object::Destroy(&leaving->gameObject());
  pool->ReleaseAll();
  EXPECT_EQ(pool->Get<Marker>("Thing"), other);
  EXPECT_FALSE(pool->IsTaken(leaving->gameObject()));
  pool->Release(leaving);
  EXPECT_EQ(pool->ActiveCount(), 1u);
  EXPECT_TRUE(pool->IsTaken(other->gameObject()));
  EXPECT_EQ(pool->IdleCount("Thing"), 0u);
}

TEST_F(PoolTest, WorldWidgetsKeepTheirParentUntilReleaseAllGathersThem) {
  engine::GameObject* wHolder = engine::GameObject::Create("World");
  Pool* world = wHolder->AddComponent<WorldUIPool>();
  world->SpawnList = {PoolData("Thing", 2)};
  world->Init();
  engine::GameObject* unit = engine::GameObject::Create("Unit");
  Marker* bar = world->Get<Marker>("Thing", &unit->transform(), {1, 1, 0});
  Marker* idleBar = world->Get<Marker>("Thing", &unit->transform(), {2, 1, 0});
  world->Release(idleBar);
  EXPECT_EQ(idleBar->transform().parent(), &unit->transform());
  world->ReleaseAll();
  EXPECT_EQ(bar->transform().parent(), &wHolder->transform());
  EXPECT_EQ(idleBar->transform().parent(), &wHolder->transform());
  EXPECT_EQ(world->ActiveCount(), 0u);
}

TEST_F(PoolTest, AutoReleaseWaitsScaledTimeAndReturnsToTheUIPool) {
  engine::Templates::Register("Fx_LevelUP",
                              [](engine::GameObject& root) { root.AddComponent<AutoRelease>(); });
  PoolManager* manager = PoolManager::Instance();
  ASSERT_NE(manager, nullptr);
  manager->Initialize().Forget();
  RunFrames(10);
  manager->Initialize().Forget();  // a second set-up adds nothing
  RunFrames(10);
  AutoRelease* fx = PoolManager::UIPool()->Get<AutoRelease>("Fx_LevelUP");
  ASSERT_NE(fx, nullptr);
  engine::Time::SetTimeScale(0);
  fx->StartRelease();
  RunFrames(120);
  EXPECT_TRUE(fx->gameObject().activeSelf());
  engine::Time::SetTimeScale(1);
  RunFrames(70);
  EXPECT_FALSE(fx->gameObject().activeSelf());
  EXPECT_EQ(PoolManager::UIPool()->IdleCount("Fx_LevelUP"), 1u);
}

TEST_F(PoolTest, AutoReleaseLeavesAnInstanceThatWasGatheredAndTakenAgain) {
  engine::Templates::Register("Fx_LevelUP",
                              [](engine::GameObject& root) { root.AddComponent<AutoRelease>(); });
  PoolManager::Instance()->Initialize().Forget();
  RunFrames(10);
  Pool& ui = *PoolManager::UIPool();
  AutoRelease* fx = ui.Get<AutoRelease>("Fx_LevelUP");
  ASSERT_NE(fx, nullptr);
  fx->_lifeTime = 1.0f;
  fx->StartRelease();
  RunFrames(30);
  PoolManager::Instance()->ReleaseAll();  // gathered half-way through its life
  ASSERT_EQ(ui.Get<AutoRelease>("Fx_LevelUP"), fx);
  fx->_lifeTime = 2.0f;
  fx->StartRelease();
  RunFrames(60);  // the first life time is over: that timer is no longer the owner's
  EXPECT_TRUE(ui.IsTaken(fx->gameObject()));
  RunFrames(70);
  EXPECT_FALSE(ui.IsTaken(fx->gameObject()));
}

// A life time beyond what whole milliseconds hold waits as long as they can; one that is not a number
// waits nothing.
TEST_F(PoolTest, AutoReleaseClampsALifeTimeMillisecondsCannotHold) {
  engine::Templates::Register("Fx_LevelUP",
                              [](engine::GameObject& root) { root.AddComponent<AutoRelease>(); });
  PoolManager::Instance()->Initialize().Forget();
  RunFrames(10);
  Pool& ui = *PoolManager::UIPool();
  for (const auto& [life, takenAfterASecond] :
       {std::pair{1e30f, true}, std::pair{std::numeric_limits<float>::quiet_NaN(), false}}) {
    AutoRelease* fx = ui.Get<AutoRelease>("Fx_LevelUP");
    ASSERT_NE(fx, nullptr);
    fx->_lifeTime = life;
    fx->StartRelease();
    RunFrames(60);
    EXPECT_EQ(ui.IsTaken(fx->gameObject()), takenAfterASecond) << life;
    ui.Release(fx);
  }
}

}  // namespace
