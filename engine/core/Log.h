#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error };

struct LogMessage {
  std::string text;
  std::string stackHint;  // where the message came from, when the caller knows it
  LogType type = LogType::Log;
};

using LogListenerId = uint64_t;

// The engine log. Every message goes to standard error (unless muted) and to every listener, in the
// order they were added. Listeners may add or remove listeners while being called.
class Debug {
 public:
  static void Log(std::string_view text, std::string_view stackHint = {});
  static void LogWarning(std::string_view text, std::string_view stackHint = {});
  static void LogError(std::string_view text, std::string_view stackHint = {});
  static void Write(LogType type, std::string_view text, std::string_view stackHint = {});
  // Only inside a catch block: logs the exception being handled as an error, "<context>: <what>".
  static void LogException(std::string_view context) noexcept;

  static LogListenerId AddListener(std::function<void(const LogMessage&)> listener);
  static void RemoveListener(LogListenerId id);

  // Stops (or restarts) the copy to standard error; listeners still receive every message.
  static void SetStderrEnabled(bool enabled);
  static bool StderrEnabled();
  // Messages of a lower type than `lowest` are not copied to standard error (listeners still receive
  // them): a release build shows its warnings and errors only. Log by default.
  static void SetStderrMinimum(LogType lowest);
};

}  // namespace engine
