/*
 * Keeps the tool settings in one process-wide object that is filled from disk on first use and
 * written back whole by every setter. The static accessors go through Instance(), which calls
 * Load() while nothing is held. Load() and Read() look in the same two places in the same order,
 * but Load() may move or create a file, while Read() changes neither the disk nor the shared
 * object.
 */
#include "tools/TamborelPreference.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/IOHelper.h"

namespace Tamborel::Tools {
namespace {

namespace fs = std::filesystem;

// Holding a pointer rather than the object gives a "not loaded" state, which Instance(),
// ResetInstance() and Read() depend on.
std::unique_ptr<TamborelPreference>& Loaded() {
  static std::unique_ptr<TamborelPreference> instance;
  return instance;
}

// std::getenv returns null for an unset variable, and a std::string must not be built from null.
// Callers see unset and empty alike.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

fs::path TamborelPreference::ConfigFolder() {
  const fs::path xdg = Env("XDG_CONFIG_HOME");
  // An empty or relative value fails this test and falls through to HOME: "/data/conf" gives
  // "/data/conf/wv-tools", while "conf" is ignored.
  if (xdg.is_absolute()) return xdg / "wv-tools";
  const std::string home = Env("HOME");
  if (home.empty()) throw std::runtime_error("wv-tools: neither XDG_CONFIG_HOME nor HOME is set");
  return fs::path(home) / ".config" / "wv-tools";
}

fs::path TamborelPreference::SettingsPath() {
  return ConfigFolder() / SettingsFile;
}

fs::path TamborelPreference::LegacySettingsPath() {
  return fs::current_path() / FolderName / SettingsFile;
}

TamborelPreference& TamborelPreference::Instance() {
  auto& instance = Loaded();
  // When Load() throws, the pointer stays empty, so the next call tries again.
  if (!instance) instance = std::make_unique<TamborelPreference>(Load());
  return *instance;
}

// References obtained from Instance() dangle after this call.
void TamborelPreference::ResetInstance() {
  Loaded().reset();
}

TamborelPreference TamborelPreference::Load() {
  const fs::path path = SettingsPath();
  const fs::path legacy = LegacySettingsPath();
  std::string text;
  if (IOHelper::LoadFile(path.string(), text)) {
    if (IOHelper::IsExist(legacy.string()))
      engine::Debug::LogWarning("wv-tools: an older settings file is still at " + legacy.string() +
                                "; it is not read (remove it: it may hold a secret)");
    return FromJson(text, path.string());
  }
  if (IOHelper::LoadFile(legacy.string(), text)) {
    // A file in the working folder could be committed with the secret in it: move it out.
    const TamborelPreference moved = FromJson(text, legacy.string());
    // Saving comes before removing, so when parsing or saving throws, the old file is still in
    // place.
    moved.Save();
    std::error_code ec;
    fs::remove(legacy, ec);
    fs::remove(legacy.parent_path(), ec);  // only when empty
    engine::Debug::Log("wv-tools: moved the settings from " + legacy.string() + " to " + path.string());
    return moved;
  }
  const TamborelPreference fresh;
  fresh.Save();
  return fresh;
}

TamborelPreference TamborelPreference::Read() {
  // A loaded instance wins over the files, so values changed in memory are the ones shown.
  if (const auto& instance = Loaded()) return *instance;
  std::string text;
  for (const fs::path& path : {SettingsPath(), LegacySettingsPath()}) {
    if (IOHelper::LoadFile(path.string(), text)) return FromJson(text, path.string());
  }
  return {};
}

void TamborelPreference::Save() const {
  SavePrivateText(SettingsPath(), ToJson());
}

std::string TamborelPreference::ToJson() const {
  nlohmann::ordered_json j;
  j["isInitialize"] = isInitialize;
  j["dbClientID"] = dbClientID;
  j["dbSecret"] = dbSecret;
  return j.dump();
}

TamborelPreference TamborelPreference::FromJson(const std::string& json, const std::string& source) {
  // With exceptions switched off, malformed text gives a discarded value, which is not an object
  // either, so one test refuses both broken syntax and valid JSON such as [1].
  const auto j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) throw std::runtime_error("wv-tools: " + source + " does not hold the settings object");
  TamborelPreference preference;
  try {
    // A member that is missing keeps its default, as a settings file of an older tool may lack one.
    preference.isInitialize = j.value("isInitialize", false);
    // The default covers only an absent member; a present one of another type, such as
    // "dbClientID": 5, throws and ends in the catch below.
    preference.dbClientID = j.value("dbClientID", std::string());
    preference.dbSecret = j.value("dbSecret", std::string());
  } catch (const nlohmann::json::exception&) {
    throw std::runtime_error("wv-tools: a member of " + source + " has the wrong type");
  }
  return preference;
}

bool TamborelPreference::IsInitialize() {
  return Instance().isInitialize;
}

void TamborelPreference::SetIsInitialize(bool value) {
  Instance().isInitialize = value;
  Instance().Save();
}

std::string TamborelPreference::DB_CLIENT_ID() {
  return Instance().dbClientID;
}

void TamborelPreference::SetDB_CLIENT_ID(std::string value) {
  Instance().dbClientID = std::move(value);
  Instance().Save();
}

std::string TamborelPreference::DB_SECRET() {
  return Instance().dbSecret;
}

void TamborelPreference::SetDB_SECRET(std::string value) {
  Instance().dbSecret = std::move(value);
  Instance().Save();
}

std::string TamborelPreference::MaskSecret(std::string_view secret) {
  if (secret.empty()) return "(not set)";
  return "(set, " + std::to_string(secret.size()) + " characters)";
}

void TamborelPreference::MakePrivateFolder(const fs::path& folder) {
  fs::create_directories(folder);
  // create_directories leaves the mode of an existing folder alone, so it is set every time: 0755
  // becomes 0700.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

void TamborelPreference::SavePrivateText(const fs::path& file, const std::string& text) {
  // The folder is closed to other users before the text is written, which covers the time until
  // the file gets its own mode.
  MakePrivateFolder(file.parent_path());
  IOHelper::SaveFile(file.string(), text);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
}

}  // namespace Tamborel::Tools
