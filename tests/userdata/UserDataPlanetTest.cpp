// The planet progress (levels, wave rewards, speed) and the patrol (catch-up, the loop, collecting,
// fast patrols).
#include <filesystem>
#include <fstream>

#include "tests/userdata/ProgressFixture.h"

namespace {

using progresstest::ProgressTest;

class PlanetTest : public ProgressTest {
 protected:
  // A save file written by an earlier run.
  void WriteSave(UserDataType type, const std::string& json) {
    const std::filesystem::path folder = engine::Storage::PersistentDataPath();
    std::ofstream(folder / UserDataManager::FileName(type), std::ios::binary)
        << UtilEncryption::Encrypt(json);
  }
  void WritePatrol(int64_t lastPatrol, int64_t lastRecharge) {
    WriteSave(UserDataType::Planet, R"({"LPT":)" + std::to_string(lastPatrol) + R"(,"LPRT":)" +
                                        std::to_string(lastRecharge) + R"(,"FPAD":3,"FPEN":3})");
  }
  // Monthly cards running for another ten days, their rewards paid up to today.
  void WriteCards(bool monthly, bool special) {
    const std::string expiry = std::to_string(now_ + 10 * kDay);
    const std::string paid = std::to_string(now_ - 3600);
    std::string json = "{";
    if (monthly) json += R"("MC":)" + expiry + R"(,"MCR":)" + paid;
    if (monthly && special) json += ",";
    if (special) json += R"("SMC":)" + expiry + R"(,"SMCR":)" + paid;
    WriteSave(UserDataType::Shop, json + "}");
  }
  int Pile(const std::string& key) {
    const int32_t* count = Planet().PatrolRewards().TryGet(key);
    return count != nullptr ? *count : 0;
  }
  bool EndBattle(int planet, int level, PlanetResultType result, int wave = 0) {
    Planet().SetPlayPlanet(planet, level);
    return Planet().EndPlanet(result, wave);
  }
};

TEST_F(PlanetTest, ANewPlayersFileHoldsItsKeys) {
  Start();
  // Reactive values are written even at 0, plain zeros are left out; the speed value is for readers.
  EXPECT_EQ(FileJson(UserDataType::Planet),
            R"({"RL":100002,"PS":0,"LPT":1767686400,"LPRT":1767686400,"FPAD":3,"FPEN":3,"PR":{},)"
            R"("PlanetSpeedValue":1})");
}

TEST_F(PlanetTest, ClearingLevelsMovesThroughPlanetsAndStopsAfterTheLast) {
  Start();
  EXPECT_EQ(Planet().PlanetLv(), 0);
  EXPECT_FALSE(Planet().IsAvailable(1, 0));
  EXPECT_EQ(Planet().GetPrevPlanet(), -1);

  struct Step {
    int planet, level;
    bool reached;
    int planetLv, curNum, curLv;
  };
  const Step steps[] = {
      {0, 0, true, 1000, 1, 0},   // the one-level tutorial planet: on to planet 1
      {1, 0, true, 1001, 1, 1},   //
      {1, 1, true, 1002, 1, 2},   //
      {1, 2, true, 2000, 2, 0},   // the last level of planet 1: on to planet 2
      {2, 0, true, 2001, 2, 1},   //
      {2, 1, false, 2002, 2, 1},  // the last planet's last level: counted as cleared, nothing further
      {2, 1, false, 2002, 2, 1},  // cleared again
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.planet) + "-" + std::to_string(s.level));
    EXPECT_EQ(EndBattle(s.planet, s.level, PlanetResultType::Success), s.reached);
    EXPECT_EQ(Planet().PlanetLv(), s.planetLv);
    EXPECT_EQ(Planet().CurPlanetNum(), s.curNum);
    EXPECT_EQ(Planet().CurPlanetLv(), s.curLv);
  }
  EXPECT_TRUE(Profile().TutorialComplete());
  Restart();
  EXPECT_EQ(Planet().PlanetLv(), 2002);
  EXPECT_EQ(Planet().GetPrevPlanet(), 2001);
}

