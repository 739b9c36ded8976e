#pragma once
// Private to engine/store: the per-engine state behind Storage, PlayerPrefs and SystemInfo.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/PrefsStore.h"

namespace engine::store_detail {

class StoreState : public EngineService {
 public:
  std::filesystem::path persistentSetting;
  PrefsStore prefs;  // bound to the persistent folder on first use; saves unsaved changes when destroyed
  std::string deviceIdOverride;
  std::string deviceIdCache;
  std::optional<std::vector<std::filesystem::path>> machineIdFiles;
  std::function<void()> commitStepHook;  // tests only
  int quietWriteFailures = 0;            // QuietWriteFailures alive
  std::string unusableFolder;            // the persistent folder that could not be created, reported once
};

StoreState& State();

// Writes all of `bytes` to `fd`, continuing after short writes and interruptions; false with errno set.
bool WriteAll(int fd, std::string_view bytes);

// Logs a failed write as an error, unless a QuietWriteFailures lives.
void LogWriteFailure(std::string_view text);

}  // namespace engine::store_detail
