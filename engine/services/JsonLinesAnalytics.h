#pragma once
#include <filesystem>

#include "engine/services/Analytics.h"

namespace engine {

// Appends one JSON object per call, one per line, to "analytics.jsonl" in `folder`:
//   {"event":"PLAY_STARTED","parameters":[{"name":"CURRENT_PLANET","value":"1"}, ...]}
//   {"event":"APP_OPEN"}                                  (the call without parameters)
//   {"userProperty":"USER_LEVEL","value":"12"}
// Integer and floating parameters are JSON numbers. Text that is not valid UTF-8 is written with
// replacement characters rather than lost. A file that cannot be written is reported once as an error;
// analytics never stops the game.
class JsonLinesAnalytics final : public AnalyticsProvider {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit JsonLinesAnalytics(std::filesystem::path folder);

  const std::filesystem::path& File() const { return file_; }

  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void LogEvent(const std::string& name) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

 private:
  void Append(const std::string& line);

  std::filesystem::path file_;
  bool reportedFailure_ = false;
};

}  // namespace engine
