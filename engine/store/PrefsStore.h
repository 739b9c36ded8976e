#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/store/AtomicFile.h"

namespace engine {

// A key-value store kept as one JSON file. Changes stay in memory until Save() (or destruction, which
// saves unsaved changes); the file is read on first use and always replaced atomically. A file that
// cannot be read as a store is moved aside (to "<file>.damaged-<n>") and reported, and the store starts
// empty; the new file gets the old one's permission bits. A file that is a link to something other than
// a regular file is reported and never touched: the store runs on defaults and does not save. A key holds one
// value of one type; a getter of another type gives its fallback. PlayerPrefs is the engine-wide instance in
// the persistent folder.
class PrefsStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  PrefsStore() = default;
  explicit PrefsStore(std::filesystem::path file) : file_(std::move(file)) {}
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Moves to another file: unsaved changes go to the old file first, the new one is read on next use.
  void Bind(std::filesystem::path file);
  const std::filesystem::path& File() const { return file_; }
  bool IsBound() const { return !file_.empty(); }

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  int32_t GetInt(std::string_view key, int32_t fallback = 0);
  float GetFloat(std::string_view key, float fallback = 0.0f);
  std::string GetString(std::string_view key, std::string_view fallback = {});
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the whole store. Fails (and reports) when a damaged file could not be moved aside, so that
  // it is never overwritten.
  WriteResult Save();
  bool HasUnsavedChanges() const { return dirty_; }
  // Makes every later Save() of this binding fail with `reason` (the file must stay as it is for this
  // run); binding anew lifts it.
  void RefuseSaves(std::string reason);

 private:
  void EnsureLoaded();
  void Put(std::string_view key, Value value);

  std::filesystem::path file_;
  Values values_;
  bool loaded_ = false;
  bool dirty_ = false;
  bool saveBlocked_ = false;
  std::string blockReason_;                         // why saveBlocked_, for the save's error
  std::optional<std::filesystem::perms> keptMode_;  // a damaged file's mode, for the file that replaces it
};

}  // namespace engine
