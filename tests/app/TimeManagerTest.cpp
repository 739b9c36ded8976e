// The time manager's timers, the game clock's day change and the day, week and month boundaries.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "app/Clock.h"
#include "app/TimeManager.h"
#include "app/Util.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/Storage.h"
#include "engine/store/SystemInfo.h"
#include "tests/support/EngineTest.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataManager.h"
#include "userdata/UtilEncryption.h"

namespace {

// GetDelay multiplies by 1000 and cuts the fraction toward zero, so -0.0019 s gives -1 and not -2.
// Results that do not fit an int32_t stop at its limits: 3e6 s would be 3e9 ms, above 2147483647.
// NaN has no order to clamp by and gives 0.
TEST(GetDelay, SecondsToWholeMilliseconds) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float seconds;
    int32_t ms;
  } cases[] = {
      {1.9999f, 1999},
      {0.001f, 1},
      {0.0f, 0},
      {-0.5f, -500},
      {-0.0019f, -1},
      {std::nanf(""), 0},
      {inf, std::numeric_limits<int32_t>::max()},
      {-inf, std::numeric_limits<int32_t>::min()},
      {3e6f, std::numeric_limits<int32_t>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(Util::GetDelay(c.seconds), c.ms) << c.seconds;
}

// Cancels a token in its Update once the scaled clock reaches `at`, before the timer's task pass.
class CancelAt : public engine::Behaviour {
 public:
  engine::CancellationTokenSource cts;
  // Left at 0, the token is cancelled in the first Update, because the scaled clock is never below
  // 0.
  float at = 0;
  void Update() override {
    // The test is >= because a frame can step over the exact time. Cancel is then called again in
    // each later frame, so a repeated cancel has to be harmless.
    if (engine::Time::time() >= at) cts.Cancel();
  }
};

class TimeManagerTest : public wvtest::EngineTest {
 protected:
  // The base set-up runs first; after it the game clock reads now_ instead of the system time, so
  // the date moves only when a test changes it.
  void SetUp() override {
    EngineTest::SetUp();
    Clock::SetTimeSource([this] { return now_; });
  }
  // Both hooks are static and outlive the fixture, and the time source captures `this`. Without
  // the reset a later test would read now_ of a destroyed object.
  void TearDown() override {
    UserDataManager::SetUserDataFactory({});
    Clock::SetTimeSource({});
    EngineTest::TearDown();
  }
  TimeManager& Manager() { return *TimeManager::Instance(); }
  // UTC+4 wall time of a date as Unix seconds.
  static int64_t At(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    // Hours, minutes and seconds are added as plain seconds to the midnight of the date, so
    // At(2026, 3, 10, 12) is 08:00 UTC on that day.
    return DateTimeOffset::FromDate(y, m, d, Clock::kOffsetSeconds).ToUnixTimeSeconds() + h * 3600 +
           min * 60 + s;
  }
  // Running frames does not advance this value, so engine time and calendar time are moved
  // separately.
  int64_t now_ = At(2026, 3, 10, 12);
};

TEST_F(TimeManagerTest, OneShotTimersWaitScaledTimeAndNeverCallBackOnceCancelled) {
  int fired = 0;
  float firedAt = -1;
  TimeManager::StartTimer(
      2.0f,
      [&] {
        ++fired;
        firedAt = engine::Time::unscaledTime();
      },
      TimeManager::GetCancellationTokenSource().Token());
  // The scale changes after the start but before any frame runs, so the whole 2 s wait passes at
  // half speed: 2 / 0.5 = 4 s of unscaled time, inside the 5 s that are run.
  engine::Time::SetTimeScale(0.5f);
  RunFrames(60 * 5);
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(firedAt, 4.0f, 0.05f);

  // Cancelled in the very frame the wait falls due, by an Update that runs before the timer resumes.
  engine::Time::SetTimeScale(1.0f);
  auto* canceller = engine::GameObject::Create("canceller")->AddComponent<CancelAt>();
  // The cancel time equals the timer's due time, so both fall in one frame and the order within
  // that frame decides whether the callback runs.
  canceller->at = engine::Time::time() + 1.0f;
  TimeManager::StartTimer(
      1.0f, [&] { ++fired; }, canceller->cts.Token());
  RunFrames(120);
  EXPECT_EQ(fired, 1);

  // Stopped before it falls due; a missing source is nothing to stop.
  std::optional<engine::CancellationTokenSource> cts = TimeManager::GetCancellationTokenSource();
  TimeManager::StartTimer(
      0.5f, [&] { ++fired; }, cts->Token());
  TimeManager::StopTimer(cts);
  std::optional<engine::CancellationTokenSource> none;
  TimeManager::StopTimer(none);
  RunFrames(60);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimeManagerTest, LoopTimerCallsOncePerIntervalUntilCancelled) {
  engine::CancellationTokenSource cts = TimeManager::GetCancellationTokenSource();
  int calls = 0;
  TimeManager::StartLoopTimer(
      1.0f, [&] { ++calls; }, cts.Token());
  // Stopping half way through the third interval keeps the count of 2 clear of a frame's rounding.
  // The 3 s run afterwards would add further calls if the loop were still alive.
  RunFrames(150);  // 2.5 s
  TimeManager::StopTimer(cts);
  RunFrames(180);
  EXPECT_EQ(calls, 2);
}

TEST_F(TimeManagerTest, EachPerFrameTimerCountsItsOwnTime) {
  engine::CancellationTokenSource cts = TimeManager::GetCancellationTokenSource();
  float first = 0;
  float second = 0;
  // The first timer sees 90 frames and the second only the last 30, hence 1.5 s and 0.5 s.
  // GetElapsedTime agrees with the timer that was started last.
  Manager().StartTimer([&](float t) { first = t; }, cts.Token());
  RunFrames(60);
  Manager().StartTimer([&](float t) { second = t; }, cts.Token());
  RunFrames(30);
  EXPECT_NEAR(first, 1.5f, 0.01f);
  EXPECT_NEAR(second, 0.5f, 0.01f);
  EXPECT_NEAR(Manager().GetElapsedTime(), 0.5f, 0.01f);
  // Both timers share this source. The callback is no longer run after the cancel, so `first`
  // keeps the last value it was given.
  cts.Cancel();
  RunFrames(10);
  EXPECT_NEAR(first, 1.5f, 0.01f);
}

TEST_F(TimeManagerTest, DayBoundariesAtTheGameOffset) {
  now_ = At(2026, 3, 11, 0);  // a Wednesday, exactly midnight UTC+4 (20:00 UTC the day before)
  TimeManager& tm = Manager();
  EXPECT_EQ(tm.NextDayOffset(now_), now_ + 86'400);
  // An argument of 0 gives the same answer as NextDay(), not the day after the Unix epoch.
  EXPECT_EQ(tm.NextDayOffset(0), tm.NextDay());
  EXPECT_EQ(tm.TodayStartTime(), now_);
  // One second before midnight still belongs to the old day, which starts 86400 s earlier. The end
  // of a day is the first second of the next one, so GetEndDay gives now_ itself.
  EXPECT_EQ(TimeManager::GetStartDay(now_ - 1), now_ - 86'400);
  EXPECT_EQ(TimeManager::GetEndDay(now_ - 1), now_);
  EXPECT_EQ(tm.ProgressDay(), 0);
  EXPECT_EQ(tm.GetEndOfWeek(), At(2026, 3, 16));  // the next Monday
  EXPECT_EQ(tm.GetEndOfMonth(), At(2026, 4, 1));
  // Weeks are counted the ISO way, by the year that holds the week's Thursday. 1 January 2027 is a
  // Friday and still lies in week 53 of 2026, while Monday 29 December 2025 already opens week 1
  // of 2026.
  EXPECT_EQ(TimeManager::GetWeekOfYear(Clock::GetNowDateTimeOffset(At(2027, 1, 1))), 53);
  EXPECT_EQ(TimeManager::GetWeekOfYear(Clock::GetNowDateTimeOffset(At(2026, 12, 31))), 53);
  EXPECT_EQ(TimeManager::GetWeekOfYear(Clock::GetNowDateTimeOffset(At(2025, 12, 29))), 1);
}

class GameClockTest : public TimeManagerTest {
 protected:
  void SetUp() override {
    TimeManagerTest::SetUp();
    engine::SystemInfo::SetDeviceUniqueIdentifierOverride("device-a");
    UserDataManager::SetUserDataFactory([](UserDataType type) -> std::shared_ptr<IUserData> {
      if (type == UserDataType::Default) return std::make_shared<UserDataDefault>();
      return nullptr;
    });
  }
  // Kept apart from SetUp so that a test can first set now_, write a save file or subscribe. The
  // user data is initialized before the manager is injected with it.
  void StartClock() {
    UserDataManager::Instance()->Initialize();
    engine::ContainerBuilder builder;
    builder.RegisterInstance(*UserDataManager::Instance());
    container_ = builder.Build();
    container_->Inject(Manager());
  }
  std::unique_ptr<engine::Container> container_;
};

TEST_F(GameClockTest, NewGameDayAtMidnightOfTheOffset) {
  now_ = At(2026, 3, 8, 23, 59, 58);  // Sunday 19:59:58 UTC
  StartClock();
  int changes = 0;
  std::vector<int64_t> weeks;
  auto sub = Manager().OnChangeDay().Subscribe([&] { ++changes; });
  auto weekSub = Manager().RemainWeek().Subscribe([&](int64_t s) { weeks.push_back(s); });
  RunFrames(1);
  // At 23:59:58 two seconds of the day are left, and one frame is enough for the value to be
  // there.
  EXPECT_EQ(Manager().RemainDay().Value(), 2);
  now_ += 1;
  RunFrames(60);
  EXPECT_EQ(changes, 0);  // 19:59:59 UTC is still the old day
  now_ += 1;
  RunFrames(60);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Manager().RemainDay().Value(), 86'400);
  // The weekly reset follows ISO weeks, so the countdown aims at this Monday's midnight.
  EXPECT_EQ(Manager().RemainWeek().Value(), 7 * 86'400);
  // The first value this subscriber got was the countdown to the same midnight, two seconds before
  // the week turned.
  EXPECT_EQ(weeks.front(), 2);
  EXPECT_EQ(UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default)->LastPlayTime(),
            now_);

  // A month away, and the clock set back a day: each is one change.
  now_ = At(2026, 4, 9, 10);
  RunFrames(60);
  // Going back counts as a change too. With the midnight above and the jump of a month, which is
  // one change and not one for each day passed, the total is 3.
  now_ = At(2026, 4, 8, 10);
  RunFrames(120);
  EXPECT_EQ(changes, 3);
}

TEST_F(GameClockTest, ClockStandsStillWhileTimeIsStopped) {
  StartClock();
  int changes = 0;
  auto sub = Manager().OnChangeDay().Subscribe([&] { ++changes; });
  RunFrames(2);
  engine::Time::SetTimeScale(0);
  // The calendar moves a whole day while scaled time stands still. Now() must keep the old second
  // until time runs again, and then report the missed day once.
  now_ += 86'400;
  RunFrames(300);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Manager().Now().Value(), now_ - 86'400);
  engine::Time::SetTimeScale(1);
  RunFrames(61);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Manager().Now().Value(), now_);
}

TEST_F(GameClockTest, WithANewerSaveLoadedEachDayChangeIsReportedOnce) {
  // Written by a newer program, last played yesterday: nothing is ever saved, so the last play time
  // stays yesterday's.
  const std::filesystem::path profile = std::filesystem::path(engine::Storage::PersistentDataPath()) /
                                        UserDataManager::FileName(UserDataType::Default);
  const std::string saved =
      UtilEncryption::Encrypt("{\"DV\":14,\"LPT\":" + std::to_string(now_ - 86'400) + "}");
  ASSERT_TRUE(engine::ReplaceFileAtomically(profile, saved));
  int changes = 0;
  // Subscribed before the clock starts, so a change reported during the start would be counted as
  // well.
  auto sub = Manager().OnChangeDay().Subscribe([&] { ++changes; });
  StartClock();
  ASSERT_TRUE(UserDataManager::IsSaveBlocked());
  RunFrames(300);
  // Five seconds of frames give the clock several chances to compare today with the stored last
  // play time, which remains yesterday's. The change must still be reported a single time.
  EXPECT_EQ(changes, 1);
  now_ += 86'400;
  RunFrames(300);
  EXPECT_EQ(changes, 2);
  std::ifstream in(profile, std::ios::binary);
  // The file must be byte for byte what was written above, which shows that the blocked save did
  // not touch it.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
}

}  // namespace
