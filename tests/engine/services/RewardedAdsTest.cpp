/*
 * Plays rewarded adverts against a simulated provider and checks which events arrive, in what
 * order and on which frame. The fixture fixes the frame step and the provider's delays, so waiting
 * times turn into exact frame counts. Provider calls go through Call, and the fixture's handlers
 * fail the test if an event is delivered before that call returns. Events are instead handed over
 * on the main thread as frames run, even when a provider raises them on another thread. The normal
 * order is Initialize, Load, then Show, and the failure tests break it on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/RewardedAds.h"
#include "engine/services/SimulatedRewardedAds.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::RewardedAdEvent;
using engine::RewardedAdEventType;
using engine::SimulatedRewardedAds;

constexpr const char* kUnit = "0123456789abcdef";

class RewardedAdsTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // At 0.25 s per frame, initialising takes 0.5 / 0.25 = 2 frames, loading 4 and showing 8. The
    // RunFrames counts in the tests depend on these numbers.
    driver().SetStep(0.25f);
    SimulatedRewardedAds::Config config;
    config.initializeSeconds = 0.5f;
    config.loadSeconds = 1.0f;
    config.showSeconds = 2.0f;
    config.revenue = 0.02;
    auto owned = std::make_unique<SimulatedRewardedAds>(config);
    // Borrowed pointer, taken before ownership moves to the service. A test that installs another
    // provider must not use it afterwards.
    ads = owned.get();
    service().SetProvider(std::move(owned));
    // Walks the enum values from 0 to RewardReceived. A type placed after RewardReceived would go
    // unheard until this bound is changed.
    for (int t = 0; t <= static_cast<int>(RewardedAdEventType::RewardReceived); ++t) {
      const auto type = static_cast<RewardedAdEventType>(t);
      service().Subscribe(type, [this](const RewardedAdEvent& e) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_FALSE(inCall) << "delivered inside the call that caused it";
        events.push_back(engine::RewardedAdEventName(e.type));
        last = e;
      });
    }
  }
  engine::RewardedAdService& service() { return engine::RewardedAdService::Current(); }
  // Runs a provider call, checking that nothing is delivered inside it.
  template <class Fn>
  void Call(Fn&& fn) {
    // The handlers check this flag, so an event delivered synchronously by fn fails the test at
    // the moment it arrives.
    inCall = true;
    fn();
    inCall = false;
  }
  void InitializeAndLoad() {
    Call([&] { service().Initialize(); });
    RunFrames(2);
    Call([&] { service().Load(kUnit); });
    RunFrames(4);
  }
  // Returns the events gathered so far and leaves the list empty, so the next check covers just
  // what came after this one.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  SimulatedRewardedAds* ads = nullptr;
  std::vector<std::string> events;
  RewardedAdEvent last;
  bool inCall = false;
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(RewardedAdsTest, WatchedAdvertReportsRewardBeforeClose) {
  Call([&] { service().Initialize(); });
  RunFrames(1);
  EXPECT_TRUE(events.empty());
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Initialized"}));

  Call([&] { service().Load(kUnit); });
  // Three frames are 0.75 s of the 1.0 s load, so the unit must not be ready yet. The fourth
  // completes it.
  RunFrames(3);
  EXPECT_FALSE(service().IsReady(kUnit));
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Loaded"}));
  EXPECT_TRUE(service().IsReady(kUnit));
  EXPECT_EQ(last.info.adUnitId, kUnit);

  Call([&] { service().Show(kUnit); });
  EXPECT_FALSE(service().IsReady(kUnit)) << "a shown advert is used up";
  EXPECT_TRUE(ads->IsShowing());
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Displayed", "RevenuePaid"}));
  EXPECT_DOUBLE_EQ(last.info.revenue, 0.02);
  EXPECT_EQ(last.info.format, "REWARDED");
  // One frame of the 2 s advert has passed: 2.0 - 0.25 = 1.75.
  EXPECT_NEAR(ads->SecondsLeft(), 1.75f, 1e-4f);
  // The advert plays on in unscaled time while the game is paused.
  engine::Time::SetTimeScale(0.0f);
  // Seven frames of 0.25 s cover the remaining 1.75 s exactly. With a time scale of 0, scaled time
  // would never get there.
  RunFrames(7);
  EXPECT_EQ(Take(), (std::vector<std::string>{"RewardReceived", "Hidden"}));
  EXPECT_FALSE(ads->IsShowing());
}

TEST_F(RewardedAdsTest, NoFillFailsAndARetryCanSucceed) {
  auto config = ads->config();
  config.fillRate = 0.0f;
  ads->SetConfig(config);
  InitializeAndLoad();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Initialized", "LoadFailed"}));
  EXPECT_EQ(last.error.code, 204);

  // Retry in the failure handler, as the game does: the answer comes later, never inside the handler.
  int retries = 0;
  service().Subscribe(RewardedAdEventType::LoadFailed, [&](const RewardedAdEvent&) {
    // The first failure just loads again. The second raises the fill rate to 1 before loading, so
    // the third attempt succeeds.
    if (++retries == 2) {
      auto filled = ads->config();
      filled.fillRate = 1.0f;
      ads->SetConfig(filled);
    }
    service().Load(kUnit);
  });
  Call([&] { service().Load(kUnit); });
  // Three loads of 4 frames take about 12 frames, and 16 leaves room for answers that arrive a
  // frame later.
  RunFrames(16);
  EXPECT_EQ(Take(), (std::vector<std::string>{"LoadFailed", "LoadFailed", "Loaded"}));
  EXPECT_TRUE(service().IsReady(kUnit));

  // A load while one is under way is ignored; a load of a ready unit answers Loaded again.
  Call([&] { service().Load(kUnit); });
  // One frame is enough because the unit is already loaded and the load delay does not run again.
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Loaded"}));
}

TEST_F(RewardedAdsTest, FailuresToShow) {
  // Before initialisation nothing loads.
  Call([&] { service().Load(kUnit); });
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"LoadFailed"}));
  // The error code tells the causes apart: -1 for a load before initialisation, 204 for no fill in
  // the test above.
  EXPECT_EQ(last.error.code, -1);

  InitializeAndLoad();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Initialized", "Loaded"}));
  Call([&] { service().Show("other-unit"); });
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"DisplayFailed"}));

  Call([&] { service().Show(kUnit); });
  // The refused second Show must not disturb the first advert, which still reports Displayed and
  // RevenuePaid.
  Call([&] { service().Show(kUnit); });  // the advert is showing already
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Displayed", "RevenuePaid", "DisplayFailed"}));

  ads->CloseEarly();
  // Twelve frames are 3 s, longer than the whole 2 s advert, so a reward still pending after the
  // early close would show up here.
  RunFrames(12);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Hidden"})) << "closed early: no reward";
}

TEST_F(RewardedAdsTest, NotificationsFromAnotherThreadArriveOnTheMainThread) {
  struct ThreadedProvider final : engine::RewardedAdProvider {
    std::string Name() const override { return "threaded"; }
    void Initialize() override {
      // The thread is joined before Initialize returns, so both events have been raised by then.
      // The list staying empty until the next frame shows that they are queued.
      std::thread([this] {
        RewardedAdEvent e;
        e.type = RewardedAdEventType::Initialized;
        Emit(e);
        // The same object is reused while the first event is still waiting, so the queue has to
        // hold its own copy for Initialized to arrive unchanged.
        e.type = RewardedAdEventType::Loaded;
        Emit(e);
      }).join();
    }
    void Load(const std::string&) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string&) override {}
    void ShowDiagnostics() override {}
  };
  // The fixture's handlers are registered with the service, not the provider, so they keep hearing
  // events after the swap.
  service().SetProvider(std::make_unique<ThreadedProvider>());
  Call([&] { service().Initialize(); });
  EXPECT_TRUE(events.empty());
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Initialized", "Loaded"}));

  // A handler that throws is reported; the others still hear the event.
  service().Subscribe(RewardedAdEventType::Initialized,
                      [](const RewardedAdEvent&) { throw std::runtime_error("boom"); });
  // The throwing handler runs on Initialized. Loaded, queued behind it, must still be delivered in
  // the same frame.
  Call([&] { service().Initialize(); });
  RunFrames(1);
  EXPECT_TRUE(Logged(engine::LogType::Error, "boom"));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Initialized", "Loaded"}));
}

}  // namespace
