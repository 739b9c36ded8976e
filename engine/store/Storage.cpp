#include "engine/store/Storage.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreState.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

fs::path HomeFolder() {
  if (const char* home = Env("HOME")) return fs::path(home);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return fs::path(found->pw_dir);
  }
  return {};
}

fs::path ResolveFolder(const fs::path& setting) {
  if (!setting.empty()) return setting;
  if (const char* dataDir = Env("WV_DATA_DIR")) return fs::path(dataDir);
  // The XDG rules ignore a relative value.
  if (const char* xdg = Env("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "wv";
  const fs::path home = HomeFolder();
  if (home.empty()) {
    Debug::LogError("Storage: no home folder; the persistent data folder is the working folder's wv-data");
    return fs::path("wv-data");
  }
  return home / ".local" / "share" / "wv";
}

}  // namespace

namespace store_detail {
StoreState& State() {
  return Engine::Current().GetService<StoreState>();
}
}  // namespace store_detail

std::string Storage::PersistentDataPath() {
  const fs::path folder = ResolveFolder(store_detail::State().persistentSetting);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    // Asked for at every save: said once per folder, the writes into it report their own failures.
    std::string& reported = store_detail::State().unusableFolder;
    if (ec && reported != folder.string()) {
      reported = folder.string();
      Debug::LogError("Storage: cannot create the persistent data folder " + folder.string() + ": " +
                      ec.message());
    }
  }
  return folder.string();
}

void Storage::SetPersistentDataPath(fs::path folder) {
  store_detail::StoreState& state = store_detail::State();
  state.persistentSetting = std::move(folder);
  // The store and a device id kept in the old folder belong to it; both are found again on next use.
  if (state.prefs.IsBound()) state.prefs.Bind({});
  state.deviceIdCache.clear();
}

}  // namespace engine
