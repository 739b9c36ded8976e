#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

// One parameter of an analytics event: text, a 64-bit integer or a floating value.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;

  static AnalyticsParameter Text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
  }
  static AnalyticsParameter Integer(std::string name, int64_t value) { return {std::move(name), value}; }
  static AnalyticsParameter Floating(std::string name, double value) { return {std::move(name), value}; }
};

// An analytics service. Parameters keep the order they are given in.
class AnalyticsProvider {
 public:
  virtual ~AnalyticsProvider() = default;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

// The current engine's analytics provider: by default the JSON-lines file in the persistent folder
// (JsonLinesAnalytics), created on first use; tests replace it.
class AnalyticsService final : public EngineService {
 public:
  static AnalyticsService& Current() { return Engine::Current().GetService<AnalyticsService>(); }

  AnalyticsProvider& Provider();
  void SetProvider(std::unique_ptr<AnalyticsProvider> provider);

  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Provider().LogEvent(name, parameters);
  }
  void LogEvent(const std::string& name) { Provider().LogEvent(name); }
  void SetUserProperty(const std::string& name, const std::string& value) {
    Provider().SetUserProperty(name, value);
  }

 private:
  std::unique_ptr<AnalyticsProvider> provider_;
};

}  // namespace engine
