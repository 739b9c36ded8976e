#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Facts about the device.
class SystemInfo {
 public:
  static constexpr const char* kDeviceIdFileName = "device_id";
  // Names the identifier outright (tests, and a player carrying saves to another machine).
  static constexpr const char* kDeviceIdVariable = "WV_DEVICE_ID";

  // The environment variable WV_DEVICE_ID when set and not empty; else the test override; else a
  // 64-character lowercase hex string, stable for this machine: the SHA-256 digest of the machine id
  // (so the raw id is never exposed), or, where the machine has none, a random identifier created once
  // and kept in the persistent folder ("device_id"). Save files are bound to it.
  static std::string DeviceUniqueIdentifier();

  // For tests: a fixed identifier for the current engine (empty: derive it again); WV_DEVICE_ID still
  // comes first.
  static void SetDeviceUniqueIdentifierOverride(std::string id);
  // For tests: the files the machine id is read from, first valid one wins
  // (default /etc/machine-id, /var/lib/dbus/machine-id).
  static void SetMachineIdFiles(std::vector<std::filesystem::path> files);
};

}  // namespace engine
