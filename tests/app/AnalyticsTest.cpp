/*
 * Drives the log manager through simulated frames and checks what it leaves behind: session
 * counters in PlayerPrefs and one JSON object per line in analytics.jsonl. The fixture's Start
 * fixes the player facts and then initializes the manager; the tests let time pass or send events,
 * and read the file back afterwards. User properties and events share that file, so their order
 * and their number both matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/LogManager.h"
#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Storage.h"
#include "tests/support/EngineTest.h"

namespace {

class AnalyticsTest : public wvtest::EngineTest {
 protected:
  std::vector<std::string> Lines() const {
    std::ifstream in(std::filesystem::path(engine::Storage::PersistentDataPath()) / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Counts lines, not occurrences: a line holding the fragment twice still adds one.
  static size_t Count(const std::vector<std::string>& lines, const std::string& fragment) {
    size_t n = 0;
    for (const auto& l : lines) n += l.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }
  LogManager* Start(bool tutorialDone) {
    LogManager* manager = LogManager::Instance();
    // The facts go in before Initialize. tutorialDone is captured by value because the facts are
    // still asked for after Start has returned. The 3005 and the 2 come back as HIGHEST_STAGE and
    // IS_PURCHASE.
    manager->SetPlayerFacts(
        {[tutorialDone] { return tutorialDone; }, [] { return 12; }, [] { return 3005; }, [] { return 2; }});
    AnalyticsServiceManager::Instance();
    manager->Initialize();
    return manager;
  }
};

TEST_F(AnalyticsTest, ANewInstallReportsItsFirstSessionEveryTenRealSeconds) {
  Start(true);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TOTAL_SESSION_COUNT"), 1);
  engine::Time::SetTimeScale(0);  // a paused game does not stop the first-session clock
  RunFrames(60 * 30 + 2);
  const auto lines = Lines();
  // The ticks fall at 10, 20 and 30 seconds. This one is an ASSERT because front() below needs a
  // line to exist.
  ASSERT_EQ(Count(lines, "\"event\":\"FIRST_SESSION_TIME\""), 3u);
  EXPECT_EQ(Count(lines, "{\"name\":\"SESSION_TIME\",\"value\":\"30\"}"), 1u);
  // Each tick counts, so the eight properties go out before each of its events.
  EXPECT_EQ(Count(lines, "\"userProperty\":\"USER_LEVEL\""), 3u);
  EXPECT_EQ(lines.front(), "{\"userProperty\":\"IS_CHECK_BOT\",\"value\":\"No\"}");
  EXPECT_EQ(Count(lines, "{\"userProperty\":\"HIGHEST_STAGE\",\"value\":\"3005\"}"), 3u);
  EXPECT_EQ(Count(lines, "{\"userProperty\":\"IS_PURCHASE\",\"value\":\"2\"}"), 3u);
}

TEST_F(AnalyticsTest, TheFirstSessionStopsAtAnHourAndLaterSessionsSendNone) {
  // The stored seconds carry on from here: 3590 is ten seconds short of the hour, so one event
  // still goes out, although the counter itself runs on to 3650.
  engine::PlayerPrefs::SetInt("FIRST_SESSION_TIME", 3590);
  Start(true);
  RunFrames(60 * 70);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FIRST_SESSION_TIME"), 3650);
  EXPECT_EQ(Count(Lines(), "\"event\":\"FIRST_SESSION_TIME\""), 1u);
  LogManager::Instance()->Initialize();  // a second start
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TOTAL_SESSION_COUNT"), 2);
  RunFrames(60 * 70);
  EXPECT_EQ(Count(Lines(), "\"event\":\"FIRST_SESSION_TIME\""), 1u);
}

TEST_F(AnalyticsTest, CountersWaitForTheTutorialAndPropertiesGoOutOnceAfterASave) {
  LogManager* manager = Start(false);
  manager->AddUserProperty("TOTAL_COUNT_PLAY", 1, false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TOTAL_COUNT_PLAY"), 0);
  LogManager::Send(LogData::Create("PLAY_STARTED")
                       .AddParameter(LogParameter::Create("CURRENT_PLANET", 1))
                       .AddParameter(LogParameter::Create("CURRENT_STAGE", 2)));
  manager->OnUserDataSaved();
  LogManager::Send(LogData::Create("NO_PARAMS"));
  LogManager::Send(LogData::Create("NO_PARAMS"));
  const auto lines = Lines();
  // Three events but two rounds of properties: the second NO_PARAMS follows with no save or
  // counter change in between, so nothing is repeated.
  EXPECT_EQ(Count(lines, "\"userProperty\":\"TOTAL_SESSION_COUNT\""), 2u);
  EXPECT_EQ(Count(lines,
                  "{\"event\":\"PLAY_STARTED\",\"parameters\":[{\"name\":\"CURRENT_PLANET\",\"value\":\"1\"},"
                  "{\"name\":\"CURRENT_STAGE\",\"value\":\"2\"}]}"),
            1u);
  EXPECT_EQ(lines.back(), "{\"event\":\"NO_PARAMS\"}");
}

TEST_F(AnalyticsTest, ABackgroundOfMoreThanHalfAnHourIsANewSession) {
  LogManager* manager = Start(true);
  manager->OnApplicationPause(true);
  engine().RunFrame(1.0f / 60, 1800.0);
  manager->OnApplicationPause(false);
  // The limit is exclusive: 1800 seconds away keeps the session, 1801 starts a new one.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TOTAL_SESSION_COUNT"), 1);
  manager->OnApplicationPause(true);
  manager->OnApplicationPause(true);  // the same state again is ignored
  engine().RunFrame(1.0f / 60, 1801.0);
  manager->OnApplicationPause(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TOTAL_SESSION_COUNT"), 2);
}

}  // namespace
