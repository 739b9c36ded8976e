// The soak's verdict on what is left after each battle: pools that keep more instances because a wave
// took more at once than any before are not a leak, while an object nobody owns, an instance never given
// back, or objects left under an instance the pool keeps still fail the run.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Pool.h"
#include "bench/soak/SoakReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "tests/support/EngineTest.h"

namespace {

constexpr int kBattles = 20;
constexpr int kWarmUp = 3;

class SoakVerdictTest : public wvtest::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    // A walker of a body and a shadow, as the units' views are made of parts.
    engine::Templates::Register("Walker", [](engine::GameObject& root) {
      engine::GameObject::Create("Body", &root.transform());
      engine::GameObject::Create("Shadow", &root.transform());
    });
    holder = engine::GameObject::Create("UnitPool");
    pool = holder->AddComponent<Pool>();
    pool->SpawnList = {PoolData("Walker", 0)};
    pool->Init();
  }
  void TearDown() override {
    engine::Templates::Clear();
    EngineTest::TearDown();
  }

  // Takes `count` walkers at once, as one wave would.
  std::vector<engine::GameObject*> Wave(int count) {
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < count; ++i) taken.push_back(pool->Get<engine::GameObject>("Walker"));
    return taken;
  }
  void GiveBack(const std::vector<engine::GameObject*>& taken) {
    for (engine::GameObject* walker : taken) pool->Release(walker);
  }

  // Plays the battles (each one ends with what `battle` did, and a frame for destruction to run), samples
  // every `sampleEvery`-th the way the soak does in the lobby (a retried battle never reaches it), and
  // returns the report; `ok` is the verdict.
  std::string Soak(const std::function<void(int)>& battle, bool& ok, int sampleEvery = 1) {
    soak::Watch watch(engine().Loop());
    for (int b = 1; b <= kBattles; ++b) {
      battle(b);
      RunFrames(1);
      if (b % sampleEvery != 0) continue;
      soak::BattleSample sample;
      sample.battle = b;
      soak::CountObjects(engine().Scenes(), {pool}, sample);
      watch.Sample(sample);
    }
    std::ostringstream out;
    ok = watch.Report(out, std::chrono::seconds(1), kWarmUp);
    return out.str();
  }

  engine::GameObject* holder = nullptr;
  Pool* pool = nullptr;
};

// What a pool keeps idle is counted apart by template with its parts; everything else, a taken instance
// included, by name.
TEST_F(SoakVerdictTest, IdleInstancesAreCountedApartFromTakenOnesAndOthers) {
  const std::vector<engine::GameObject*> wave = Wave(3);
  pool->Release(wave[0]);
  pool->Release(wave[1]);
  engine::GameObject::Create("Lost");

  soak::BattleSample sample;
  soak::CountObjects(engine().Scenes(), {pool}, sample);
  EXPECT_EQ(sample.pooledInstances, 2);
  EXPECT_EQ(sample.pooledObjects, 6);
  EXPECT_EQ(sample.pooledByTemplate["Walker"].instances, 2);
  EXPECT_EQ(sample.pooledByTemplate["Walker"].objects, 6);
  // The pool's holder, the one walker still out with its parts, and the lost object.
  EXPECT_EQ(sample.gameObjects, 5);
  EXPECT_EQ(sample.objectsByName["Walker"], 1);
  EXPECT_EQ(sample.objectsByName["Lost"], 1);
}

// The growth is judged over the battles the samples span, not over the samples: a run whose battles are
// mostly retried from the result popup, and so seldom reach the lobby, still fails for a lost object a
// battle.
TEST_F(SoakVerdictTest, GrowthCountsEveryBattleWhenFewReachTheLobby) {
  bool ok = true;
  const std::string report = Soak([](int) { engine::GameObject::Create("Lost"); }, ok, 3);
  EXPECT_FALSE(ok) << report;
  EXPECT_NE(report.find("Lost +"), std::string::npos) << report;
}

// A run of battles, what each battle leaves behind, and what the verdict must say of it.
struct RunCase {
  const char* what;
  std::function<void(SoakVerdictTest&, int)> battle;
  bool ok;
  const char* says;
};

class SoakRunTest : public SoakVerdictTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(SoakRunTest, LargerWavesPassAndLeftObjectsFail) {
  const RunCase& c = GetParam();
  bool ok = false;
  const std::string report = Soak([&](int b) { c.battle(*this, b); }, ok);
  EXPECT_EQ(ok, c.ok) << report;
  EXPECT_NE(report.find(c.says), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Battles, SoakRunTest,
    ::testing::Values(
        // Every few battles a wave larger than any before: the pool ends up holding more walkers.
        RunCase{"LargerWaves", [](SoakVerdictTest& t, int b) { t.GiveBack(t.Wave(2 + b / 3)); }, true,
                "(not a leak): Walker +"},
        // An object nobody owns or can reach, made each battle beside the larger waves.
        RunCase{"AnObjectNobodyOwns",
                [](SoakVerdictTest& t, int b) {
                  t.GiveBack(t.Wave(2 + b / 3));
                  engine::GameObject::Create("Lost");
                },
                false, "Lost +"},
        // One walker of each battle is never given back (its owner went without returning it).
        RunCase{"AWalkerNeverGivenBack",
                [](SoakVerdictTest& t, int) {
                  std::vector<engine::GameObject*> wave = t.Wave(3);
                  wave.pop_back();
                  t.GiveBack(wave);
                },
                false, "Walker +"},
        // Each battle leaves an object under a walker it then gives back: the pool keeps it with the
        // walker, and no more walkers than before.
        RunCase{"AnObjectLeftUnderAWalker",
                [](SoakVerdictTest& t, int) {
                  const std::vector<engine::GameObject*> wave = t.Wave(3);
                  engine::GameObject::Create("Hit", &wave[1]->transform());
                  t.GiveBack(wave);
                },
                false, "made of more objects"}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.what); });

}  // namespace