TEST_F(PlanetTest, ReplaysFailuresAndJumps) {
  Start();
  for (const auto& [planet, level] : {std::pair{0, 0}, {1, 0}, {1, 1}, {1, 2}})
    EndBattle(planet, level, PlanetResultType::Success);
  ASSERT_EQ(Planet().PlanetLv(), 2000);
  EXPECT_EQ(Planet().GetPrevPlanet(), 1002);  // across planets: the last level of planet 1

  // Failures keep the best wave; replaying an earlier level changes nothing, won or lost.
  EXPECT_FALSE(EndBattle(2, 0, PlanetResultType::Dead, 15));
  EXPECT_FALSE(EndBattle(2, 0, PlanetResultType::Timeout, 12));
  EXPECT_EQ(Planet().CurPlanetWave(), 15);
  Planet().SetPlanetLv(1, 7);  // a reached planet, level clamped to its last
  EXPECT_EQ(Planet().CurPlanetLv(), 2);
  EXPECT_FALSE(EndBattle(1, 0, PlanetResultType::Success));
  EXPECT_EQ(Planet().PlanetLv(), 2000);
  Planet().SetPlanetLv(2, 1);  // beyond the highest reached level: refused
  EXPECT_EQ(Planet().CurPlanetNum(), 1);
}

TEST_F(PlanetTest, ANewLevelListsTheShopOffersItUnlocks) {
  Start();
  EndBattle(0, 0, PlanetResultType::Success);
  EXPECT_EQ(Shop().GetProductData("AtLevel"), nullptr);
  EndBattle(1, 0, PlanetResultType::Success);  // level code 1001
  EXPECT_NE(Shop().GetProductData("AtLevel"), nullptr);
  EXPECT_EQ(Shop().GetProductData("InstantAtLevel"), nullptr);
}

TEST_F(PlanetTest, WaveRewardsAreClaimedInOrderAcrossLevels) {
  Start();
  EXPECT_EQ(Planet().RewardLv().Value(), 100002);  // planet 1, level 0, wave 2
  EndBattle(0, 0, PlanetResultType::Success);
  EXPECT_FALSE(Planet().IsAvailableReward());
  EndBattle(1, 0, PlanetResultType::Dead, 2);
  ASSERT_TRUE(Planet().IsAvailableReward());
  Planet().GetWaveReward();
  EXPECT_EQ(Balance(ResourceType::Coin), 100);
  EXPECT_EQ(Planet().RewardLv().Value(), 100003);
  EXPECT_FALSE(Planet().IsAvailableReward());
  Planet().GetWaveReward();  // not due: nothing
  EXPECT_EQ(Balance(ResourceType::Coin), 100);

  EndBattle(1, 0, PlanetResultType::Success);  // every reward of a cleared level is due
  Planet().GetWaveReward();
  EXPECT_EQ(Balance(ResourceType::Coin), 300);
  EXPECT_NE(Items().GetShooterData("Unit4"), nullptr);
  EXPECT_EQ(Planet().RewardLv().Value(), 100105);  // on to the next level's first reward wave
  EXPECT_FALSE(Planet().IsAvailableReward());
  Restart();
  EXPECT_EQ(Planet().RewardLv().Value(), 100105);
  EXPECT_EQ(Balance(ResourceType::Coin), 300);
}

TEST_F(PlanetTest, TheLastPlanetsRewardsStayClaimableAfterItsLastLevel) {
  Start();
  for (const auto& [planet, level] : {std::pair{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}})
    EndBattle(planet, level, PlanetResultType::Success);
  int claims = 0;
  while (Planet().IsAvailableReward() && claims < 20) {
    Planet().GetWaveReward();
    ++claims;
  }
  EXPECT_EQ(claims, 6);  // 2 + 1 + 1 on planet 1, then 1 + 1 on planet 2
  EXPECT_EQ(Balance(ResourceType::Gem), 7);
  EXPECT_EQ(Planet().RewardLv().Value(), 300000);
}

TEST_F(PlanetTest, SpeedStepsFollowTheMonthlyCard) {
  Start();
  std::vector<float> values;
  for (int i = 0; i < 3; ++i) {
    values.push_back(Planet().PlanetSpeedValue());
    Planet().SetPlanetSpeed();
  }
  EXPECT_EQ(values, (std::vector<float>{1.0f, 1.3f, 1.0f}));
  Shop().AddMonthlyCard();
  Planet().SetPlanetSpeed();
  EXPECT_EQ(Planet().PlanetSpeed().Value(), 2);
  EXPECT_FLOAT_EQ(Planet().PlanetSpeedValue(), 1.6f);
  // The card runs out: the next day change lowers the step to the plain limit.
  SetNow(now_ + 40 * kDay);
  EXPECT_EQ(Planet().PlanetSpeed().Value(), 1);
}

