/*
 * Checks the analytics service through the file its default sink writes and through a replacement
 * provider. Calls go to the service or straight to a JsonLinesAnalytics sink, and the tests read
 * the resulting file back line by line. The persistent path is pointed at the test's temporary
 * folder before the service is used, so output lands where the test looks for it. Unusual text and
 * failed writes must neither break the one-object-per-line format nor throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/store/Storage.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::AnalyticsParameter;

// Reads in binary mode, so a stray carriage return would stay in the line and fail the comparison.
// A file that can't be opened gives an empty vector.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsTest : public wvtest::EngineTest {};

TEST_F(AnalyticsTest, DefaultSinkAppendsOneLinePerCallInThePersistentFolder) {
  engine::Storage::SetPersistentDataPath(tempDir());
  auto& analytics = engine::AnalyticsService::Current();
  analytics.SetUserProperty("USER_LEVEL", "12");
  // Parameters keep their order and types: 95 and 0.25 are written as bare numbers, and the
  // repeated CURRENT_PLANET is kept as a second entry. That is why they form an array of name and
  // value pairs, since an object would have the same key twice.
  analytics.LogEvent(
      "PLAY_ENDED",
      {AnalyticsParameter::Text("CURRENT_PLANET", "3"), AnalyticsParameter::Text("IS_RESULT", "Success"),
       AnalyticsParameter::Integer("PLAY_TIME_SECOND", 95), AnalyticsParameter::Floating("RATIO", 0.25),
       AnalyticsParameter::Text("CURRENT_PLANET", "dup")});
  analytics.LogEvent("FIRST_OPEN");
  // An empty list still writes "parameters":[], while the overload without a list leaves the key
  // out.
  analytics.LogEvent("EMPTY_LIST", {});

  const std::vector<std::string> lines = Lines(tempDir() / "analytics.jsonl");
  const std::vector<std::string> expected = {
      R"({"userProperty":"USER_LEVEL","value":"12"})",
      R"({"event":"PLAY_ENDED","parameters":[{"name":"CURRENT_PLANET","value":"3"},)"
      R"({"name":"IS_RESULT","value":"Success"},{"name":"PLAY_TIME_SECOND","value":95},)"
      R"({"name":"RATIO","value":0.25},{"name":"CURRENT_PLANET","value":"dup"}]})",
      R"({"event":"FIRST_OPEN"})",
      R"({"event":"EMPTY_LIST","parameters":[]})",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(AnalyticsTest, AwkwardTextStaysOneValidLine) {
  // The test creates neither of these two folders, so the sink has to do it before its first
  // write.
  engine::JsonLinesAnalytics sink(tempDir() / "nested" / "folder");
  // The literal is split before the b because b is a hex digit and would otherwise be read as part
  // of the \xfe escape.
  sink.LogEvent("QUOTE\"NEWLINE\nEVENT", {AnalyticsParameter::Text("bad utf8", std::string("a\xff\xfe"
                                                                                           "b"))});
  sink.SetUserProperty("emoji", "\xF0\x9F\x8E\xAE");
  const std::vector<std::string> lines = Lines(sink.File());
  // Two calls must give two lines. An unescaped newline in the event name would make it three.
  ASSERT_EQ(lines.size(), 2u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["event"], "QUOTE\"NEWLINE\nEVENT");
  // The two invalid bytes are replaced one by one, giving two U+FFFD characters of three bytes
  // each.
  EXPECT_EQ(first["parameters"][0]["value"],
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b")
      << "replacement characters";
  EXPECT_EQ(nlohmann::json::parse(lines[1])["value"], "\xF0\x9F\x8E\xAE");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AnalyticsTest, AnUnwritableFileIsReportedOnceAndNeverThrows) {
  // A folder where the file should be: every append fails.
  fs::create_directories(tempDir() / engine::JsonLinesAnalytics::kFileName);
  engine::JsonLinesAnalytics sink(tempDir());
  for (int i = 0; i < 3; ++i) sink.LogEvent("E");
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(AnalyticsTest, TheProviderCanBeReplaced) {
  struct Recorder final : engine::AnalyticsProvider {
    // The service takes ownership of the recorder, so it writes through a pointer to a vector that
    // the test keeps and can read afterwards.
    std::vector<std::string>* calls;
    explicit Recorder(std::vector<std::string>* out) : calls(out) {}
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& p) override {
      // Appends the parameter count, so "A/1" and "B" also show which of the two LogEvent
      // overloads was called.
      calls->push_back(name + "/" + std::to_string(p.size()));
    }
    void LogEvent(const std::string& name) override { calls->push_back(name); }
    void SetUserProperty(const std::string& name, const std::string& value) override {
      calls->push_back(name + "=" + value);
    }
  };
  std::vector<std::string> calls;
  engine::Storage::SetPersistentDataPath(tempDir());
  engine::AnalyticsService::Current().SetProvider(std::make_unique<Recorder>(&calls));
  engine::AnalyticsService::Current().LogEvent("A", {AnalyticsParameter::Text("k", "v")});
  engine::AnalyticsService::Current().LogEvent("B");
  engine::AnalyticsService::Current().SetUserProperty("P", "1");
  EXPECT_EQ(calls, (std::vector<std::string>{"A/1", "B", "P=1"}));
  // The path was set above, so a file here would mean that the default sink had still received a
  // call.
  EXPECT_FALSE(fs::exists(tempDir() / "analytics.jsonl"));
}

}  // namespace
