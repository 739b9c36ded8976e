/*
 * Finds the device identifier by falling through a list of sources, from explicit settings to a
 * hashed machine id and last a random id kept on disk. The helpers signal failure with an empty
 * string, which sends the caller on to the next source. Only a derived identifier is cached, in
 * the engine's StoreState, until the machine id files or the persistent folder are set anew.
 */
#include "engine/store/SystemInfo.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/Storage.h"
#include "engine/store/StoreState.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Two digits per byte, high half first: the byte 0x3f gives "3f".
std::string Hex(const unsigned char* data, size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0xf];
  }
  return out;
}

std::string Trimmed(std::string text) {
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
  // base() of the reverse iterator is the position just past the last non-space character, so the
  // erase starts there.
  text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
  return text;
}

bool IsHex(const std::string& text, size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string ReadTrimmed(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as empty, which then fails the IsHex length check like any
  // bad content.
  if (!in) return {};
  return Trimmed(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

std::string Sha256Hex(const std::string& text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) return {};
  return Hex(digest.data(), size);
}

// The machine id is 32 lowercase hex digits; anything else ("uninitialized", empty) is no id.
std::string FromMachineId(const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    std::string id = ReadTrimmed(file);
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    // The digest covers the trimmed, lowercased text, so changing that clean-up could change the
    // identifier of an existing machine.
    if (IsHex(id, 32)) return Sha256Hex(id);
  }
  return {};
}

std::string FromKeptRandom() {
  const fs::path file = fs::path(Storage::PersistentDataPath()) / SystemInfo::kDeviceIdFileName;
  std::error_code ec;
  if (fs::exists(file, ec)) {
    const std::string kept = ReadTrimmed(file);
    if (IsHex(kept, 64)) return kept;
    Debug::LogWarning("SystemInfo: " + file.string() + " holds no device identifier; making a new one");
  }
  std::array<unsigned char, 32> bytes{};
  // 32 bytes become 64 hex digits, the length the kept file must have to be accepted on the next
  // run.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    Debug::LogError("SystemInfo: no random source for a device identifier");
    return {};
  }
  const std::string id = Hex(bytes.data(), bytes.size());
  // Kept even when the write fails: the identifier stays stable for this run, and the error is logged.
  (void)ReplaceFileAtomically(file, id + "\n");
  return id;
}

}  // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
  // Read on every call: it is a setting, and the save key follows it.
  if (const char* named = std::getenv(kDeviceIdVariable); named != nullptr && *named != '\0') return named;
  store_detail::StoreState& state = store_detail::State();
  // Returned without touching the cache, so clearing the override brings the derived identifier
  // back.
  if (!state.deviceIdOverride.empty()) return state.deviceIdOverride;
  if (state.deviceIdCache.empty()) {
    static const std::vector<fs::path> kMachineIdFiles = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    state.deviceIdCache = FromMachineId(state.machineIdFiles.value_or(kMachineIdFiles));
    // If this fails too, the cache stays empty and the next call tries every source again.
    if (state.deviceIdCache.empty()) state.deviceIdCache = FromKeptRandom();
  }
  return state.deviceIdCache;
}

void SystemInfo::SetDeviceUniqueIdentifierOverride(std::string id) {
  store_detail::State().deviceIdOverride = std::move(id);
}

void SystemInfo::SetMachineIdFiles(std::vector<fs::path> files) {
  store_detail::StoreState& state = store_detail::State();
  // An empty list still counts as set: it replaces the default files and leads straight to the
  // kept random identifier.
  state.machineIdFiles = std::move(files);
  state.deviceIdCache.clear();
}

}  // namespace engine
