#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/AtomicFile.h"

namespace engine {

// The player's key-value store: int, float and string values in "prefs.json" in the persistent
// folder (see PrefsStore for the file rules).
//
// Set* and Delete* change memory only. The file is written by Save() and, for unsaved changes, when the
// engine shuts down (which follows the application's quit); a crash loses what was not saved.
class PlayerPrefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static int32_t GetInt(std::string_view key, int32_t fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static WriteResult Save();
  // Every later Save() of this run fails with `reason`, the one at shutdown too (the file must stay as
  // it is); moving to another persistent folder lifts it.
  static void RefuseSaves(std::string reason);
};

}  // namespace engine
