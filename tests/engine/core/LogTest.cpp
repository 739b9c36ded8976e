/*
 * Writes one message of each type under each standard error minimum and compares the text that
 * gets through with the count the listener heard.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Debug;
using engine::LogType;

class LogTest : public wvtest::EngineTest {
 protected:
  void TearDown() override {
    // The minimum is set through a static call and outlasts the test, so it is put back for the
    // tests that follow.
    Debug::SetStderrMinimum(LogType::Log);
    EngineTest::TearDown();
  }
  // What one message of each type leaves on standard error.
  static std::string WrittenToStderr() {
    // Output must be on for the capture to hold anything; the earlier setting returns afterwards.
    const bool wasEnabled = Debug::StderrEnabled();
    Debug::SetStderrEnabled(true);
    testing::internal::CaptureStderr();
    Debug::Log("plain line");
    Debug::LogWarning("warning line");
    Debug::LogError("error line");
    const std::string written = testing::internal::GetCapturedStderr();
    Debug::SetStderrEnabled(wasEnabled);
    return written;
  }
};

TEST_F(LogTest, TheMinimumKeepsLowerMessagesOffStandardErrorButNotFromListeners) {
  const struct {
    LogType minimum;
    const char* written;
  } cases[] = {
      {LogType::Log, "plain line\nwarning: warning line\nerror: error line\n"},
      {LogType::Warning, "warning: warning line\nerror: error line\n"},
      {LogType::Error, "error: error line\n"},
  };
  for (const auto& c : cases) {
    Debug::SetStderrMinimum(c.minimum);
    // Emptied for each case, so the count of 3 covers this case alone.
    ClearLog();
    EXPECT_EQ(WrittenToStderr(), c.written) << static_cast<int>(c.minimum);
    EXPECT_EQ(log().size(), 3u) << "listeners hear every message";
  }
}

}  // namespace