TEST_F(PlanetTest, PatrolCatchUpCountsWholeTicksUpToTheStore) {
  // tick 600 s, store 7200 s: 12 ticks.
  struct Case {
    const char* name;
    int64_t lastPatrol, lastRecharge;
    int ticks;
    int64_t rechargeAfter;
  };
  const int64_t t = kStart;
  const Case cases[] = {
      {"3 hours away, 2 ticks stored", t - 3 * 3600 - 1200, t - 3 * 3600, 10, t},
      {"25 minutes since the last tick", t - 1500, t - 1500, 2, t - 300},
      {"store already full", t - 9000, t - 1800, 0, t},
      {"clock set back", t + 5000, t + 5000, 0, t + 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePatrol(c.lastPatrol, c.lastRecharge);
    Start();
    EXPECT_EQ(Pile("Coin"), 100 * c.ticks);
    EXPECT_EQ(Pile("Exp"), 3 * c.ticks);
    EXPECT_EQ(Pile("Gem"), c.ticks);
    EXPECT_EQ(Planet().LastPatrolTime(), c.lastPatrol);
    EXPECT_NE(FileJson(UserDataType::Planet).find(R"("LPRT":)" + std::to_string(c.rechargeAfter)),
              std::string::npos);
  }
}

TEST_F(PlanetTest, PatrolTicksAreRaisedByTheMonthlyCards) {
  struct Case {
    bool monthly, special;
    int coins;
  };
  for (const Case& c : {Case{false, false, 100}, {true, false, 110}, {false, true, 120}, {true, true, 130}}) {
    SCOPED_TRACE(std::to_string(c.monthly) + std::to_string(c.special));
    WritePatrol(kStart - 600, kStart - 600);
    WriteCards(c.monthly, c.special);
    Start();
    EXPECT_EQ(Pile("Coin"), c.coins);
    EXPECT_EQ(Pile("Gem"), 1);  // the special roll is not scaled
  }
}

TEST_F(PlanetTest, ThePatrolLoopTicksCollectsAndRefillsDaily) {
  Start();
  SetNow(now_ + 600);
  RunFrames(70);
  EXPECT_EQ(Pile("Coin"), 100);
  SetNow(now_ + 600);
  RunFrames(70);
  EXPECT_EQ(Pile("Coin"), 200);

  Planet().PatrolReward();
  EXPECT_TRUE(Planet().PatrolRewards().empty());
  EXPECT_EQ(Balance(ResourceType::Coin), 200);
  EXPECT_EQ(Planet().LastPatrolTime(), now_);
  SetNow(now_ + 600);
  RunFrames(70);
  EXPECT_EQ(Pile("Coin"), 100);

  // Fast patrols: 3 a day each way; the reward is 3600 / 600 = 6 ticks at once, the pile untouched.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Planet().FastPatrol(true));
  EXPECT_FALSE(Planet().FastPatrol(true));
  EXPECT_EQ(Planet().FastPatrolAD().Value(), 0);
  Planet().FastPatrolReward();
  EXPECT_EQ(Balance(ResourceType::Coin), 800);
  EXPECT_EQ(Pile("Coin"), 100);
  SetNow(TimeManager::Instance()->NextDay() + 60);
  EXPECT_EQ(Planet().FastPatrolAD().Value(), 3);
}

TEST_F(PlanetTest, UnlimitedEnergyFastPatrolsWithTheSpecialCard) {
  Start();
  Shop().AddSpecialMonthlyCard();
  EXPECT_EQ(Planet().FastPatrolEnergy().Value(), 5000);
  EXPECT_TRUE(Planet().FastPatrol(false));
  EXPECT_EQ(Planet().FastPatrolEnergy().Value(), 5000);
}

TEST_F(PlanetTest, AZeroPatrolTickIsReportedAndThePatrolSkipped) {
  WriteDefine("5,3600,0,7200,3,3");
  WritePatrol(kStart - 10 * kDay, kStart - 10 * kDay);
  Start();
  EXPECT_TRUE(Logged(engine::LogType::Error, "PATROL_DATA"));
  EXPECT_TRUE(Planet().PatrolRewards().empty());
  SetNow(now_ + 3600);
  RunFrames(70);
  Planet().FastPatrolReward();
  EXPECT_TRUE(Planet().PatrolRewards().empty());
  EXPECT_EQ(Balance(ResourceType::Coin), 0);
}

}  // namespace
