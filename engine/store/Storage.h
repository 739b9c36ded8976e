#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The persistent data folder, where player data lives. In this order: the setting
// (SetPersistentDataPath), the environment variable WV_DATA_DIR, "$XDG_DATA_HOME/wv" (when that variable
// holds an absolute path), "~/.local/share/wv" (with no home folder at all: "wv-data" in the working
// folder, with an error). The folder is created when missing.
// The setting belongs to the current engine.
class Storage {
 public:
  // The folder, resolved on every call (so it follows the environment) and created when missing; a
  // folder that cannot be created is reported once per call as an error and still returned.
  static std::string PersistentDataPath();
  // Sets the folder for the current engine; an empty path returns to the resolution above. The
  // key-value store first saves its unsaved changes to the old folder, then reads from the new one.
  static void SetPersistentDataPath(std::filesystem::path folder);
};

}  // namespace engine
