#pragma once
#include <string_view>

#include "engine/core/Log.h"
#include "fmt/format.h"

// Debug messages of development builds, as "@@ title : message". The class exists only where DEV is
// defined; code logs through the two macros below, which compile to nothing elsewhere, arguments
// included.
#ifdef DEV
class DebugLogger {
 public:
  static void LogOnlyDevMode(std::string_view title, std::string_view message) {
    engine::Debug::Log(fmt::format("@@ {} : {}", title, message));
  }
  static void LogErrorOnlyDevMode(std::string_view title, std::string_view message) {
    engine::Debug::LogError(fmt::format("@@ {} : {}", title, message));
  }
};

#define DEBUG_LOG_DEV(title, message) ::DebugLogger::LogOnlyDevMode((title), (message))
#define DEBUG_LOG_ERROR_DEV(title, message) ::DebugLogger::LogErrorOnlyDevMode((title), (message))
#else
#define DEBUG_LOG_DEV(title, message) ((void)0)
#define DEBUG_LOG_ERROR_DEV(title, message) ((void)0)
#endif
