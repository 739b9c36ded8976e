#include <gtest/gtest.h>

#include "app/AdsManager.h"
#include "tests/support/EngineTest.h"

namespace {

// A provider whose answers the test gives.
class ScriptedAds final : public engine::RewardedAdProvider {
 public:
  int loads = 0, shows = 0;
  bool ready = false;
  // A real service announces its set-up once; a second initialisation is silent.
  bool announced = false;
  std::string Name() const override { return "scripted"; }
  void Initialize() override {
    if (announced) return;
    announced = true;
    Say(engine::RewardedAdEventType::Initialized);
  }
  void Load(const std::string&) override { ++loads; }
  bool IsReady(const std::string&) const override { return ready; }
  void Show(const std::string&) override { ++shows; }
  void ShowDiagnostics() override {}
  void Say(engine::RewardedAdEventType type) const {
    engine::RewardedAdEvent e;
    e.type = type;
    Emit(e);
  }
};

class AdsTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto owned = std::make_unique<ScriptedAds>();
    ads = owned.get();
    engine::RewardedAdService::Current().SetProvider(std::move(owned));
    manager = AdsManager::Instance();
    manager->Initialize();
    RunFrames(1);  // the initialised notice arrives on the next frame and starts the first load
  }
  ScriptedAds* ads = nullptr;
  AdsManager* manager = nullptr;
};

TEST_F(AdsTest, FailedLoadsBackOffAndASuccessResetsTheSequence) {
  EXPECT_EQ(ads->loads, 1);
  const float expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (int i = 1; i <= 7; ++i) EXPECT_FLOAT_EQ(AdsManager::RetryDelaySeconds(i), expected[i - 1]);
  ads->Say(engine::RewardedAdEventType::LoadFailed);
  RunFrames(1);
  EXPECT_EQ(manager->RetryAttempt(), 1);
  RunFrames(110);
  EXPECT_EQ(ads->loads, 1);
  RunFrames(15);  // 2 s of game time
  EXPECT_EQ(ads->loads, 2);
  ads->Say(engine::RewardedAdEventType::Loaded);
  RunFrames(1);
  EXPECT_EQ(manager->RetryAttempt(), 0);
}

TEST_F(AdsTest, EachRequestIsAnsweredOnce) {
  std::vector<std::string> answers;
  const auto record = [&](const char* who) {
    return [&answers, who](bool r) { answers.push_back(std::string(who) + (r ? "+" : "-")); };
  };
  manager->ShowRewardedAd(record("unready"));  // nothing loaded: false at once, and a new load
  EXPECT_EQ(ads->loads, 2);
  ads->ready = true;
  manager->ShowRewardedAd(record("watched"));
  ads->Say(engine::RewardedAdEventType::RewardReceived);
  ads->Say(engine::RewardedAdEventType::Hidden);  // the close after the reward answers nothing more
  RunFrames(1);
  manager->ShowRewardedAd(record("closed"));
  ads->Say(engine::RewardedAdEventType::Hidden);
  RunFrames(1);
  manager->ShowRewardedAd(record("pending"));
  manager->ShowRewardedAd(record("second"));  // both are refused, the pending one first
  EXPECT_EQ(answers, (std::vector<std::string>{"unready-", "watched+", "closed-", "pending-", "second-"}));
  EXPECT_TRUE(Logged(engine::LogType::Error, "ADS NOT FINISH"));
  EXPECT_TRUE(Logged(engine::LogType::Error, "ADS NOT READY"));
  manager->SetSpecialCardCheck([] { return true; });
  ads->ready = false;
  bool granted = false;
  manager->ShowRewardedAd([&](bool r) { granted = r; });
  EXPECT_TRUE(granted);
  EXPECT_EQ(ads->shows, 3);
}

TEST_F(AdsTest, ARepeatedSetUpKeepsOneSetOfHandlersAndAnswersThePendingRequest) {
  std::vector<bool> answers;
  ads->ready = true;
  manager->ShowRewardedAd([&](bool r) { answers.push_back(r); });
  // The service announcing itself again: the handlers are replaced, not added to, and the request
  // whose advert was showing hears false instead of nothing.
  manager->InitializeRewardedAds();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(manager->IsPending());
  ads->Say(engine::RewardedAdEventType::LoadFailed);
  RunFrames(1);
  EXPECT_EQ(manager->RetryAttempt(), 1);
  // A second initialisation of a service that is already up keeps the handlers it has.
  manager->Initialize();
  RunFrames(1);
  ads->Say(engine::RewardedAdEventType::LoadFailed);
  RunFrames(1);
  EXPECT_EQ(manager->RetryAttempt(), 2);
  manager->ShowRewardedAd([&](bool r) { answers.push_back(r); });
  ads->Say(engine::RewardedAdEventType::RewardReceived);
  RunFrames(1);
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

}  // namespace
