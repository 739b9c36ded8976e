#include "engine/store/PrefsStore.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// File layout: {"version": 1, "values": {"<key>": {"int": 3} | {"float": 0.5} | {"string": "x"}}}.
// JSON has no NaN or infinities, so those floats are written as the strings "nan", "inf", "-inf".
constexpr int kFormatVersion = 1;

Json FloatToJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

bool FloatFromJson(const Json& j, float& out) {
  if (j.is_number()) {
    // Only values a float can hold: converting a larger double is undefined.
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  if (s == "nan")
    out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "inf")
    out = std::numeric_limits<float>::infinity();
  else if (s == "-inf")
    out = -std::numeric_limits<float>::infinity();
  else
    return false;
  return true;
}

// Only integers an int32 can hold. Unsigned values above the int64 range must not be read as int64
// (which wraps them to negatives).
bool Int32FromJson(const Json& j, int32_t& out) {
  if (!j.is_number_integer()) return false;
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(u);
    return true;
  }
  const int64_t v = j.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Reads the whole document; on a problem returns false and says why.
bool ParseStore(const std::string& text, PrefsStore::Values& values, std::string& why) {
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why = "not valid JSON";
    return false;
  }
  if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
    why = "no \"values\" object";
    return false;
  }
  int32_t format = 0;
  if (const auto version = doc.find("version");
      version == doc.end() || !Int32FromJson(*version, format) || format != kFormatVersion) {
    why = "unknown format version";
    return false;
  }
  for (const auto& [key, entry] : doc["values"].items()) {
    if (!entry.is_object() || entry.size() != 1) {
      why = "entry \"" + key + "\" is not one typed value";
      return false;
    }
    const auto only = entry.begin();
    const std::string& type = only.key();
    const Json& value = only.value();
    if (int32_t i = 0; type == "int" && Int32FromJson(value, i)) {
      values.insert_or_assign(key, i);
    } else if (float f = 0; type == "float" && FloatFromJson(value, f)) {
      values.insert_or_assign(key, f);
    } else if (type == "string" && value.is_string()) {
      values.insert_or_assign(key, value.get<std::string>());
    } else {
      why = "entry \"" + key + "\" has a bad " + type + " value";
      return false;
    }
  }
  return true;
}

// The first "<file>.damaged-<n>" that is free.
fs::path AsideName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
}

}  // namespace

PrefsStore::~PrefsStore() {
  if (dirty_) (void)Save();
}

void PrefsStore::Bind(fs::path file) {
  if (dirty_) (void)Save();
  file_ = std::move(file);
  values_.clear();
  loaded_ = false;
  dirty_ = false;
  saveBlocked_ = false;
  blockReason_.clear();
  keptMode_.reset();
}

void PrefsStore::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  // A store file that is a symbolic link (settings kept elsewhere) to a regular file is read, moved
  // aside and saved through the link: the link itself is the player's choice, not damage. A link to
  // anything else (a folder, a device, a loop) is not the store's to touch: it runs on defaults and
  // never writes there. A link to nothing yet is a new store whose save creates the link's target.
  std::error_code ec;
  const bool link = fs::is_symlink(fs::symlink_status(file_, ec));
  std::string linkError;
  const std::optional<fs::path> resolved = FinalLinkTarget(file_, linkError);
  const fs::file_status status = resolved ? fs::symlink_status(*resolved, ec) : fs::file_status{};
  if (link && (!resolved || (fs::exists(status) && !fs::is_regular_file(status)))) {
    saveBlocked_ = true;
    blockReason_ = file_.string() + " is a link to " +
                   (resolved ? resolved->string() + ", which is not a regular file" : linkError);
    Debug::LogError("PlayerPrefs: " + blockReason_ + "; running on defaults and leaving it alone");
    return;
  }
  const fs::path real = resolved.value_or(file_);
  if (!fs::exists(status)) return;  // a new player: an empty store

  std::string text;
  std::string why;
  bool readable = false;
  if (fs::is_regular_file(status)) {
    std::ifstream in(real, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    readable = in.good() || in.eof();
    if (!readable) why = "cannot be read: " + std::error_code(errno, std::generic_category()).message();
  } else {
    why = "is not a regular file";
  }
  if (readable && ParseStore(text, values_, why)) return;

  values_.clear();
  // The new file gets the damaged one's permission bits (a private store stays private).
  if (fs::is_regular_file(status)) keptMode_ = fs::status(real, ec).permissions();
  const fs::path aside = AsideName(real);
  fs::rename(real, aside, ec);
  if (ec) {
    saveBlocked_ = true;
    blockReason_ = file_.string() + " is damaged and could not be moved aside";
    Debug::LogError("PlayerPrefs: " + file_.string() + " is damaged (" + why +
                    ") and could not be moved aside (" + ec.message() +
                    "); starting empty and not saving over it");
    return;
  }
  Debug::LogError("PlayerPrefs: " + file_.string() + " is damaged (" + why + "); kept as " + aside.string() +
                  ", starting with an empty store");
}

void PrefsStore::Put(std::string_view key, Value value) {
  EnsureLoaded();
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
  Put(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
  Put(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  const int32_t* value = it == values_.end() ? nullptr : std::get_if<int32_t>(&it->second);
  return value ? *value : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  const float* value = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return value ? *value : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value ? *value : std::string(fallback);
}

bool PrefsStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
  EnsureLoaded();
  if (const auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);
    dirty_ = true;
  }
}

void PrefsStore::DeleteAll() {
  EnsureLoaded();
  values_.clear();
  dirty_ = true;
}

void PrefsStore::RefuseSaves(std::string reason) {
  EnsureLoaded();
  saveBlocked_ = true;
  blockReason_ = std::move(reason);
}

WriteResult PrefsStore::Save() {
  if (!IsBound()) return WriteResult{false, "PlayerPrefs: no file to save to"};
  EnsureLoaded();
  if (saveBlocked_) {
    WriteResult blocked{false, "PlayerPrefs: not saved, " + blockReason_};
    Debug::LogError(blocked.error);
    return blocked;
  }
  Json values = Json::object();
  for (const auto& [key, value] : values_) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      values[key] = Json{{"int", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      values[key] = Json{{"float", FloatToJson(*f)}};
    } else {
      values[key] = Json{{"string", std::get<std::string>(value)}};
    }
  }
  const Json doc{{"version", kFormatVersion}, {"values", std::move(values)}};
  // Text that is not UTF-8 would make dump() throw; it is stored with replacement characters instead.
  const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  WriteResult result = ReplaceFileAtomically(file_, text, keptMode_);
  if (result) dirty_ = false;
  return result;
}

}  // namespace engine
